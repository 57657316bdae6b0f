#include "platform/utf8.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Utf8, WritesPairsAsCharactersAndLoneHalvesAsTheFormSays) {
    struct Case {
        std::u16string_view text;
        std::string_view utf8;
        std::string_view wtf8;
    };
    const Case cases[] = {
        {u"", "", ""},
        {u"14000, \"a\"\r\n", "14000, \"a\"\r\n", "14000, \"a\"\r\n"},
        {u"Март", "\xD0\x9C\xD0\xB0\xD1\x80\xD1\x82", "\xD0\x9C\xD0\xB0\xD1\x80\xD1\x82"},
        {u"\u007F\u0080\u07FF\u0800\uFFFF", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},  // each length's ends
        {u"\uFEFF\u20AC", "\xEF\xBB\xBF\xE2\x82\xAC", "\xEF\xBB\xBF\xE2\x82\xAC"},
        {u"\U0001F4C8\U00010000\U0010FFFF", "\xF0\x9F\x93\x88\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         "\xF0\x9F\x93\x88\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {u"a\xD800", "a\xEF\xBF\xBD", "a\xED\xA0\x80"},  // a high half at the end
        {u"\xDFFFz", "\xEF\xBF\xBDz", "\xED\xBF\xBFz"},  // a low half first
        {u"\xDBFF\xDBFF\xDFFF", "\xEF\xBF\xBD\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xF4\x8F\xBF\xBF"},
        {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xED\xB0\x80\xED\xA0\x80"},  // wrong order
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(c.text), c.utf8);
        EXPECT_EQ(wtf8(c.text), c.wtf8);
        EXPECT_EQ(fromWtf8(c.wtf8), std::u16string(c.text));
    }
}

TEST(Utf8, EveryCodePointReadsBackFromItsBytes) {
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        std::string bytes = "a";
        appendUtf8(bytes, code);
        std::size_t i = 1;
        ASSERT_EQ(readUtf8CodePoint(bytes, i), code) << static_cast<std::uint32_t>(code);
        ASSERT_EQ(i, bytes.size()) << static_cast<std::uint32_t>(code);
    }
}

TEST(Utf8, EveryTextComesBackFromItsWtf8) {
    const std::vector<char16_t> units = {u'a',   u'"',   u'\n',  0,      0x7F,   0x80,
                                         0x7FF,  0x800,  0xD7FF, 0xD800, 0xDBFF, 0xDC00,
                                         0xDFFF, 0xE000, 0xFEFF, 0xFFFE, 0xFFFF};
    std::mt19937 pick(24);
    for (int n = 0; n < 100000; ++n) {
        std::u16string text(pick() % 8, u'a');
        for (char16_t& unit : text) {
            unit = units[pick() % units.size()];
        }
        ASSERT_EQ(fromWtf8(wtf8(text)), text);
    }
}

TEST(Utf8, RefusesBytesOfAnyOtherForm) {
    const std::string_view refused[] = {
        "\x80",                      // a continuation byte alone
        "a\xBF",                     // the same after a character
        "\xC2",                      // cut short
        "\xE2\x82",                  // cut short
        "\xF0\x9F\x93",              // cut short
        "\xC2z",                     // a continuation byte missing
        "\xC0\x80",                  // overlong: U+0000 in two bytes
        "\xC1\xBF",                  // overlong
        "\xE0\x9F\xBF",              // overlong: U+07FF in three bytes
        "\xF0\x8F\xBF\xBF",          // overlong: U+FFFF in four bytes
        "\xF4\x90\x80\x80",          // past U+10FFFF
        "\xF5\x80\x80\x80",          // no such lead byte
        "\xFF",                      // no such lead byte
        "\xED\xA0\xBD\xED\xB3\x88",  // a pair written as its two halves
    };
    for (const std::string_view bytes : refused) {
        EXPECT_EQ(fromWtf8(bytes), std::nullopt) << testing::PrintToString(bytes);
    }
    std::size_t i = 1;
    EXPECT_EQ(readUtf8CodePoint("a\xE2\x82", i), std::nullopt);
    EXPECT_EQ(i, 1U) << "left where it was";
    i = 3;
    EXPECT_EQ(readUtf8CodePoint("abc", i), std::nullopt) << "the end";
}

}  // namespace
}  // namespace velmora
