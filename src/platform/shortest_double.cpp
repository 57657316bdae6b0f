/*
 * Formats doubles with std::to_chars into a 32-character stack buffer, and shortestFinite gets its
 * text from the appending form, which leaves the text as it was for NaN or an infinity.
 */
#include "platform/shortest_double.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velmora {
namespace {

// The longest shortest form, "-2.2250738585072014e-308", has 24 characters.
using DoubleDigits = std::array<char, 32>;

}  // namespace

std::string shortestDouble(double value) {
    DoubleDigits buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminator, so result.ptr alone marks the end.
    return std::string(buffer.data(), result.ptr);
}

std::string shortestFinite(double value) {
    std::string text;
    appendShortestFinite(text, value);
    return text;
}

void appendShortestFinite(std::string& text, double value) {
    if (std::isfinite(value)) {
        DoubleDigits buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        text.append(buffer.data(), result.ptr);
    }
}

}  // namespace velmora
