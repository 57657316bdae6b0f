/*
 * Reads numbers from UTF-16 text and writes them back without regard to the locale, going through
 * char buffers because from_chars and to_chars work on those. The readers skip leading white space
 * and take the longest run that forms a number; the integer reader clamps to its range, while the
 * decimal reader also tells where the number ended. The formatters fill fixed stack buffers and
 * widen the result unit by unit, and a fixed-point number that grows too long is written in
 * scientific form instead.
 */
#include "platform/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace velmora {
namespace {

// The six white-space characters of the C locale; a no-break space is not skipped and so ends a
// number.
bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::size_t skipSpace(std::u16string_view text, std::size_t i) {
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    return i;
}

std::size_t skipDigits(std::u16string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

std::u16string widen(const char* begin, const char* end) {
    std::u16string out;
    out.reserve(static_cast<std::size_t>(end - begin));
    for (const char* p = begin; p != end; ++p) {
        // Going through unsigned char keeps a byte above 0x7F from being sign-extended where char
        // is signed: 0xE9 would become 0xFFE9.
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    }
    return out;
}

// Decimal exponent of the first significant digit of a well-formed mantissa plus its exponent
// part: positive means at least 10^1. Used to tell an overflow from an underflow.
long long magnitudeOf(std::string_view number) {
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
        ++i;
    }
    long long position = 0;  // digits before the point, less leading zeros
    long long firstFraction = 0;
    bool seenSignificant = false;
    bool inFraction = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            inFraction = true;
            continue;
        }
        if (!inFraction) {
            if (seenSignificant || number[i] != '0') {
                seenSignificant = true;
                ++position;
            }
        } else if (!seenSignificant) {
            --firstFraction;
            if (number[i] != '0') {
                seenSignificant = true;
                // The scale is that of 0.d times a power of ten: 0.5 gives 0 and 0.05 gives -1, in
                // line with 3 for 123.4.
                position = firstFraction + 1;
            }
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
            negative = number[i] == '-';
            ++i;
        }
        for (; i < number.size(); ++i) {
            // Stops growing once past a million, so a long row of exponent digits cannot overflow;
            // the value stays below ten million, far beyond any double's exponent.
            if (exponent < 1000000) {
                exponent = exponent * 10 + (number[i] - '0');
            }
        }
        exponent = negative ? -exponent : exponent;
    }
    return position + exponent;
}

}  // namespace

std::u16string_view firstTextUnits(std::u16string_view text) {
    return text.substr(0, text.size() < kMaxTextUnits ? text.size() : kMaxTextUnits);
}

// Text without digits gives 0, and whatever follows the digits is ignored: " -12abc" reads as -12.
std::int32_t readInteger(std::u16string_view text) {
    std::size_t i = skipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate the magnitude in 64 bits and stop growing once it is past the 32-bit range.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // The last step taken starts from at most 2147483648 and so ends at 21474836489 or less,
        // well within 64 bits. Later digits are passed over without being added.
        if (magnitude <= kLimit) {
            magnitude = magnitude * 10 + (text[i] - u'0');
        }
    }
    if (negative) {
        // The limit is exactly the magnitude of the smallest 32-bit value, so "-2147483648" comes
        // out right through the clamp, while the same digits without the sign give 2147483647.
        return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::min()
                                   : static_cast<std::int32_t>(-magnitude);
    }
    return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::max()
                               : static_cast<std::int32_t>(magnitude);
}

// The returned end is an index into the whole text, leading space included: "  1.5e3x" gives 1500
// and end 7.
DecimalRead readDecimal(std::u16string_view text) {
    const std::size_t start = skipSpace(text, 0);
    std::size_t i = start;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    const std::size_t intEnd = skipDigits(text, i);
    std::size_t mantissaEnd = intEnd;
    std::size_t fractionDigits = 0;
    if (mantissaEnd < text.size() && text[mantissaEnd] == u'.') {
        const std::size_t fractionEnd = skipDigits(text, mantissaEnd + 1);
        fractionDigits = fractionEnd - (mantissaEnd + 1);
        mantissaEnd = fractionEnd;
    }
    // Digits on one side of the point are enough, so ".5" and "5." pass while "." and "-" do not.
    // This also keeps "inf" and "nan" from reaching from_chars, which would accept them.
    if (intEnd == i && fractionDigits == 0) {
        return {};  // no digits: not a number at all
    }
    std::size_t end = mantissaEnd;
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == u'+' || text[e] == u'-')) {
            ++e;
        }
        const std::size_t exponentEnd = skipDigits(text, e);
        if (exponentEnd > e) {
            end = exponentEnd;  // an exponent without digits is not part of the number
        }
    }
    // The accepted span is pure ASCII; from_chars does not take a leading '+'.
    std::string number;
    number.reserve(end - start);
    for (std::size_t k = start; k < end; ++k) {
        number.push_back(static_cast<char>(text[k]));
    }
    const bool negative = number.front() == '-';
    // Both signs are skipped here and the minus is put back at the end, so "-0" and a negative
    // underflow keep their sign as -0.0.
    const char* first = number.data() + (number.front() == '+' || negative ? 1 : 0);
    double magnitude = 0.0;
    const auto result = std::from_chars(first, number.data() + number.size(), magnitude);
    // from_chars reports too large and too small with the same error and leaves the value unset,
    // so the scale of the digits decides: "1e400" gives 401 and is refused, "1e-400" gives -399
    // and becomes zero.
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitudeOf(number) > 0) {
            return {};  // beyond the double range: not accepted
        }
        magnitude = 0.0;  // below the smallest double: reads as zero, like wcstod
    }
    return {negative ? -magnitude : magnitude, end};
}

// The value is written even when the result is false. Leading space is allowed but trailing space
// is not: "1.5 " fails.
bool readWholeDecimal(std::u16string_view text, double& value) {
    const DecimalRead read = readDecimal(text);
    value = read.value;
    // An empty text is wholly a number: the parse ends at once at the end of the text.
    return read.end == text.size();
}

std::u16string formatInteger(std::int64_t value) {
    // The longest 64-bit integer takes 20 characters with its sign, so the conversion cannot run
    // out of room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return widen(buffer.data(), result.ptr);
}

std::u16string formatFixed(double value, int decimals) {
    std::u16string text;
    appendFixed(text, value, decimals);
    return text;
}

void appendFixed(std::u16string& text, double value, int decimals) {
    std::array<char, 400> buffer;  // the longest fixed double with six decimals fits
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::fixed, decimals);
    // Falls back when the digits do not fit the buffer or exceed the text limit. The limit counts
    // this number alone, not what the string already holds.
    if (result.ec != std::errc{} ||
        static_cast<std::size_t>(result.ptr - buffer.data()) > kMaxTextUnits) {
        text += formatScientific(value, decimals);
        return;
    }
    for (const char* p = buffer.data(); p != result.ptr; ++p) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    }
}

std::u16string formatFixedOrEmpty(double value, int decimals) {
    // Infinities and NaN would otherwise be written out as words such as "inf" and "nan".
    return std::isfinite(value) ? formatFixed(value, decimals) : std::u16string();
}

std::u16string formatScientific(double value, int decimals) {
    // Sign, leading digit, point and an exponent such as "e+308" take up to 8 characters, which
    // leaves room for 24 decimals; callers must stay within that.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, decimals);
    return widen(buffer.data(), result.ptr);
}

// Each byte becomes one unit of the same value, so the text must be ASCII: a multi-byte UTF-8
// character would turn into several unrelated units.
std::u16string fromAscii(std::string_view text) {
    return widen(text.data(), text.data() + text.size());
}

}  // namespace velmora
