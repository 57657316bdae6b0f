/*
 * Converts UTF-16 to bytes and back, one code point at a time. Both encoders walk the text with
 * one reader and write through appendUtf8; they differ only in what becomes of a lone half. The
 * decoder takes strictly formed sequences from readUtf8CodePoint, rebuilds the units with
 * appendUtf16 and gives up the whole text at the first sequence it refuses.
 */
#include "platform/utf8.h"

namespace velmora {
namespace {

// The code point at text[i], `i` moved past it: a pair's character, or the unit itself (a lone
// half included).
char32_t nextCodePoint(std::u16string_view text, std::size_t& i) {
    const char16_t unit = text[i++];
    if (isHighSurrogate(unit) && i < text.size() && isLowSurrogate(text[i])) {
        // Each half carries ten bits. D83D DE00 gives high 0x3D and low 0x200, so 0x10000 + 0xF400
        // + 0x200 = U+1F600.
        const char32_t high = unit - 0xD800U;
        const char32_t low = text[i++] - 0xDC00U;
        return 0x10000U + (high << 10) + low;
    }
    return unit;
}

}  // namespace

void appendUtf8(std::string& out, char32_t code) {
    const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC: its top four bits, then six and six.
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

std::string utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = nextCodePoint(text, i);
        // Pairs are already joined here, so a half that is still seen stands alone.
        appendUtf8(out, isHighSurrogate(code) || isLowSurrogate(code) ? 0xFFFDU : code);
    }
    return out;
}

std::string wtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        appendUtf8(out, nextCodePoint(text, i));
    }
    return out;
}

std::optional<char32_t> readUtf8CodePoint(std::string_view text, std::size_t& i) {
    if (i >= text.size()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t more = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        code = lead & 0x1Fu;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        code = lead & 0x0Fu;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        code = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    // The lead byte and `more` others must fit in what is left; equality already means that one
    // byte is missing.
    if (more >= text.size() - i) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= more; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below 0x800, and is refused as overlong; F4 90 80 80 gives 0x110000,
    // past the last code point.
    if (code < lowest || code > 0x10FFFF) {
        return std::nullopt;
    }
    i += more + 1;
    return code;
}

void appendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
}

std::optional<std::u16string> fromWtf8(std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::optional<char32_t> code = readUtf8CodePoint(bytes, i);
        if (!code) {
            return std::nullopt;
        }
        // ED A0 BD ED B8 80 would yield the same units as F0 9F 98 80, and two byte forms of one
        // text would break the one-to-one mapping.
        if (isLowSurrogate(*code) && !text.empty() && isHighSurrogate(text.back())) {
            return std::nullopt;  // a pair is written as one character, not as two halves
        }
        appendUtf16(text, *code);
    }
    return text;
}

}  // namespace velmora
