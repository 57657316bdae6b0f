#include "strategy/analysis_text.h"

#include <algorithm>

#include "platform/text.h"

namespace velmora {
namespace {

// Beyond this many break-evens the line says how many more there are: a curve that wanders
// about zero would otherwise fill the box.
constexpr std::size_t kListedBreakEvens = 4;

std::u16string whole(double value) {
    return formatFixed(value, 0);
}

std::u16string breakEvenLine(const std::vector<double>& breakEvens) {
    std::u16string line = u"Безубыточность: ";
    if (breakEvens.empty()) {
        return line + u"нет";
    }
    const std::size_t listed = std::min(breakEvens.size(), kListedBreakEvens);
    for (std::size_t i = 0; i < listed; ++i) {
        line += (i == 0 ? u"" : u" / ") + whole(breakEvens[i]);
    }
    if (listed < breakEvens.size()) {
        line += u" и ещё " + formatInteger(static_cast<std::int64_t>(breakEvens.size() - listed));
    }
    return line;
}

// Where an extreme is reached: one price, or the stretch of prices it holds over.
std::u16string placeText(const ProfitExtreme& extreme) {
    if (extreme.endless) {
        return extreme.x > 0.0 ? u"при цене от " + whole(extreme.x) : u"при любой цене";
    }
    if (!(extreme.xEnd > extreme.x)) {
        return u"при " + whole(extreme.x);
    }
    if (extreme.x == 0.0) {
        return u"при цене ≤ " + whole(extreme.xEnd);
    }
    return u"при цене от " + whole(extreme.x) + u" до " + whole(extreme.xEnd);
}

std::u16string extremeLine(std::u16string_view name, const ProfitExtreme& extreme) {
    std::u16string line(name);
    if (extreme.unlimited) {
        return line + u"неогр.";
    }
    return line + whole(extreme.profit) + u" " + placeText(extreme);
}

}  // namespace

std::u16string atDateHeading(const PayoffAnalysis& analysis) {
    if (analysis.range == AnalysisRange::curveShort) {
        return u"Дата расчета (по кривой до " + whole(analysis.rangeEnd) + u"):";
    }
    return std::u16string(kAtDateHeading);
}

std::vector<std::u16string> payoffLines(const PayoffAnalysis& analysis) {
    if (analysis.empty) {
        return {std::u16string(kNoAnalysis)};
    }
    return {breakEvenLine(analysis.breakEvens), extremeLine(u"Макс. прибыль: ", analysis.maxProfit),
            extremeLine(u"Макс. убыток: ", analysis.maxLoss)};
}

std::u16string probabilityLine(const std::optional<double>& probability) {
    std::u16string text = u"Вероятность прибыли: ";
    if (!probability) {
        return text + std::u16string(kNoAnalysis);
    }
    const std::u16string percent = percentText(*probability);
    // A probability that is not certain is never shown as certain, nor a possible one as none.
    if (percent == u"100.0%" && *probability != 1.0) {
        return text + u"> 99.9%";
    }
    if (percent == u"0.0%" && *probability != 0.0) {
        return text + u"< 0.1%";
    }
    return text + percent;
}

std::u16string percentText(double fraction) {
    return formatFixed(fraction * 100.0, 1) + u"%";
}

}  // namespace velmora
