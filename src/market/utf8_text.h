#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The UTF-8 text of a chain file as the reader needs it: the byte-order mark dropped, header
// names folded for comparison, any field quoted back in a message.

// The text without its leading UTF-8 byte-order mark (EF BB BF), if it has one.
std::string_view withoutByteOrderMark(std::string_view text);

// The text as UTF-16; a byte that does not begin a well-formed UTF-8 sequence (a stray
// continuation byte, an overlong form, a surrogate, a code point past U+10FFFF) becomes U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);

// A header name folded for comparison: blanks at either end dropped, runs of blanks inside made
// one space, Latin and Cyrillic capitals made small, "ё" read as "е".
std::u16string foldedName(std::string_view text);

// A field quoted in a message: at most 40 characters, then "…".
std::u16string quotedField(std::string_view text);

// The shortest text that reads back to the same double ("15012.5", "0.2", "1e-07").
std::u16string numberText(double value);

}  // namespace velmora
