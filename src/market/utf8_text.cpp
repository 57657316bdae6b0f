/*
 * Reads UTF-8 one code point at a time and writes UTF-16. The converters share one loop: decodeAt
 * yields a code point and its byte length, appendPoint writes it, and the index moves on by that
 * length, which is at least 1, so malformed input cannot stall it. foldedName adds folding to this
 * loop and quotedField a length limit.
 */
#include "market/utf8_text.h"

#include <charconv>
#include <cstdint>

namespace velmora {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point that begins at text[i] and the number of bytes it takes; a malformed sequence
// is U+FFFD of one byte, so that reading goes on at the next byte.
struct Decoded {
    char32_t point;
    std::size_t length;
};

Decoded decodeAt(std::string_view text, std::size_t i) {
    const auto byteAt = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byteAt(i);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t point = 0;
    char32_t lowest = 0;
    // The lead byte's high bits give the length and its low bits the top of the point: D1 91
    // starts at 0x11 and ends as (0x11 << 6) | 0x11 = 0x451.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1Fu;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0Fu;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    if (i + length > text.size()) {
        return {kReplacement, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t next = byteAt(i + k);
        if ((next & 0xC0) != 0x80) {
            return {kReplacement, 1};
        }
        point = (point << 6) | (next & 0x3Fu);
    }
    // The lowest bound turns away overlong forms: C0 80 would decode to 0, below 0x80.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return {kReplacement, 1};
    }
    return {point, length};
}

void appendPoint(std::u16string& out, char32_t point) {
    if (point < 0x10000) {
        out.push_back(static_cast<char16_t>(point));
        return;
    }
    // U+1F600 gives v = 0xF600 and the pair D83D DE00.
    const char32_t v = point - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
}

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0;
}

// Small letters of the Latin and Cyrillic capitals; "ё" and "Ё" as "е".
char32_t folded(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    if (c >= 0x410 && c <= 0x42F) {  // А..Я
        return c + 0x20;
    }
    if (c == 0x401 || c == 0x451) {  // Ё, ё
        return 0x435;
    }
    return c;
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    return text;
}

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decodeAt(text, i);
        appendPoint(out, d.point);
        i += d.length;
    }
    return out;
}

std::u16string foldedName(std::string_view text) {
    std::u16string out;
    bool blankBefore = false;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decodeAt(text, i);
        i += d.length;
        if (isBlank(d.point)) {
            // A blank is only remembered here and written before the next other character, so
            // trailing blanks vanish, and leading ones, met while out is empty, leave no mark.
            blankBefore = !out.empty();
            continue;
        }
        if (blankBefore) {
            out.push_back(u' ');
            blankBefore = false;
        }
        appendPoint(out, folded(d.point));
    }
    return out;
}

std::u16string quotedField(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::u16string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        // The count is in code points, not bytes or UTF-16 units; testing it before decoding
        // leaves a text of exactly 40 without an ellipsis.
        if (count == kLongest) {
            out += u"…";
            break;
        }
        const Decoded d = decodeAt(text, i);
        appendPoint(out, d.point);
        i += d.length;
    }
    return out;
}

std::u16string numberText(double value) {
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so the buffer suffices; to_chars
    // writes no terminator, so r.ptr marks the end.
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::u16string(buffer, r.ptr);
}

}  // namespace velmora
