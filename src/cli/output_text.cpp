/*
 * Builds the small texts that the command line prints: numbers, dates, JSON tokens and strings
 * made fit for a terminal. The functions keep no state and build on one another: priceText trims
 * what fixedText gives, and momentText picks between dateText and dateTimeText. Text is walked as
 * UTF-8 bytes, without a check that it is well formed.
 */
#include "cli/output_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/shortest_double.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace velmora::cli {
namespace {

std::string twoDigits(int value) {
    // Keeps the last two digits with a leading zero: 7 gives "07" and 123 gives "23".
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::string integerText(std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
    // room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string jsonNumber(double value) {
    return std::isfinite(value) ? shortestDouble(value) : std::string("null");
}

std::string jsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so the 8 bytes of "Цена"
        // count as 4 columns.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return width;
}

std::string printableText(std::string_view text, std::size_t maxCharacters) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The length of the UTF-8 sequence that starts here; a stray byte counts alone.
        std::size_t length = byte < 0x80    ? 1
                             : byte >= 0xF0 ? 4
                             : byte >= 0xE0 ? 3
                             : byte >= 0xC0 ? 2
                                            : 1;
        // A sequence cut short by the end of the text is clipped to the bytes that are left, so
        // the index never passes the end.
        length = std::min(length, text.size() - i);
        // Tested only while text remains, so a text of exactly maxCharacters gets no "…".
        if (characters == maxCharacters) {
            out += "…";
            break;
        }
        ++characters;
        const std::string_view character = text.substr(i, length);
        i += length;
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else if (byte == 0xC2 && length == 2 && static_cast<unsigned char>(character[1]) < 0xA0) {
            const auto second = static_cast<unsigned char>(character[1]);  // U+0080 .. U+009F
            out += "\\u00";
            out += kHex[second >> 4];
            out += kHex[second & 0xF];
        } else {
            out += character;
        }
    }
    return out;
}

std::string fixedText(double value, int decimals) {
    std::string text = utf8(formatFixedOrEmpty(value, decimals));
    // Drops the sign when nothing but zeros follows: "-0.00" becomes "0.00", while "-0.01" keeps
    // its sign because of the 1.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string priceText(double price) {
    std::string text = fixedText(price, 2);
    // Trimming needs a decimal point, or "14000" would lose its own zeros, and no exponent, whose
    // zeros count. "14000.50" becomes "14000.5" and "14000.00" becomes "14000". A blank text fails
    // the test too, so back() is not called on an empty string.
    if (text.find('.') != std::string::npos && text.find('e') == std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string dateText(const SYSTEMTIME& date) {
    return integerText(date.year) + '-' + twoDigits(date.month) + '-' + twoDigits(date.day);
}

std::string dateTimeText(const SYSTEMTIME& moment) {
    return dateText(moment) + 'T' + twoDigits(moment.hour) + ':' + twoDigits(moment.minute);
}

std::string momentText(const SYSTEMTIME& moment) {
    return isMidnight(moment) ? dateText(moment) : dateTimeText(moment);
}

}  // namespace velmora::cli
