#include "wizard/summary.h"

#include <algorithm>

#include "platform/text.h"
#include "strategy/analysis_text.h"

namespace velmora {
namespace {

void appendLine(std::u16string& text, std::u16string_view line) {
    if (!text.empty()) {
        text += u"\r\n";
    }
    text += line;
}

void appendPayoff(std::u16string& text, std::u16string_view heading, const PayoffAnalysis& a) {
    appendLine(text, heading);
    for (const std::u16string& line : payoffLines(a)) {
        appendLine(text, line);
    }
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
                             formatFixed(leg.strike, 0) + u": " +
                             (iv ? percentText(*iv) : std::u16string(u"нет решения")));
    }
}

}  // namespace

std::u16string volatilityTip(const std::optional<double>& volatility) {
    return volatility ? u"IV " + percentText(*volatility) : std::u16string(u"IV: нет решения");
}

std::u16string summaryText(const StrategyAnalysis& analysis, const Combination& combination) {
    std::u16string text;
    appendPayoff(text, atDateHeading(analysis.atDate), analysis.atDate);
    appendPayoff(text, kAtExpiryHeading, analysis.atExpiry);
    appendLine(text, probabilityLine(analysis.probabilityOfProfit));
    appendVolatilities(text, combination);
    return text;
}

std::u16string summaryText(const Combination& combination) {
    return summaryText(analyseStrategy(combination), combination);
}

}  // namespace velmora
