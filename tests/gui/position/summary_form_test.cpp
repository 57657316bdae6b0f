// The summary as a trader reads it, against figures worked out by hand: a bull call spread with
// a multiplier of 10, bought and sold. The premium paid or received, the maximum loss with the
// probability of that loss, and the greeks in their units: delta in contracts whatever the
// multiplier, vega and theta in money.
#include <cmath>
#include <utility>

#include <QLabel>

#include <gtest/gtest.h>

#include "gui/position/panels/summary_form.h"
#include "gui/position/shared/position_texts.h"
#include "position/dates.h"
#include "position/greeks.h"
#include "position/position_analysis.h"
#include "pricing/day_count.h"
#include "settings/qt_text.h"
#include "strategy/analysis_text.h"
#include "support/gui_fixture.h"
#include "support/plain_black.h"
#include "support/position_builders.h"

namespace velmora {
namespace {

constexpr double kF = 14300.0;
constexpr double kRate = 0.07;
constexpr double kSigma = 0.3;
constexpr double kMultiplier = 10.0;

// Bought (or sold) one 14000 call at 500 and sold (bought) one 15000 call at 200, on the front
// expiry, 90 days from now.
Position spread(int bought) {
    Position p = test::positionOf(
        {test::call(0, 14000, bought, 500.0), test::call(0, 15000, -bought, 200.0)});
    p.market.multiplier = kMultiplier;
    return p;
}

double years() {
    return static_cast<double>(daysBetween(test::expiryDate(0), test::positionNow())) *
           kYearsPerDay;
}

// P(F_T <= K) under the lognormal law of the front price at its expiry, with mean F.
double probabilityBelow(double K) {
    const double v = kSigma * std::sqrt(years());
    return test::plain::normalCdf((std::log(K / kF) + v * v / 2) / v);
}

class SummaryFormTest : public test::GuiTest {
protected:
    // The form showing the analysis at the front expiry and the greeks now at the futures price.
    void show(const Position& position) {
        const PositionEngine engine = test::engineOf(position);
        const PositionAnalysis analysis = *analysePosition(engine, test::expiryDate(0));
        const PositionGreeks greeks =
            positionGreeks(engine, *engine.termsAt(engine.now()), engine.frontPrice());
        form.showAnalysis(engine, analysis, greeks);
    }

    QString value(const char* label) const { return form.value(QString::fromUtf8(label)); }

    SummaryForm form;
};

TEST_F(SummaryFormTest, ThePremiumIsPaidForABoughtSpreadAndReceivedForASoldOne) {
    show(spread(1));
    EXPECT_EQ(value("Премия"), QStringLiteral("3000 д.е. уплачено")) << "(500 - 200) x 10";
    show(spread(-1));
    EXPECT_EQ(value("Премия"), QStringLiteral("3000 д.е. получено"));
}

// Bought: the loss -3000 below 14000, the profit 7000 above 15000; each with its own chance.
TEST_F(SummaryFormTest, EachExtremeCarriesItsOwnProbability) {
    show(spread(1));
    const QString loss = value("Макс. убыток");
    const QString profit = value("Макс. прибыль");
    EXPECT_TRUE(loss.startsWith(QStringLiteral("-3000 д.е. при "))) << loss.toStdString();
    EXPECT_TRUE(profit.startsWith(QStringLiteral("7000 д.е. при "))) << profit.toStdString();
    const QString lossChance = toQString(percentText(probabilityBelow(14000)));
    const QString profitChance = toQString(percentText(1.0 - probabilityBelow(15000)));
    ASSERT_NE(lossChance, profitChance) << "a case that tells them apart";
    EXPECT_TRUE(loss.endsWith(QStringLiteral("(вероятность ") + lossChance + u')'))
        << loss.toStdString() << " against " << lossChance.toStdString();
    EXPECT_TRUE(profit.endsWith(QStringLiteral("(вероятность ") + profitChance + u')'))
        << profit.toStdString() << " against " << profitChance.toStdString();
}

// Now, 90 days out: delta D (N(d1) - N(d1')) contracts, not times the multiplier; vega in money
// per point of volatility, 10 x D F sqrt(T) (n(d1) - n(d1')) / 100; theta in money, the spread's
// value a calendar day later less its value now, times 10.
TEST_F(SummaryFormTest, TheGreeksAreInContractsAndMoney) {
    show(spread(1));
    const double T = years();
    const double D = std::exp(-kRate * T);
    const double v = kSigma * std::sqrt(T);
    const auto d1 = [&](double K) { return std::log(kF / K) / v + v / 2; };
    const double delta =
        D * (test::plain::normalCdf(d1(14000)) - test::plain::normalCdf(d1(15000)));
    const double vega = kMultiplier * D * kF * std::sqrt(T) *
                        (test::plain::normalPdf(d1(14000)) - test::plain::normalPdf(d1(15000))) /
                        100.0;
    const auto spreadValue = [](double t) {
        return test::plain::blackPrice(kF, 14000, kRate, t, kSigma, 1) -
               test::plain::blackPrice(kF, 15000, kRate, t, kSigma, 1);
    };
    const double theta = kMultiplier * (spreadValue(T - kYearsPerDay) - spreadValue(T));
    EXPECT_EQ(value("Дельта"), amountText(delta) + QStringLiteral(" конт."));
    EXPECT_EQ(value("Вега"), amountText(vega) + QStringLiteral(" д.е./1%"));
    EXPECT_EQ(value("Тета"), amountText(theta) + QStringLiteral(" д.е./день"));
}

// Where a leg is on a smile, delta says the rule it follows as the price moves.
TEST_F(SummaryFormTest, DeltaSaysItsStickyRuleWhereALegIsOnASmile) {
    for (const auto& [rule, word] : {std::pair{StickyRule::strike, " (липкий страйк)"},
                                     std::pair{StickyRule::moneyness, " (липкая денежность)"}}) {
        Position p = spread(1);
        p.market.expiries[0].smile = Smile::ofSvi({0.02, 0.04, -0.5, 0.0, 0.1}, years());
        p.sticky = rule;
        show(p);
        const PositionEngine engine = test::engineOf(p);
        const double delta =
            positionGreeks(engine, *engine.termsAt(engine.now()), engine.frontPrice()).delta;
        EXPECT_EQ(value("Дельта"),
                  amountText(delta) + QStringLiteral(" конт.") + QString::fromUtf8(word));
    }
}

}  // namespace
}  // namespace velmora
