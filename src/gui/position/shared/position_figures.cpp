/*
 * Turns the engine's numbers into the texts and rows that show a position. The small formatters
 * come first: figureText picks decimals by size, shownAmount trims zeros and shownFixed keeps
 * them, and each gives a dash for a number that is not finite. On top of them legFigures values
 * the legs one by one at a date, leaving its numbers unformatted, while summaryRows analyses the
 * whole position and returns finished label and text pairs. Both need the engine's terms for the
 * date and return nothing when there are none.
 */
#include "gui/position/shared/position_figures.h"

#include <algorithm>
#include <cmath>

#include "platform/language.h"
#include "platform/text.h"
#include "platform/words.h"
#include "position/greeks.h"
#include "position/parallel_runs.h"
#include "position/position_analysis.h"
#include "position/units.h"
#include "strategy/analysis_text.h"

namespace velmora {
namespace {

// Beyond this many break-evens the row says how many more there are.
constexpr std::size_t kListedBreakEvens = 6;

// A figure and its unit, "-40.6 д.е./день"; a figure that is no number stands alone.
std::u16string withUnit(const std::u16string& figure, std::u16string_view unit) {
    // Depends on the formatters using this very dash for a missing number; another sign there
    // would get a unit after it.
    if (figure == u"—") {
        return figure;
    }
    return figure + u" " + std::u16string(unit);
}

std::u16string twoDigits(int value) {
    return (value < 10 ? u"0" : u"") + formatInteger(value);
}

std::u16string noData() {
    return say(kNoAnalysis);
}

}  // namespace

// Fewer decimals the larger the figure: 14450 has none, 40.6 one, 2.35 two, 0.125 three, and
// anything below 0.01 gets six. The choice is made on the size without its sign, so a loss and a
// profit of equal size have equal precision.
std::u16string figureText(double value) {
    if (!std::isfinite(value)) {
        return u"—";
    }
    const double size = std::abs(value);
    const int decimals = size >= 1000.0 ? 0
                         : size >= 10.0 ? 1
                         : size >= 1.0  ? 2
                         : size >= 0.01 ? 3
                                        : 6;
    std::u16string text = formatFixed(value, decimals);
    // Tests the written text, not the value, since only after rounding is it known whether a digit
    // other than zero is left. 0.0000001 is not zero, yet its six decimals are.
    if (std::all_of(text.begin(), text.end(),
                    [](char16_t c) { return c == u'-' || c == u'0' || c == u'.'; })) {
        return u"0";  // "0.000000" and "-0.0" read "0"
    }
    return text;
}

std::u16string breakEvensText(const std::vector<double>& breakEvens) {
    if (breakEvens.empty()) {
        return say(VELMORA_TR("PositionWindow", "нет"));
    }
    std::u16string text;
    // With 8 break-evens the first 6 are written out and the rest become " и ещё 2"; with exactly
    // 6 nothing is added.
    const std::size_t listed = std::min(breakEvens.size(), kListedBreakEvens);
    for (std::size_t i = 0; i < listed; ++i) {
        text += (i == 0 ? u"" : u" / ") + wholeText(breakEvens[i]);
    }
    if (listed < breakEvens.size()) {
        text += say(VELMORA_TR("PositionWindow", " и ещё ")) +
                formatInteger(static_cast<std::int64_t>(breakEvens.size() - listed));
    }
    return text;
}

namespace {

// Empty for a place within the shown prices, so the caller can append the result without a test.
std::u16string edgeWords(const ProfitExtreme& extreme, const ShownPrices& shown) {
    switch (placeBeyond(extreme, shown.low, shown.high)) {
        case PlaceBeyond::below: return say(VELMORA_TR("PositionWindow", " (левее графика)"));
        case PlaceBeyond::above: return say(VELMORA_TR("PositionWindow", " (правее графика)"));
        case PlaceBeyond::none: break;
    }
    return {};
}

}  // namespace

std::u16string extremeText(const ProfitExtreme& extreme, const std::optional<double>& probability,
                           std::u16string_view unlimited, const std::optional<ShownPrices>& shown) {
    // An unlimited profit or loss has no amount or place to name, so the caller's word stands
    // alone and the probability and chart range are ignored.
    if (extreme.unlimited) {
        return std::u16string(unlimited);
    }
    std::u16string text =
        withUnit(figureText(extreme.profit), say(kMoneyUnit)) + u" " + placeText(extreme);
    // Without a chart range nothing is said about the chart's edges; summaryRows passes none.
    if (shown) {
        text += edgeWords(extreme, *shown);
    }
    if (probability) {
        text += say(VELMORA_TR("PositionWindow", " (вероятность ")) +
                probabilityText(*probability) + u")";
    }
    return text;
}

std::u16string probabilityFigure(const std::optional<double>& probability,
                                 std::u16string_view none) {
    return probability ? probabilityText(*probability) : std::u16string(none);
}

// Positive money is paid and negative is received. The amount is written without its sign because
// the word after it tells the direction: -250 reads as 250.0 with its unit and " получено".
std::u16string premiumText(double money) {
    const std::u16string amount = withUnit(figureText(std::abs(money)), say(kMoneyUnit));
    // Compares the rounded text, so an amount too small to show gets no direction, just as an
    // exact zero does.
    if (figureText(std::abs(money)) == u"0") {
        return amount;
    }
    return amount + (money > 0.0 ? say(VELMORA_TR("PositionWindow", " уплачено"))
                                 : say(VELMORA_TR("PositionWindow", " получено")));
}

std::u16string premiumFigure(const PositionEngine& engine) {
    // The engine's premium is scaled by the multiplier here, so premiumText expects money and not
    // a price.
    const double money = engine.premium() * engine.multiplier();
    // Margined options pay no premium up front, so the figure is given as the size of the entry,
    // with "в покупку" or "в продажу" in place of paid or received.
    if (engine.style() != OptionStyle::margined) {
        return premiumText(money);
    }
    std::u16string text =
        fill(say(VELMORA_TR("PositionWindow", "не уплачивается (маржируемые), вход %1")),
             {withUnit(figureText(std::abs(money)), say(kMoneyUnit))});
    if (figureText(std::abs(money)) != u"0") {
        text += money > 0.0 ? say(VELMORA_TR("PositionWindow", " в покупку"))
                            : say(VELMORA_TR("PositionWindow", " в продажу"));
    }
    return text;
}

// These words do not go through say, so they stay the same in every language; legKindTitle gives
// the translated names.
std::u16string legKindName(LegKind kind) {
    switch (kind) {
        case LegKind::call: return u"call";
        case LegKind::put: return u"put";
        case LegKind::future: return u"future";
    }
    return u"";
}

std::u16string legKindTitle(LegKind kind) {
    switch (kind) {
        case LegKind::call: return say(VELMORA_TR("PositionWindow", "Колл"));
        case LegKind::put: return say(VELMORA_TR("PositionWindow", "Пут"));
        case LegKind::future: return say(VELMORA_TR("PositionWindow", "Фьючерс"));
    }
    return u"";
}

std::u16string shownDate(const SYSTEMTIME& date) {
    // An English run shows the day as ISO writes it.
    if (language() == Language::english) {
        return formatInteger(date.year) + u"-" + twoDigits(date.month) + u"-" + twoDigits(date.day);
    }
    return twoDigits(date.day) + u"." + twoDigits(date.month) + u"." + formatInteger(date.year);
}

std::u16string shownDateTime(const SYSTEMTIME& moment) {
    return shownDate(moment) + u" " + twoDigits(moment.hour) + u":" + twoDigits(moment.minute);
}

// At most two decimals, with no idle zeros: 14450 reads "14450", 7.5 reads "7.5" and 4.25 stays
// whole.
std::u16string shownAmount(double value) {
    if (!std::isfinite(value)) {
        return u"—";
    }
    std::u16string text = formatFixed(value, 2);
    if (text.find(u'e') != std::u16string::npos) {
        return text;  // too long for fixed digits: the writer's compact form
    }
    // The decimal point stops the loop, so zeros of the whole part survive: "100.00" becomes
    // "100." and then "100". This holds only because the exponent form has already returned above.
    while (text.back() == u'0') {
        text.pop_back();
    }
    if (text.back() == u'.') {
        text.pop_back();
    }
    // A small negative such as -0.001 rounds to "-0.00" and is trimmed to "-0"; its sign is
    // dropped.
    return text == u"-0" ? u"0" : text;
}

std::u16string shownPercent(double fraction) {
    return shownAmount(fraction * 100.0) + u"%";
}

// Unlike shownAmount it keeps trailing zeros, so a figure has the same number of decimals whatever
// its value.
std::u16string shownFixed(double value, int decimals) {
    return std::isfinite(value) ? formatFixed(value, decimals) : std::u16string(u"—");
}

std::optional<std::vector<LegFigures>> legFigures(const PositionEngine& engine,
                                                  const SYSTEMTIME& date) {
    const std::optional<DateTerms> terms = engine.termsAt(date);
    if (!terms) {
        return std::nullopt;
    }
    const std::vector<PositionLeg>& legs = engine.position().legs;
    const double x = engine.frontPrice();
    // The curves the greeks take besides the legs' own are made once for all legs (the legs show
    // no rho); the volatility of a binomial leg's entry takes some milliseconds of the model's
    // trees: each leg is worth a worker then.
    const GreekTerms greeks = greekTerms(engine, *terms, WithRho::no);
    // Both vectors get their full size before the work starts: each run writes only the elements
    // of its own range, so the runs need no lock between them. The loop that builds the result
    // reads them, so all runs must be over by then.
    std::vector<LegValuation> valuations(legs.size());
    std::vector<std::optional<double>> entryVolatilities(legs.size());
    const std::size_t weight =
        engine.position().model == PricingModel::binomial ? kValuesPerWorker : 1;
    // The second argument is the amount of work, not the number of legs: four binomial legs count
    // as 4 * kValuesPerWorker, four legs under another model as just 4.
    forEachRun(legs.size(), legs.size() * weight, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            valuations[i] = valueLeg(engine, *terms, greeks, i, x);
            entryVolatilities[i] = entryImpliedVolatility(engine, i);
        }
    });
    std::vector<LegFigures> out;
    out.reserve(legs.size());
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const PositionLeg& leg = legs[i];
        const LegValuation& valued = valuations[i];
        LegFigures f;
        f.kind = leg.kind;
        f.expiry = leg.expiry;
        // A future has no strike, so whatever its leg holds there is replaced by 0.
        f.strike = leg.kind == LegKind::future ? 0.0 : leg.strike;
        f.quantity = leg.quantity;
        // The entry comes from the resolved leg, not the position's own; engine.legs() must run in
        // the same order as the position's legs.
        f.entry = engine.legs()[i].entry;
        // Kept as it is, set or not, beside the volatility filled in below, so a reader can tell a
        // leg's own value from one taken from its expiry.
        f.ownVolatility = leg.volatility;
        if (leg.kind != LegKind::future) {
            const Market& market = engine.position().market;
            f.volatility =
                leg.volatility.value_or(market.expiries[engine.legs()[i].expiry].volatility);
        }
        f.modelValue = valued.value;
        f.profit = valued.profit;
        f.entryVolatility = entryVolatilities[i];
        f.delta = valued.share.delta;
        f.gamma = valued.share.gamma;
        f.theta = valued.share.theta;
        f.vega = valued.share.vega;
        out.push_back(f);
    }
    return out;
}

std::optional<std::vector<SummaryRow>> summaryRows(const PositionEngine& engine,
                                                   const SYSTEMTIME& date) {
    const std::optional<DateTerms> terms = engine.termsAt(date);
    const std::optional<PositionAnalysis> analysis = analysePosition(engine, date);
    // The terms serve the greeks and the analysis the payoff rows; if either is missing there are
    // no rows at all, not a shorter list.
    if (!terms || !analysis) {
        return std::nullopt;
    }
    std::vector<SummaryRow> rows;
    rows.push_back(
        {say(VELMORA_TR("PositionWindow", "Цена фьючерса")), shownAmount(engine.frontPrice())});
    rows.push_back({say(VELMORA_TR("PositionWindow", "Премия")), premiumFigure(engine)});
    const PayoffAnalysis& payoff = analysis->payoff;
    // An empty payoff still fills its three rows, with the no-analysis text, so the list keeps its
    // length and order.
    if (payoff.empty) {
        rows.push_back({say(VELMORA_TR("PositionWindow", "Безубыточность")), noData()});
        rows.push_back({say(VELMORA_TR("PositionWindow", "Макс. прибыль")), noData()});
        rows.push_back({say(VELMORA_TR("PositionWindow", "Макс. убыток")), noData()});
    } else {
        rows.push_back({say(VELMORA_TR("PositionWindow", "Безубыточность")),
                        breakEvensText(payoff.breakEvens)});
        rows.push_back(
            {say(VELMORA_TR("PositionWindow", "Макс. прибыль")),
             extremeText(payoff.maxProfit, analysis->maxProfitProbability, say(kUnlimitedProfit))});
        rows.push_back(
            {say(VELMORA_TR("PositionWindow", "Макс. убыток")),
             extremeText(payoff.maxLoss, analysis->maxLossProbability, say(kUnlimitedLoss))});
    }
    rows.push_back({say(VELMORA_TR("PositionWindow", "Вероятность прибыли")),
                    probabilityFigure(analysis->probabilityOfProfit, say(kNoAnalysis))});
    rows.push_back({say(VELMORA_TR("PositionWindow", "Ожидаемая прибыль")),
                    analysis->expectedProfit
                        ? withUnit(figureText(*analysis->expectedProfit), say(kMoneyUnit))
                        : noData()});
    // Taken at the front futures price, the one the first row shows. No row shows rho, so it is
    // not asked for.
    const PositionGreeks greeks = positionGreeks(engine, *terms, engine.frontPrice(), WithRho::no);
    // Where a leg is on a smile, the rule the greeks follow as the price moves.
    const std::u16string rule = greeks.sticky ? u" (" + stickyRuleText(*greeks.sticky) + u")" : u"";
    rows.push_back({say(VELMORA_TR("PositionWindow", "Дельта")),
                    withUnit(shownFixed(greeks.delta, 3), say(kDeltaUnit)) + rule});
    // Six decimals where the other greeks have three, because gamma is usually far smaller:
    // 0.00042 would read 0.000 with three.
    rows.push_back({say(VELMORA_TR("PositionWindow", "Гамма")),
                    withUnit(shownFixed(greeks.gamma, 6), say(kGammaUnit))});
    rows.push_back({say(VELMORA_TR("PositionWindow", "Тета")),
                    withUnit(shownFixed(greeks.theta, 3), say(kThetaUnit))});
    rows.push_back({say(VELMORA_TR("PositionWindow", "Вега")),
                    withUnit(shownFixed(greeks.vega, 3), say(kVegaUnit))});
    return rows;
}

}  // namespace velmora
