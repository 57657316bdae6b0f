#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// UTF-16 texts as UTF-8 bytes and back. A half of a surrogate pair that stands alone is no
// character: plain UTF-8 writes U+FFFD for it, while WTF-8 keeps it as the three bytes of its own
// code point (a half is a code point of the plane like any other), so that every UTF-16 text has
// exactly one byte form and comes back from it unit for unit.

// The halves of a surrogate pair: a high one (U+D800..U+DBFF) then a low one (U+DC00..U+DFFF).
inline bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The UTF-8 bytes of one code point up to U+10FFFF (a surrogate half as its three bytes).
void appendUtf8(std::string& out, char32_t code);

// The text as UTF-8, each lone half as U+FFFD.
std::string utf8(std::u16string_view text);

// The text as WTF-8: each pair as its character's four bytes, each lone half as its own three.
std::string wtf8(std::u16string_view text);

// The code point whose bytes begin at text[i], `i` moved past them: a lead byte and its
// continuation bytes in the shortest form, up to U+10FFFF, a surrogate half's three bytes
// included. None, and `i` where it was, for bytes of any other form (a stray continuation byte,
// a cut sequence, an overlong or too large one) and at the text's end.
std::optional<char32_t> readUtf8CodePoint(std::string_view text, std::size_t& i);

// The code point as UTF-16: one unit, or the pair of one above U+FFFF.
void appendUtf16(std::u16string& out, char32_t code);

// The text of WTF-8 bytes (plain UTF-8 is WTF-8); none for bytes of any other form, a pair
// written as its two halves included.
std::optional<std::u16string> fromWtf8(std::string_view bytes);

}  // namespace velmora
