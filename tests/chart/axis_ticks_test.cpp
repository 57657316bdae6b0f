// The nice ticks of an axis: 1-2-5 steps on round values over ranges of every size and sign.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "chart/axis_ticks.h"
#include "platform/text.h"

namespace velmora {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Copies unit by unit, which is enough for labels made of ASCII digits, signs, points and an 'e';
// the result serves comparison with plain strings and failure messages.
std::string narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

TEST(StepAtLeast, IsTheSmallestOneTwoFiveStepNotBelowTheDistance) {
    struct Row {
        double least;
        std::optional<TickStep> step;
        const char* why;
    };
    // A step is written as mantissa and power of ten, so {5, -1} is 0.5 and {1, 1} is 10. For
    // 6e307 the step 5e307 is too small and the next would be 1e308, which is refused although a
    // double can hold it.
    const Row rows[] = {
        {1.0, TickStep{1, 0}, "an exact power of ten is its own step"},
        {1.0000001, TickStep{2, 0}, "just above 1"},
        {0.2, TickStep{2, -1}, "0.2 is 2/10 exactly as the step reads it"},
        {0.3, TickStep{5, -1}, "between 2 and 5 tenths"},
        {7.0, TickStep{1, 1}, "above 5: the next power"},
        {1000.0, TickStep{1, 3}, "log10 lands on 3"},
        {999.9999999, TickStep{1, 3}, "log10 just below 3"},
        {1e-300, TickStep{1, -300}, "the finest step"},
        {1e-301, std::nullopt, "finer than any step"},
        {6e307, std::nullopt, "the step above is 1e308, beyond the coarsest"},
        {0.0, std::nullopt, "no distance"},
        {-1.0, std::nullopt, "a negative distance"},
        {kNaN, std::nullopt, "NaN"},
        {kInf, std::nullopt, "infinity"},
    };
    for (const Row& row : rows) {
        // Comparing optionals covers both outcomes: an empty one equals only another empty one.
        EXPECT_EQ(stepAtLeast(row.least), row.step) << row.why;
    }
}

TEST(TickStep, GoesOneTwoFiveTen) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((TickStep{1, -2}.next()), (TickStep{2, -2}));
    EXPECT_EQ((TickStep{2, -2}.next()), (TickStep{5, -2}));
    EXPECT_EQ((TickStep{5, -2}.next()), (TickStep{1, -1}));
    EXPECT_EQ((TickStep{5, 2}.value()), 500.0);
    // Compared exactly: the value must be the same double as the literal 0.2, not merely close to
    // it.
    EXPECT_EQ((TickStep{2, -1}.value()), 0.2);
}

// Every tick of a set is a multiple of its step inside the range, none is missed at either end,
// and its label reads back to its value.
void expectWellFormed(const AxisTicks& ticks, double low, double high, const char* why) {
    const double step = ticks.step.value();
    // An empty set stops here, since the checks below read the first and the last tick. The
    // assertion leaves only this helper, not the calling test.
    ASSERT_GT(ticks.count, 0) << why;
    EXPECT_GE(ticks.value(0), low) << why;
    EXPECT_LE(ticks.value(ticks.count - 1), high) << why;
    // For the range of all doubles, 1.5e308 + 5e307 overflows to infinity, which is still above
    // the high end, so these two checks hold there too.
    EXPECT_LT(ticks.value(0) - step, low) << why << ": a tick below the first one fits";
    EXPECT_GT(ticks.value(ticks.count - 1) + step, high) << why << ": one above the last fits";
    for (std::int32_t i = 0; i < ticks.count; ++i) {
        const std::u16string label = tickLabel(ticks, i);
        double read = 0.0;
        ASSERT_TRUE(readWholeDecimal(label, read)) << why << ": " << narrow(label);
        // The tolerance is relative, so at a tick of zero it is zero and the label must read back
        // exactly.
        EXPECT_NEAR(read, ticks.value(i), std::fabs(ticks.value(i)) * 1e-15)
            << why << ": " << narrow(label);
        if (i > 0) {
            EXPECT_NE(tickLabel(ticks, i - 1), label) << why;
        }
    }
}

TEST(NiceTicks, ChooseTheFinestStepThatKeepsTheCount) {
    struct Row {
        double low, high;
        std::int32_t maxCount;
        TickStep step;
        double first;
        std::int32_t count;
        const char* firstLabel;
        const char* why;
    };
    // From -205 to 195 a step of 20 would give 20 ticks, above the 10 allowed, and 50 gives 8,
    // from -200 to 150. From -kMax to kMax the width itself overflows a double, yet 7 multiples of
    // 5e307 are expected.
    const Row rows[] = {
        {0.0, 1.0, 5, {5, -1}, 0.0, 3, "0", "0.2 would give 6 ticks: 0.5; zero as 0"},
        {-205.0, 195.0, 10, {5, 1}, -200.0, 8, "-200", "a profit over negative and positive"},
        {8000.0, 12000.0, 10, {5, 2}, 8000.0, 9, "8000", "futures prices, both ends ticks"},
        {-0.37, -0.21, 4, {5, -2}, -0.35, 3, "-0.35", "all negative: theta"},
        {1e-9, 3e-9, 5, {5, -10}, 1e-9, 5, "1.0e-09", "tiny: scientific labels"},
        {0.000123, 0.000456, 4, {1, -4}, 0.0002, 3, "0.0002", "a gamma: fixed to 4 decimals"},
        {10000.0, 10000.001, 5, {5, -4}, 10000.0, 3, "10000.0000", "narrow at a large price"},
        {1e300, 5e300, 4, {2, 300}, 2e300, 2, "2e+300", "huge"},
        {-kMax, kMax, 10, {5, 307}, -1.5e308, 7, "-1.5e+308", "the whole of the doubles"},
        {1e16,
         1e16 + 4.0,
         4,
         {1, 1},
         1e16,
         1,
         "1.000000000000000e+16",
         "steps finer than the ends' resolution give way to distinct ticks"},
    };
    for (const Row& row : rows) {
        const std::optional<AxisTicks> ticks = niceTicks(row.low, row.high, row.maxCount);
        ASSERT_TRUE(ticks.has_value()) << row.why;
        EXPECT_EQ(ticks->step, row.step) << row.why;
        EXPECT_EQ(ticks->value(0), row.first) << row.why;
        EXPECT_EQ(ticks->count, row.count) << row.why;
        // The first label carries the decimals its set needs: 1e-9 shows as 1.0e-09 beside
        // 1.5e-09, while 2e300 beside 4e300 needs none.
        EXPECT_EQ(narrow(tickLabel(*ticks, 0)), row.firstLabel) << row.why;
        expectWellFormed(*ticks, row.low, row.high, row.why);
    }
}

TEST(NiceTicks, RefuseRangesWithoutAWidthOrNotFinite) {
    struct Row {
        double low, high;
        std::int32_t maxCount;
        const char* why;
    };
    const Row rows[] = {
        {5.0, 5.0, 5, "one value: no distance to divide"},
        {0.0, 0.0, 5, "one value at zero"},
        {2.0, 1.0, 5, "low above high"},
        {kNaN, 1.0, 5, "NaN low"},
        {0.0, kNaN, 5, "NaN high"},
        {-kInf, 1.0, 5, "infinite low"},
        {0.0, kInf, 5, "infinite high"},
        {0.0, 1.0, 0, "no tick asked for"},
    };
    for (const Row& row : rows) {
        // Refusal is an empty optional, unlike a valid range that merely holds no tick, for which
        // ticksAt gives a set of count 0.
        EXPECT_FALSE(niceTicks(row.low, row.high, row.maxCount).has_value()) << row.why;
    }
}

TEST(TicksAt, TakeTheEndsThatAreTicksAndNothingBetweenTwoTicks) {
    // 0.3 and 0.7 are no exact doubles, nor are their quotients by 0.1: the ticks decide.
    const std::optional<AxisTicks> tenths = ticksAt(0.3, 0.7, TickStep{1, -1});
    ASSERT_TRUE(tenths.has_value());
    // In doubles 0.7 / 0.1 is 6.999999999999999, so rounding that quotient down would lose the
    // last tick and leave 4.
    EXPECT_EQ(tenths->count, 5);
    EXPECT_EQ(tenths->value(0), 0.3);
    EXPECT_EQ(tenths->value(4), 0.7);
    expectWellFormed(*tenths, 0.3, 0.7, "tenths");

    const std::optional<AxisTicks> between = ticksAt(0.31, 0.39, TickStep{1, -1});
    ASSERT_TRUE(between.has_value());
    EXPECT_EQ(between->count, 0);

    EXPECT_FALSE(ticksAt(0.0, 1.0, TickStep{1, -5}).has_value()) << "100001 ticks are too many";
    // Doubles near 1e16 are 2 apart, so ticks 1 apart would fall on the same values.
    EXPECT_FALSE(ticksAt(1e16, 1e16 + 4.0, TickStep{1, 0}).has_value())
        << "ticks finer than the doubles there";
    EXPECT_FALSE(ticksAt(0.0, 1.0, TickStep{3, 0}).has_value()) << "no 1-2-5 mantissa";
}

}  // namespace
}  // namespace velmora
