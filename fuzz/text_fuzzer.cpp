// The text readers and writers on any text and any double. The readers are held against
// std::from_chars and strtod on the span they accept, the writers against printf's "%.Nf" and
// "%.Ne": both in the C locale, which this process never leaves.
//
// Input: one head byte (its value mod 7 is the number of decimals, 0 to 6 as the program writes;
// its top bit makes the payload UTF-16 instead of Latin-1), then the payload. The payload is the
// text for the readers; its first 8 bytes are also the bits of the double and of the integer for
// the writers.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "platform/text.h"

namespace velmora::fuzz {
namespace {

bool isBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

std::size_t skipBlanks(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    return i;
}

// The ASCII text of a written number; a unit beyond ASCII fails the run.
std::string narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        check(c > 0 && c < 0x80, "a written number is ASCII");
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// _wtol with saturation at the 32-bit limits: the magnitude is capped once it passes them.
std::int32_t referenceInteger(std::u16string_view text) {
    std::size_t i = skipBlanks(text);
    std::int64_t sign = 1;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        sign = text[i] == u'-' ? -1 : 1;
        ++i;
    }
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude =
            std::min<std::int64_t>(magnitude * 10 + (text[i] - u'0'), std::int64_t{1} << 40);
    }
    const std::int64_t value = sign * magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void checkFirstUnits(std::u16string_view text) {
    const std::u16string_view first = firstTextUnits(text);
    check(first.data() == text.data(), "firstTextUnits starts where the text does");
    check(first.size() == std::min(text.size(), kMaxTextUnits), "firstTextUnits keeps 31 units");
}

void checkReadInteger(std::u16string_view text) {
    check(readInteger(text) == referenceInteger(text), "readInteger agrees with _wtol");
}

// What readDecimal must give: blanks, one optional sign of its own, then the longest number
// from_chars takes, provided it starts with a digit or a point (no "inf", "nan", no second sign).
DecimalRead referenceDecimal(std::u16string_view text) {
    std::size_t start = skipBlanks(text);
    bool negative = false;
    if (start < text.size() && (text[start] == u'+' || text[start] == u'-')) {
        negative = text[start] == u'-';
        ++start;
    }
    std::string rest;
    for (std::size_t k = start; k < text.size(); ++k) {
        rest.push_back(text[k] < 0x80 ? static_cast<char>(text[k]) : '\x7f');
    }
    if (rest.empty() || !((rest[0] >= '0' && rest[0] <= '9') || rest[0] == '.')) {
        return {};
    }
    double magnitude = 0.0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
    if (ec == std::errc::invalid_argument) {
        return {};
    }
    const auto length = static_cast<std::size_t>(ptr - rest.data());
    // strtod, which the readers stand in for, on the same span: the same double, infinity for
    // a number too large, and zero below the smallest double.
    const std::string span = rest.substr(0, length);
    const double byStrtod = std::strtod(span.c_str(), nullptr);
    if (std::isinf(byStrtod)) {
        check(ec == std::errc::result_out_of_range, "from_chars and strtod agree on overflow");
        return {};  // too large for a double: not a number
    }
    if (ec == std::errc::result_out_of_range) {
        magnitude = 0.0;  // below the smallest double: zero
    }
    check(sameBits(magnitude, byStrtod), "from_chars and strtod read the same double");
    return {negative ? -magnitude : magnitude, start + length};
}

void checkReadDecimal(std::u16string_view text) {
    const DecimalRead read = readDecimal(text);
    check(read.end <= text.size(), "readDecimal ends within the text");
    check(std::isfinite(read.value), "readDecimal gives a finite value");
    const DecimalRead expected = referenceDecimal(text);
    check(read.end == expected.end, "readDecimal ends where from_chars does");
    check(sameBits(read.value, expected.value), "readDecimal reads what from_chars does");

    double whole = -1.0;
    const bool isWhole = readWholeDecimal(text, whole);
    check(isWhole == (read.end == text.size()), "readWholeDecimal: the parse ends at the end");
    check(sameBits(whole, read.value), "readWholeDecimal hands on the value read");
}

void checkFormatInteger(std::int64_t value) {
    const std::string text = narrow(formatInteger(value));
    check(text.size() <= kMaxTextUnits, "formatInteger fits 31 units");
    std::int64_t back = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    check(ec == std::errc{} && ptr == text.data() + text.size() && back == value,
          "formatInteger writes the value in decimal");
    const auto narrowValue = static_cast<std::int32_t>(value);
    if (narrowValue == value) {
        check(readInteger(formatInteger(narrowValue)) == narrowValue,
              "readInteger reads formatInteger back");
    }
}

std::string printed(const char* format, int decimals, double value) {
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, format, decimals, value);
    check(length > 0 && static_cast<std::size_t>(length) < sizeof buffer, "printf fits its buffer");
    return std::string(buffer, static_cast<std::size_t>(length));
}

void checkFormatScientific(double value, int decimals) {
    const std::string text = narrow(formatScientific(value, decimals));
    check(text.size() <= 14, "formatScientific writes at most 14 units");
    check(text == printed("%.*e", decimals, value), "formatScientific writes what %.Ne does");
}

void checkFormatFixed(double value, int decimals) {
    const std::u16string written = formatFixed(value, decimals);
    const std::string text = narrow(written);
    check(text.size() <= kMaxTextUnits, "formatFixed fits 31 units");
    const std::string fixed = printed("%.*f", decimals, value);
    const bool isFixed = fixed.size() <= kMaxTextUnits;
    check(text == (isFixed ? fixed : printed("%.*e", decimals, value)),
          "formatFixed writes %.Nf, or %.Ne when that is too long");
    // The compact form may round past the largest double ("-2e+308"): only the fixed text is
    // read back.
    if (!std::isfinite(value) || !isFixed) {
        return;
    }
    double back = 0.0;
    check(readWholeDecimal(written, back), "readDecimal reads a fixed text whole");
    check(formatFixed(back, decimals) == written,
          "formatFixed round-trips through readDecimal to the rounded value");
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::fuzz;
    FuzzInput input(data, size);
    const std::uint8_t head = input.byte();
    const int decimals = head % 7;
    const auto value = FuzzInput(input).raw<double>();
    const auto integer = FuzzInput(input).raw<std::int64_t>();
    const std::u16string text = input.rest((head & 0x80) != 0);

    checkFirstUnits(text);
    checkReadInteger(text);
    checkReadDecimal(text);
    checkFormatInteger(integer);
    checkFormatInteger(velmora::readInteger(text));
    for (const double v : {value, velmora::readDecimal(text).value}) {
        checkFormatFixed(v, decimals);
        checkFormatScientific(v, decimals);
    }
    return 0;
}
