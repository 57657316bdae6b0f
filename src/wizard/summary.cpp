#include "wizard/summary.h"

#include <algorithm>

#include "platform/text.h"

namespace velmora {
namespace {

constexpr std::u16string_view kNoData = u"нет данных";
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

std::u16string extremeLine(std::u16string_view name, const ProfitExtreme& extreme) {
    std::u16string line(name);
    if (extreme.unlimited) {
        return line + u"неогр.";
    }
    return line + whole(extreme.profit) + u" при " + whole(extreme.x);
}

void appendLine(std::u16string& text, std::u16string_view line) {
    if (!text.empty()) {
        text += u"\r\n";
    }
    text += line;
}

void appendPayoff(std::u16string& text, std::u16string_view heading, const PayoffAnalysis& a) {
    appendLine(text, heading);
    if (a.empty) {
        appendLine(text, kNoData);
        return;
    }
    appendLine(text, breakEvenLine(a.breakEvens));
    appendLine(text, extremeLine(u"Макс. прибыль: ", a.maxProfit));
    appendLine(text, extremeLine(u"Макс. убыток: ", a.maxLoss));
}

// "IV +1C 14000: 30.0%" for each leg the leg editor shows, at its stored price.
void appendVolatilities(std::u16string& text, const Combination& combination) {
    LegLabels labels;
    combination.legLabels(labels);
    const std::int32_t shown = std::min<std::int32_t>(combination.legCount(), 4);
    for (std::int32_t i = 1; i <= shown; ++i) {
        const Leg& leg = *combination.legAt(i);
        const std::optional<double> iv = legImpliedVolatility(leg);
        appendLine(text, u"IV " + labels[static_cast<std::size_t>(i - 1)] + u" " +
                             whole(leg.strike) + u": " +
                             (iv ? percentText(*iv) : std::u16string(u"нет решения")));
    }
}

}  // namespace

std::u16string percentText(double fraction) {
    return formatFixed(fraction * 100.0, 1) + u"%";
}

std::u16string volatilityTip(const std::optional<double>& volatility) {
    return volatility ? u"IV " + percentText(*volatility) : std::u16string(u"IV: нет решения");
}

std::u16string summaryText(const StrategyAnalysis& analysis, const Combination& combination) {
    std::u16string text;
    appendPayoff(text, u"Дата расчета (по графику):", analysis.atDate);
    appendPayoff(text, u"Дата истечения:", analysis.atExpiry);
    const std::optional<double>& pop = analysis.probabilityOfProfit;
    appendLine(text,
               u"Вероятность прибыли: " + (pop ? percentText(*pop) : std::u16string(kNoData)));
    appendVolatilities(text, combination);
    return text;
}

std::u16string summaryText(const Combination& combination) {
    return summaryText(analyseStrategy(combination), combination);
}

}  // namespace velmora
