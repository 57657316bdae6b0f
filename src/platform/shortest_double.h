#pragma once

#include <string>

namespace velmora {

// A double as the shortest text that reads back as the same double (std::to_chars), with '.' as
// the decimal point whatever the locale: "0.07", "14300", "-0", "5e-324",
// "1.7976931348623157e+308".

// The text; "nan", "inf" or "-inf" for a value that is not a number.
std::string shortestDouble(double value);

// The text of a finite value; empty for NaN or an infinity, which a cell of a file or of the
// clipboard shows as a value that does not exist.
std::string shortestFinite(double value);
// The same appended to `text`, with no text made on the way (tables write millions).
void appendShortestFinite(std::string& text, double value);

}  // namespace velmora
