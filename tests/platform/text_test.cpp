/*
 * Checks the conversions between UTF-16 text and numbers in both directions. The readers are
 * lenient about what follows a number, except readWholeDecimal, which judges the whole text; the
 * formatters write fixed decimals and change to exponent form when the result would pass 31 units.
 * Reading and formatting must give the same results under any numeric locale, which one test
 * checks by switching the process locale for a while.
 */
#include "platform/text.h"

#include <clocale>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ReadInteger, ReadsTheLeadingNumberLikeWtol) {
    struct Case {
        std::u16string_view text;
        std::int32_t value;
        const char* why;
    };
    // No row reports an error: a text without a number gives 0, just as the text "0" would, and
    // values out of range stop at the nearest 32-bit limit.
    const Case cases[] = {
        {u"14300", 14300, "plain digits"},
        {u"  \t14300", 14300, "leading white space is skipped"},
        {u"+25", 25, "a plus sign"},
        {u"-1000", -1000, "a minus sign"},
        {u"14300abc", 14300, "the first other character ends the number"},
        {u"12.9", 12, "a fraction is not read"},
        {u"", 0, "no digits"},
        {u"abc", 0, "no digits"},
        {u"- 5", 0, "a sign must be followed by digits"},
        {u"2147483647", INT32_MAX, "the largest 32-bit value"},
        {u"2147483648", INT32_MAX, "one past it saturates"},
        {u"99999999999999999999999", INT32_MAX, "far past it saturates"},
        {u"-2147483648", INT32_MIN, "the smallest 32-bit value"},
        {u"-2147483649", INT32_MIN, "one below saturates"},
        {u"0000000000000000000000042", 42, "leading zeros do not count towards overflow"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readInteger(c.text), c.value) << c.why;
    }
}

TEST(ReadDecimal, EndsWhereWcstodWouldEnd) {
    struct Case {
        std::u16string_view text;
        double value;
        // Offset from the start of the text, skipped blanks included, at which reading stopped: 5
        // for two blanks and "0.3". An end of 0 means that no number was read, which tells "."
        // apart from a real zero such as "0,07", whose end is 1.
        std::size_t end;
        const char* why;
    };
    // Overflow and underflow part ways here: 1e999 is refused with end 0, while 1e-999 is taken
    // whole as zero with end 6.
    const Case cases[] = {
        {u"0.07", 0.07, 4, "a fraction"},
        {u"  0.3", 0.3, 5, "leading blanks are part of the parse"},
        {u"0.07 ", 0.07, 4, "a trailing blank is not"},
        {u"0,07", 0.0, 1, "a comma ends the number"},
        {u"-1.5e2", -150.0, 6, "sign and exponent"},
        {u"1E+2", 100.0, 4, "capital E with a sign"},
        {u"1e", 1.0, 1, "an exponent without digits is not taken"},
        {u"1e+", 1.0, 1, "nor one with a sign only"},
        {u".5", 0.5, 2, "no integer digits"},
        {u"5.", 5.0, 2, "no fraction digits"},
        {u".", 0.0, 0, "a point alone is no number"},
        {u"", 0.0, 0, "empty"},
        {u"   ", 0.0, 0, "blanks only: the end stays at the start"},
        {u"inf", 0.0, 0, "no infinity"},
        {u"nan", 0.0, 0, "no NaN"},
        {u"0x1p3", 0.0, 1, "no hexadecimal: the 0 is read, the x ends it"},
        {u"1e999", 0.0, 0, "beyond the double range: not a number"},
        {u"-1e999", 0.0, 0, "beyond the double range below"},
        {u"1e-999", 0.0, 6, "below the smallest double reads as zero"},
    };
    for (const Case& c : cases) {
        const DecimalRead read = readDecimal(c.text);
        EXPECT_EQ(read.value, c.value) << c.why;
        EXPECT_EQ(read.end, c.end) << c.why;
    }
}

TEST(ReadDecimal, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because the pointer from setlocale may be invalidated by the next call
    // that sets a locale.
    const std::string saved = previous != nullptr ? previous : "C";
    // Both locales write a decimal comma, so code that followed the locale would stop reading
    // "0.07" at the point and write "986,96". If neither is installed, setlocale returns null and
    // the checks run under the locale already set.
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) {
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    double value = 0.0;
    EXPECT_TRUE(readWholeDecimal(u"0.07", value));
    EXPECT_EQ(value, 0.07);
    EXPECT_EQ(formatFixed(986.9612, 2), u"986.96");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ReadWholeDecimal, AcceptsOnlyATextThatIsWhollyANumber) {
    // Starts at -1 to show that the empty text is accepted and also writes 0.
    double value = -1.0;
    EXPECT_TRUE(readWholeDecimal(u"", value));
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(readWholeDecimal(u" 0.3", value));
    // Blanks are allowed only in front: the number in "0.3 " ends at 3, short of the text's length
    // of 4.
    EXPECT_FALSE(readWholeDecimal(u"0.3 ", value));
    EXPECT_EQ(value, 0.3) << "the value read is handed on even when the text fails";
    EXPECT_FALSE(readWholeDecimal(u"1e999", value));
}

TEST(FormatFixed, RoundsLikePrintf) {
    struct Case {
        double value;
        int decimals;
        std::u16string_view text;
        const char* why;
    };
    const Case cases[] = {
        {986.9612, 2, u"986.96", "two decimals"},
        {0.5, 0, u"0", "a tie goes to even, as printf's exact rounding does"},
        {1.5, 0, u"2", "a tie goes to even"},
        {2.675, 2, u"2.67", "2.675 is stored just below the tie"},
        {-0.0004, 3, u"-0.000", "printf keeps the sign of a negative value"},
        {0.000179, 6, u"0.000179", "gamma's six decimals"},
        {-2.4669, 3, u"-2.467", "a negative value"},
        {1234.56, 1, u"1234.6", "one decimal"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.why;
    }
}

TEST(FormatFixed, NeverWritesMoreThan31Units) {
    // The exponent form keeps the number of decimals asked for: two give 1.00e+40, none give
    // -1e+300.
    EXPECT_EQ(formatFixed(1e40, 2), u"1.00e+40");
    EXPECT_EQ(formatFixed(-1e300, 0), u"-1e+300");
    // The double nearest 1e28 lies just below it and has 28 digits, not 29; the point and two
    // decimals make 31. At 1e29 there are 29 digits, so the fixed text would need 32.
    EXPECT_EQ(formatFixed(1e28, 2).size(), 31U) << "the longest fixed text that still fits";
    EXPECT_EQ(formatFixed(1e29, 2), u"1.00e+29") << "one digit more switches to the compact form";
    for (const int decimals : {0, 1, 2, 3, 6}) {
        for (const double v :
             {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
              std::numeric_limits<double>::min(), 1e31, -9.99e30}) {
            EXPECT_LE(formatFixed(v, decimals).size(), kMaxTextUnits) << v << " %." << decimals;
        }
    }
}

TEST(FormatFixed, AppendedAfterWhatTheTextHolds) {
    std::u16string text = u"x\t";
    // The last value takes the exponent form, so both forms are shown to append without disturbing
    // the earlier text.
    for (const double value : {986.9612, -0.004, 1e40}) {
        appendFixed(text, value, 2);
    }
    EXPECT_EQ(text, u"x\t" + formatFixed(986.9612, 2) + formatFixed(-0.004, 2) + u"1.00e+40");
}

TEST(FormatInteger, WritesDecimalDigits) {
    EXPECT_EQ(formatInteger(14000), u"14000");
    EXPECT_EQ(formatInteger(-1000), u"-1000");
    EXPECT_EQ(formatInteger(0), u"0");
    // The magnitude of INT64_MIN does not fit in an int64_t, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(formatInteger(INT64_MIN), u"-9223372036854775808");
}

TEST(FirstTextUnits, KeepsAtMost31Units) {
    const std::u16string longText(40, u'7');
    EXPECT_EQ(firstTextUnits(longText).size(), 31U);
    EXPECT_EQ(firstTextUnits(u"0.07"), u"0.07");
}

}  // namespace
}  // namespace velmora
