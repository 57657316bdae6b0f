#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The fields and records of CSV files (RFC 4180).

// One field appended to `out`: as it is, or quoted with its quotes doubled when it holds a comma,
// a quote or a line break.
void appendCsvField(std::string& out, std::string_view text);
// The same as a text of its own.
std::string csvField(std::string_view text);

// Every record ends with CR LF.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

}  // namespace velmora
