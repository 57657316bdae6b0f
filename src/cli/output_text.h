#pragma once

// The texts of the command line's output beyond those of platform/: it writes UTF-8
// (platform/utf8.h), numbers in their shortest round-trip form (platform/shortest_double.h) and
// CSV fields as platform/csv_field.h quotes them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system_time.h"

namespace velmora::cli {

// "%d" of a 64-bit integer.
std::string integerText(std::int64_t value);

// A JSON number in its shortest round-trip form, or null for a value that is not a number.
std::string jsonNumber(double value);

// A JSON string: quoted, with quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view text);

// The terminal columns of a UTF-8 text: one per code point (every text of the output is in
// scripts of single-width letters).
std::size_t displayWidth(std::string_view text);

// A UTF-8 text as a message on a terminal may show it: each control character (C0, DEL, C1) as
// an escape ("\n", "\t", "\r", "\x1b", "\u0085"), and at most `maxCharacters` characters of
// the text, followed by "…" when there were more.
std::string printableText(std::string_view text,
                          std::size_t maxCharacters = std::string_view::npos);

// The fixed-point text of a number, blank for one that is not; a value that rounds to zero
// reads "0.0", never "-0.0".
std::string fixedText(double value, int decimals);

// A price for people: at most two decimals, none that are 0 ("14000", "14000.5", "95.25").
std::string priceText(double price);

// "2027-03-12", and with the time of day "2027-03-12T09:30".
std::string dateText(const SYSTEMTIME& date);
std::string dateTimeText(const SYSTEMTIME& moment);
// A moment as --date takes it: the date alone at midnight, else with the time of day.
std::string momentText(const SYSTEMTIME& moment);

}  // namespace velmora::cli
