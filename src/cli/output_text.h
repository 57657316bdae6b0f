#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system_time.h"

namespace velmora::cli {

// The command line writes UTF-8.
std::string utf8(std::u16string_view text);

// The shortest text that reads back as the same double (std::to_chars), '.' as the decimal point;
// "nan", "inf" or "-inf" for a value that is not a number.
std::string shortestDouble(double value);

// "%d" of a 64-bit integer.
std::string integerText(std::int64_t value);

// A JSON number in its shortest round-trip form, or null for a value that is not a number.
std::string jsonNumber(double value);

// A JSON string: quoted, with quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view text);

// One CSV field (RFC 4180): quoted, with its quotes doubled, when it holds a comma, a quote or a
// line break.
std::string csvField(std::string_view text);

// The CSV form of a double: shortest round-trip, empty for a value that is not a number.
std::string csvNumber(double value);
// The same appended to `line`, with no text made on the way (the sheet writes millions).
void appendCsvNumber(std::string& line, double value);

// RFC 4180 ends every record with CR LF.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The terminal columns of a UTF-8 text: one per code point (every text of the output is in
// scripts of single-width letters).
std::size_t displayWidth(std::string_view text);

// A UTF-8 text as a message on a terminal may show it: each control character (C0, DEL, C1) as
// an escape ("\n", "\t", "\r", "\x1b", "\u0085"), and at most `maxCharacters` characters of
// the text, followed by "…" when there were more.
std::string printableText(std::string_view text,
                          std::size_t maxCharacters = std::string_view::npos);

// "2027-03-12", and with the time of day "2027-03-12T09:30".
std::string dateText(const SYSTEMTIME& date);
std::string dateTimeText(const SYSTEMTIME& moment);

}  // namespace velmora::cli
