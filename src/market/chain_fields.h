#pragma once

#include <optional>
#include <string_view>

#include "platform/system_time.h"

namespace velmora {

// The values of a chain file's fields. Blanks at either end of a field are not part of it.

// The field without blanks (space, tab, no-break space) at either end.
std::string_view trimmedField(std::string_view field);

// A decimal number: an optional sign, digits with an optional fraction, an optional exponent;
// the decimal point '.', or ',' as well when `commaDecimal` (a file separated by ';'). None for
// anything else, an infinity, or a number too large for a double.
std::optional<double> readChainNumber(std::string_view field, bool commaDecimal);

// A number with an optional '%' after it (blanks allowed between): the number, and whether the
// sign was there.
struct PercentNumber {
    double value = 0.0;
    bool percent = false;
};
std::optional<PercentNumber> readPercentNumber(std::string_view field, bool commaDecimal);

// An expiry date: "YYYY-MM-DD", "DD.MM.YYYY" or "YYYYMMDD", a real date (00:00), with an optional
// time of day after a blank or 'T' that is not read.
std::optional<SYSTEMTIME> readChainDate(std::string_view field);

// An option's type: "C", "call", "колл" for a call, "P", "put", "пут" for a put, in any case.
// True for a call.
std::optional<bool> readOptionType(std::string_view field);

}  // namespace velmora
