#include "pricing/bracketed_root.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velmora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Known by its values alone: halvings of [0, 1] until the bracket is 2^-30 wide (the first
// width within 1e-9), its middle the answer.
TEST(BracketedRoot, BisectsAFunctionKnownByItsValues) {
    int evaluations = 0;
    const double x = bracketedRoot([](double u) { return RootSample{u - 0.3}; }, 0.0, 1.0, 0.5,
                                   {0.0, 1e-9}, 200, evaluations);
    EXPECT_EQ(evaluations, 30);
    EXPECT_NEAR(x, 0.3, std::ldexp(1.0, -31));
}

// With both derivatives, Halley's steps from the middle reach the cube root of 2 to 1e-13 in a
// handful of evaluations, where halvings would take some 44.
TEST(BracketedRoot, HalleysStepsConvergeInAFewEvaluations) {
    int evaluations = 0;
    const double x = bracketedRoot(
        [](double u) {
            return RootSample{u * u * u - 2.0, 3.0 * u * u, 6.0 * u};
        },
        0.0, 2.0, 1.0, {1e-13, 0.0}, 100, evaluations);
    EXPECT_NEAR(x, std::cbrt(2.0), 2e-13);
    EXPECT_LE(evaluations, 6);
}

// Newton's step from 5 on atan(u - 0.1) lands far outside [-10, 20]: the bracket is halved
// instead, and the root is still found.
TEST(BracketedRoot, AStepThatWouldLeaveTheBracketHalvesIt) {
    int evaluations = 0;
    const double x = bracketedRoot(
        [](double u) {
            const double d = u - 0.1;
            return RootSample{std::atan(d), 1.0 / (1.0 + d * d),
                              -2.0 * d / ((1.0 + d * d) * (1.0 + d * d))};
        },
        -10.0, 20.0, 5.0, {0.0, 1e-12}, 100, evaluations);
    EXPECT_NEAR(x, 0.1, 1e-12);
    EXPECT_LT(evaluations, 100);
}

// A point where the function is 0 or not a number ends the search there; so does the cap on
// evaluations, at the point it would sample next.
TEST(BracketedRoot, StopsAtAZeroANonNumberOrTheCap) {
    int evaluations = 0;
    EXPECT_EQ(bracketedRoot([](double u) { return RootSample{u - 0.5}; }, 0.0, 1.0, 0.5,
                            {0.0, 1e-9}, 200, evaluations),
              0.5);
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(bracketedRoot([](double u) { return RootSample{u > 0.6 ? kNaN : u - 0.9}; }, 0.0, 1.0,
                            0.5, {0.0, 1e-9}, 200, evaluations),
              0.75);
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(bracketedRoot([](double u) { return RootSample{u - 0.3}; }, 0.0, 1.0, 0.5,
                            {0.0, 1e-9}, 3, evaluations),
              0.3125);  // sampled 0.5, 0.25, 0.375; the next middle
    EXPECT_EQ(evaluations, 4) << "one beyond the cap";
}

}  // namespace
}  // namespace velmora
