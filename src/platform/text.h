#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Every text a user can type is read up to this many UTF-16 units (a 32-unit buffer with its
// terminator), and every number written for display fits in it.
inline constexpr std::size_t kMaxTextUnits = 31;

// The first kMaxTextUnits units of a typed text.
std::u16string_view firstTextUnits(std::u16string_view text);

// Integer texts as the device's _wtol reads them: leading white space, an optional sign, decimal
// digits up to the first other character; no digits gives 0. A value beyond the signed 32-bit
// range saturates at INT32_MAX or INT32_MIN.
std::int32_t readInteger(std::u16string_view text);

// Decimal texts as the device's wcstod reads them: leading white space, an optional sign, digits
// with an optional '.' fraction, an optional exponent. `end` is where the number ends (0 when the
// text does not begin with one); no "inf", "nan" or hexadecimal forms. A number too large for a
// double is not a number: value 0 and end 0. The decimal point is '.' whatever the locale.
struct DecimalRead {
    double value = 0.0;
    std::size_t end = 0;
};
DecimalRead readDecimal(std::u16string_view text);

// True when the whole text is one decimal number; `value` receives what was read in any case.
bool readWholeDecimal(std::u16string_view text, double& value);

// "%d".
std::u16string formatInteger(std::int64_t value);

// "%.Nf" with '.' as the decimal point and printf's rounding. A value whose fixed text would be
// longer than kMaxTextUnits is written in scientific form with the same number of decimals
// ("1.00e+40"), which always fits.
std::u16string formatFixed(double value, int decimals);
// formatFixed's text appended to `text`, without a text of its own: for long tables.
void appendFixed(std::u16string& text, double value, int decimals);

// formatFixed for a number; an empty text for NaN or an infinity, which a cell shows as a value
// that does not exist.
std::u16string formatFixedOrEmpty(double value, int decimals);

// The compact scientific form of formatFixed ("1.00e+40"): at most 14 units.
std::u16string formatScientific(double value, int decimals);

// An ASCII text as UTF-16.
std::u16string fromAscii(std::string_view text);

}  // namespace velmora
