// The smiles a chart draws of a version 2 file's market: an SVI expiry's curve is its formula's
// volatility at every strike, an expiry without a smile is flat, the legs' strikes and the money
// are points of the curve, the span holds the fitted stretch, and the delta is the
// out-of-the-money option's.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "position/position_file.h"
#include "position/smile_view.h"
#include "pricing/normal.h"
#include "strategy/payoff_curve.h"

namespace velmora {
namespace {

Position weeklyMargined() {
    Position p;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(
        readPositionFile(std::string(VELMORA_EXAMPLES_DIR) + "/weekly-margined.json", p, messages));
    return p;
}

std::optional<double> valueAt(const SmileViewCurve& curve, double strike) {
    for (const PayoffPoint& point : curve.points) {
        if (point.x == strike) {
            return point.y;
        }
    }
    return std::nullopt;
}

TEST(SmileView, CurvesOfAVersion2FileFollowEachExpirysSmileOrItsVolatility) {
    const Position p = weeklyMargined();
    ASSERT_EQ(p.market.expiries.size(), 4u);
    const StrikeSpan span = smileStrikeSpan(p, {0, 3}, {});
    const double F = 14320.0;
    EXPECT_LT(span.low, F * std::exp(-0.3));
    EXPECT_GT(span.high, F * std::exp(0.3));

    const SmileViewCurve svi = smileViewCurve(p, 3, span, 101);
    EXPECT_TRUE(svi.fitted);
    EXPECT_EQ(svi.futuresPrice, F);
    EXPECT_EQ(svi.legStrikes, (std::vector<double>{14400.0}));
    ASSERT_TRUE(valueAt(svi, 14400.0).has_value()) << "the leg's strike is a point of the curve";
    ASSERT_TRUE(valueAt(svi, F).has_value()) << "so is the money";
    const double years = p.market.expiries[3].smile->years();
    for (const double K : {12000.0, F, 14400.0, 17000.0}) {
        const double k = std::log(K / F) - 0.02;
        const double w = 0.008 + 0.03 * (-0.4 * k + std::sqrt(k * k + 0.01));
        const SmileViewCurve at = smileViewCurve(p, 3, {K, K + 1.0}, 2);
        EXPECT_NEAR(*valueAt(at, K), std::sqrt(w / years), 1e-12) << K;
    }
    const SmileViewCurve flat = smileViewCurve(p, 0, span, 11);
    EXPECT_FALSE(flat.fitted);
    EXPECT_EQ(flat.legStrikes, (std::vector<double>{14400.0}));
    for (const PayoffPoint& point : flat.points) {
        EXPECT_EQ(point.y, 0.31);
    }
}

// Margined options: no discount, so the delta is N(d1) for the call and N(d1) - 1 for the put.
TEST(SmileView, DeltaIsTheOutOfTheMoneyOptionsUndiscounted) {
    const Position p = weeklyMargined();
    const SmileViewCurve curve = smileViewCurve(p, 3, smileStrikeSpan(p, {3}, {}), 11);
    for (const double K : {13000.0, 14320.0, 15500.0}) {
        const double sigma = 0.28;
        const double sd = sigma * std::sqrt(curve.years);
        const double d1 = (std::log(curve.futuresPrice / K) + sd * sd / 2) / sd;
        const SmileDelta delta = smileDelta(p, curve, K, sigma);
        EXPECT_EQ(delta.isCall, K >= curve.futuresPrice);
        EXPECT_NEAR(delta.delta, delta.isCall ? normalCdf(d1) : normalCdf(d1) - 1.0, 1e-12) << K;
    }
}

}  // namespace
}  // namespace velmora
