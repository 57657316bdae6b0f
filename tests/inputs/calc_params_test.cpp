/*
 * Feeds five typed texts, an expiry entry and a clock time to readCalcParams, then checks the
 * field it returns, the shared record behind calcParams() and the settings left behind. The
 * fixture first fills the settings with a marker text, so a test can tell what a read wrote and
 * where it stopped. Other tests look at the log of writes and at the count of file replacements.
 * The grid tests go on to lowestStrike() and highestStrike(), which work from the same record.
 */
#include "inputs/calc_params.h"

#include <optional>

#include <gtest/gtest.h>

#include "inputs/settings_store.h"
#include "settings/settings_file.h"
#include "support/memory_settings.h"
#include "support/run_state.h"
#include "support/settings_sandbox.h"
#include "support/time_builders.h"

namespace velmora {
namespace {

using test::dateTime;

constexpr std::u16string_view kOld = u"old";

// The defaults form a set that passes; a case overrides just the fields it is about.
struct Texts {
    std::u16string_view price = u"14300";
    std::u16string_view rate = u"0.07";
    std::u16string_view volatility = u"0.3";
    std::u16string_view step = u"1000";
    std::u16string_view count = u"10";
};

class CalcParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test or loop pass left in the shared record; the failure test
        // relies on the expiry year being 0 afterwards.
        test::resetRunState();
        for (const auto name : kNames) {
            writeSetting(name, kOld);
        }
        expiry.date = dateTime(2006, 6, 12);
        expiry.label = u"Июнь, 2006";
    }

    ParamsField read(const Texts& t, const SYSTEMTIME& now = dateTime(2006, 3, 14, 9, 30)) {
        return readCalcParams(t.price, t.rate, t.volatility, t.step, t.count, expiry, now);
    }

    static std::u16string stored(std::u16string_view name) { return readSetting(name, u"<none>"); }

    // Kept in the order of the writes: the failure test pairs the first five names with the typed
    // texts by index, and the expiry comes last.
    static constexpr std::u16string_view kNames[] = {kSettingPrice,       kSettingRate,
                                                     kSettingVolatility,  kSettingStrikeStep,
                                                     kSettingStrikeCount, kSettingExpiry};
    test::SettingsSandbox sandbox;
    ExpiryEntry expiry;
};

TEST_F(CalcParamsTest, TheDefaultsSucceedAndAreAllStored) {
    ASSERT_EQ(read({}), ParamsField::none);
    const CalcParams& p = calcParams();
    EXPECT_EQ(p.price, 14300);
    EXPECT_EQ(p.rate, 0.07);
    EXPECT_EQ(p.volatility, 0.3);
    EXPECT_EQ(p.strikeStep, 1000);
    EXPECT_EQ(p.strikeCount, 10);
    EXPECT_EQ(p.expiryDate.month, 6);
    // 17 days left in March, 30 in April, 31 in May and 12 in June make 90; the 09:30 of the
    // default time takes nothing off.
    EXPECT_EQ(p.yearsToExpiry, 90 * 0.0027397260273972603) << "14 March to 12 June";
    EXPECT_EQ(lowestStrike(), 10000);
    EXPECT_EQ(stored(kSettingPrice), u"14300");
    EXPECT_EQ(stored(kSettingRate), u"0.07");
    EXPECT_EQ(stored(kSettingVolatility), u"0.3");
    EXPECT_EQ(stored(kSettingStrikeStep), u"1000");
    EXPECT_EQ(stored(kSettingStrikeCount), u"10");
    EXPECT_EQ(stored(kSettingExpiry), u"Июнь, 2006");
}

// Each failure stops the read at its field: the settings before it hold the new texts, the
// ones after it their old values, and the expiry changes only on success.
TEST_F(CalcParamsTest, AFailureKeepsWhatRanBeforeIt) {
    struct Case {
        Texts texts;
        ParamsField field;
        // A bad rate is caught before it is stored, which gives 1, but step and count are judged
        // together after both are stored, so a bad step gives 5 and not 3.
        int written;  // how many of the first five settings hold the new text
        const char* why;
    };
    const Case cases[] = {
        {{.rate = u"0.07 "}, ParamsField::rate, 1, "a trailing blank"},
        {{.rate = u"abc"}, ParamsField::rate, 1, "not a number"},
        {{.rate = u"1e999"}, ParamsField::rate, 1, "beyond the double range"},
        {{.volatility = u"0,3"}, ParamsField::volatility, 2, "a decimal comma"},
        {{.volatility = u"   "}, ParamsField::volatility, 2, "blanks only"},
        {{.count = u"28"}, ParamsField::strikeCount, 5, "the grid would reach below 1000"},
        {{.step = u"0"}, ParamsField::strikeStep, 5, "no step to divide by"},
        {{.step = u"x"}, ParamsField::strikeStep, 5, "a step without digits reads as 0"},
        {{.price = u"2000000000", .count = u"100001"},
         ParamsField::strikeCount,
         5,
         "too many strikes"},
        {{.price = u"abc"}, ParamsField::strikeCount, 5, "a price without digits reads as 0"},
        {{.step = u"-1000"}, ParamsField::strikeCount, 5, "a negative step leaves no room"},
    };
    for (const Case& c : cases) {
        // GoogleTest runs SetUp once per test, so each pass calls it again to put the old texts
        // back and clear the record.
        SetUp();
        // A marker: a read that got as far as the expiry would replace it with about 0.247, for 90
        // days.
        calcParams().yearsToExpiry = 0.5;
        EXPECT_EQ(read(c.texts), c.field) << c.why;
        const std::u16string_view typed[] = {c.texts.price, c.texts.rate, c.texts.volatility,
                                             c.texts.step, c.texts.count};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(stored(kNames[i]),
                      i < c.written ? std::u16string(typed[i]) : std::u16string(kOld))
                << c.why << ": setting " << i;
        }
        EXPECT_EQ(stored(kSettingExpiry), kOld) << c.why;
        EXPECT_EQ(calcParams().expiryDate.year, 0) << c.why;
        EXPECT_EQ(calcParams().yearsToExpiry, 0.5) << c.why;
    }
}

// The settings are written field by field in the fixed order and stop where the read stops.
TEST_F(CalcParamsTest, TheWritesComeInTheirOrder) {
    using Writes = std::vector<test::MemorySettings::Write>;
    const auto write = [](std::u16string_view name, std::u16string_view text) {
        return test::MemorySettings::Write(name, text);
    };
    const Writes fiveTexts = {write(kSettingPrice, u"14300"), write(kSettingRate, u"0.07"),
                              write(kSettingVolatility, u"0.3"), write(kSettingStrikeStep, u"1000"),
                              write(kSettingStrikeCount, u"28")};
    struct Case {
        Texts texts;
        Writes writes;
        const char* why;
    };
    const Case cases[] = {
        {{.rate = u"0.07 "}, {write(kSettingPrice, u"14300")}, "the rate fails"},
        {{.count = u"28"}, fiveTexts, "the validity test fails after step and count"},
        {{}, {}, "success writes all six"},
    };
    for (const Case& c : cases) {
        test::MemorySettings memory;
        read(c.texts);
        Writes expected = c.writes;
        // An empty list stands for success. The shared five texts end in the failing count 28, so
        // the default 10 is swapped in and the expiry added, which is written once the validity
        // test has passed.
        if (expected.empty()) {
            expected = fiveTexts;
            expected.back().second = u"10";
            expected.push_back(write(kSettingExpiry, u"Июнь, 2006"));
        }
        EXPECT_EQ(memory.writes, expected) << c.why;
    }
}

// One read puts the file in place once, with everything it wrote, and not at all when nothing
// changed.
TEST_F(CalcParamsTest, OneReadReplacesTheFileOnceAtMost) {
    struct Case {
        Texts texts;
        std::uint64_t replacements;
        const char* why;
    };
    // The rows build on one another and must stay in this order, since no SetUp runs between them:
    // row three counts 1 because price and count differ from what row two left, and row four
    // repeats it and counts 0.
    const Case cases[] = {
        {{}, 1, "six new texts"},
        {{}, 0, "the same six"},
        {{.price = u"14500", .count = u"28"}, 1, "price and count change, then the test fails"},
        {{.price = u"14500", .count = u"28"}, 0, "the same failed read again"},
        {{.price = u"15000", .rate = u"x"}, 1, "the price changes, then the rate fails"},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = settingsFileReplacements();
        read(c.texts);
        EXPECT_EQ(settingsFileReplacements() - before, c.replacements) << c.why;
    }
    EXPECT_EQ(stored(kSettingPrice), u"15000");
    EXPECT_EQ(stored(kSettingStrikeCount), u"28") << "what ran before the failures is stored";
}

// A number goes into the record before it is judged, so a failed read leaves the rejected value
// there while the stored setting stays as it was. Code that uses the record after a failure sees
// this mix.
TEST_F(CalcParamsTest, AFailedReadKeepsTheValuesOfTheStepsThatRan) {
    EXPECT_EQ(read({.price = u"15000", .rate = u"0.05 "}), ParamsField::rate);
    EXPECT_EQ(calcParams().price, 15000);
    EXPECT_EQ(calcParams().rate, 0.05) << "the rejected rate is in the record";
    EXPECT_EQ(read({.volatility = u"0,3"}), ParamsField::volatility);
    EXPECT_EQ(calcParams().volatility, 0.0) << "0,3 reads as its leading 0";
    EXPECT_EQ(read({.count = u"28"}), ParamsField::strikeCount);
    EXPECT_EQ(calcParams().strikeCount, 28);
}

// The integer reader stops at the first character that does not belong to a number. The rate is
// stricter, since a trailing blank fails it, yet the empty text passes as 0.
TEST_F(CalcParamsTest, TextsAreStoredAsTyped) {
    EXPECT_EQ(read({.price = u"14300abc", .rate = u""}), ParamsField::none);
    EXPECT_EQ(calcParams().price, 14300);
    EXPECT_EQ(calcParams().rate, 0.0);
    EXPECT_EQ(stored(kSettingPrice), u"14300abc");
    EXPECT_EQ(stored(kSettingRate), u"") << "an empty rate is accepted and stored empty";
}

TEST_F(CalcParamsTest, TheGridBoundaries) {
    // 14300 / 1000 is 14 whole steps and half of 27 is 13, which fits; half of 28 is 14, which the
    // failure cases reject.
    EXPECT_EQ(read({.count = u"27"}), ParamsField::none) << "the largest count that fits";
    EXPECT_EQ(lowestStrike(), 1000);
    EXPECT_EQ(read({.count = u"0"}), ParamsField::none) << "an empty grid is valid";
    EXPECT_EQ(read({.price = u"2000000000", .count = u"100000"}), ParamsField::none);
    EXPECT_EQ(read({.price = u"2000000000", .count = u"60"}), ParamsField::none)
        << "counts above the spinner's 50 are read as typed";
}

TEST_F(CalcParamsTest, ExtremeIntegersDoNotOverflow) {
    // The quotient is 2147483648, one more than a 32-bit signed integer holds, so the division has
    // to be done in a wider type.
    EXPECT_EQ(read({.price = u"-2147483648", .step = u"-1"}), ParamsField::none);
    EXPECT_EQ(lowestStrike(), -2147483644LL) << "(2147483648 - 5 + 1) steps of -1";
    EXPECT_EQ(read({.price = u"2147483647", .step = u"1", .count = u"100000"}), ParamsField::none);
    // The lowest strike is 2147483647 - 50000 + 1, and 99999 steps of 1 lead from it to the
    // highest.
    EXPECT_EQ(highestStrike(), 2147483647LL + 50000 - 1 + 1) << "the grid passes INT32_MAX";
    EXPECT_EQ(read({.price = u"99999999999", .step = u"-99999999999"}), ParamsField::strikeCount)
        << "saturated texts: INT32_MAX / INT32_MIN leaves no room";
}

TEST_F(CalcParamsTest, YearsAreWholeDaysTimesTheConstant) {
    struct Case {
        SYSTEMTIME expiryDate;
        SYSTEMTIME now;
        double years;
        const char* why;
    };
    // Both times are reduced to their dates, so 17:00 on the 9th to the 12th is still three days.
    // The difference loses its sign: an expiry five days past gives five days, not minus five.
    const Case cases[] = {
        {dateTime(2006, 3, 12), dateTime(2006, 3, 9, 17), 0.008219178082191782, "three days"},
        {dateTime(2006, 3, 12), dateTime(2006, 3, 12, 15), 0.0, "the expiry is today"},
        {dateTime(2006, 3, 12), dateTime(2006, 3, 17), 5 * 0.0027397260273972603,
         "passed 5 days ago"},
    };
    for (const Case& c : cases) {
        expiry.date = c.expiryDate;
        EXPECT_EQ(read({}, c.now), ParamsField::none) << c.why;
        EXPECT_EQ(calcParams().yearsToExpiry, c.years) << c.why;
    }
    // The years therefore have to be computed as days times the constant; dividing by 365 would
    // break the exact comparison for three days.
    EXPECT_NE(3 * 0.0027397260273972603, 3.0 / 365.0) << "the two differ in the last bit";
}

// An even count puts half the strikes above the price: 10 at 14300 run from 10000 to 19000, five
// of them up to 14000. An odd count is centred on the nearest strike, a half going up: 11 at 14300
// centre on 14000 and start at 9000, while at 14500 they centre on 15000 and start at 10000.
TEST_F(CalcParamsTest, LowestStrikeCentresTheGridOnThePrice) {
    struct Case {
        std::int32_t count;
        std::int32_t price;
        std::int64_t lowest;
    };
    const Case cases[] = {
        {10, 14300, 10000}, {11, 14300, 9000}, {11, 14500, 10000}, {11, 14600, 10000},
        {1, 14300, 14000},  {2, 14300, 14000}, {27, 14300, 1000},
    };
    for (const Case& c : cases) {
        calcParams().price = c.price;
        calcParams().strikeStep = 1000;
        calcParams().strikeCount = c.count;
        EXPECT_EQ(lowestStrike(), c.lowest) << c.count << " strikes at " << c.price;
    }
    // A read rejects this step, but the record can still hold it, so the function needs its own
    // guard against dividing by zero.
    calcParams().strikeStep = 0;
    EXPECT_EQ(lowestStrike(), 0) << "no step, no grid";
}

}  // namespace
}  // namespace velmora
