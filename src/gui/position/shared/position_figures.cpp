#include "gui/position/shared/position_figures.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "position/greeks.h"
#include "position/parallel_runs.h"
#include "position/position_analysis.h"
#include "strategy/analysis_text.h"

namespace velmora {
namespace {

// Beyond this many break-evens the row says how many more there are.
constexpr std::size_t kListedBreakEvens = 6;

std::u16string twoDigits(int value) {
    return (value < 10 ? u"0" : u"") + formatInteger(value);
}

std::u16string noData() {
    return std::u16string(kNoAnalysis);
}

std::u16string breakEvenText(const std::vector<double>& breakEvens) {
    if (breakEvens.empty()) {
        return u"нет";
    }
    std::u16string text;
    const std::size_t listed = std::min(breakEvens.size(), kListedBreakEvens);
    for (std::size_t i = 0; i < listed; ++i) {
        text += (i == 0 ? u"" : u" / ") + shownAmount(breakEvens[i]);
    }
    if (listed < breakEvens.size()) {
        text += u" и ещё " + formatInteger(static_cast<std::int64_t>(breakEvens.size() - listed));
    }
    return text;
}

// The amount and where it is reached: at a price, or over a stretch of prices as the strategy
// analysis names it ("при ≤ 14000", "при 14000–15000").
std::u16string extremeText(const ProfitExtreme& extreme) {
    if (extreme.unlimited) {
        return u"неограничен";
    }
    return shownAmount(extreme.profit) + u" " + placeText(extreme);
}

std::u16string optionalProbability(const std::optional<double>& probability) {
    return probability ? probabilityText(*probability) : noData();
}

}  // namespace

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
        case LegKind::call: return u"Колл";
        case LegKind::put: return u"Пут";
        case LegKind::future: return u"Фьючерс";
    }
    return u"";
}

std::u16string shownDate(const SYSTEMTIME& date) {
    return twoDigits(date.day) + u"." + twoDigits(date.month) + u"." + formatInteger(date.year);
}

std::u16string shownDateTime(const SYSTEMTIME& moment) {
    return shownDate(moment) + u" " + twoDigits(moment.hour) + u":" + twoDigits(moment.minute);
}

std::u16string shownAmount(double value) {
    if (!std::isfinite(value)) {
        return u"—";
    }
    std::u16string text = formatFixed(value, 2);
    if (text.find(u'e') != std::u16string::npos) {
        return text;  // too long for fixed digits: the writer's compact form
    }
    while (text.back() == u'0') {
        text.pop_back();
    }
    if (text.back() == u'.') {
        text.pop_back();
    }
    return text == u"-0" ? u"0" : text;
}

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
    // The binomial model's greeks of a leg and the volatility of its entry take some milliseconds
    // of its trees: each leg is worth a worker then.
    std::vector<LegValuation> valuations(legs.size());
    std::vector<std::optional<double>> entryVolatilities(legs.size());
    const std::size_t weight =
        engine.position().model == PricingModel::binomial ? kValuesPerWorker : 1;
    forEachRun(legs.size(), legs.size() * weight, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            valuations[i] = valueLeg(engine, *terms, i, x);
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
        f.strike = leg.kind == LegKind::future ? 0.0 : leg.strike;
        f.quantity = leg.quantity;
        f.entry = engine.legs()[i].entry;
        f.ownVolatility = leg.volatility;
        f.modelValue = valued.value;
        f.entryVolatility = entryVolatilities[i];
        f.delta = valued.greeks.delta;
        f.gamma = valued.greeks.gamma;
        f.theta = valued.greeks.theta;
        f.vega = valued.greeks.vega;
        out.push_back(f);
    }
    return out;
}

std::optional<std::vector<SummaryRow>> summaryRows(const PositionEngine& engine,
                                                   const SYSTEMTIME& date) {
    const std::optional<DateTerms> terms = engine.termsAt(date);
    const std::optional<PositionAnalysis> analysis = analysePosition(engine, date);
    if (!terms || !analysis) {
        return std::nullopt;
    }
    std::vector<SummaryRow> rows;
    rows.push_back({u"Цена фьючерса", shownAmount(engine.frontPrice())});
    rows.push_back({u"Чистая премия", shownAmount(engine.premium() * engine.multiplier())});
    const PayoffAnalysis& payoff = analysis->payoff;
    if (payoff.empty) {
        rows.push_back({u"Безубыточность", noData()});
        rows.push_back({u"Макс. прибыль", noData()});
        rows.push_back({u"Макс. убыток", noData()});
    } else {
        rows.push_back({u"Безубыточность", breakEvenText(payoff.breakEvens)});
        rows.push_back({u"Макс. прибыль", extremeText(payoff.maxProfit)});
        rows.push_back({u"Макс. убыток", extremeText(payoff.maxLoss)});
    }
    rows.push_back({u"Вероятность прибыли", optionalProbability(analysis->probabilityOfProfit)});
    rows.push_back({u"Ожидаемая прибыль",
                    analysis->expectedProfit ? shownAmount(*analysis->expectedProfit) : noData()});
    const PositionGreeks greeks = positionGreeks(engine, *terms, engine.frontPrice());
    rows.push_back({u"Дельта", shownFixed(greeks.delta, 3)});
    rows.push_back({u"Гамма", shownFixed(greeks.gamma, 6)});
    rows.push_back({u"Тета", shownFixed(greeks.theta, 3)});
    rows.push_back({u"Вега", shownFixed(greeks.vega, 3)});
    return rows;
}

}  // namespace velmora
