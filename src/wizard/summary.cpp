#include "wizard/summary.h"

#include <algorithm>

#include "inputs/input_messages.h"
#include "platform/language.h"
#include "platform/text.h"
#include "platform/words.h"
#include "strategy/analysis_text.h"
#include "wizard/wizard_state.h"

namespace velmora {
namespace {

constexpr char16_t kKeep = kNoBreakSpace;

// The indent of a line under its heading.
constexpr std::u16string_view kIndent = u"\u00A0\u00A0";

void appendLine(std::u16string& text, std::u16string_view line) {
    if (!text.empty()) {
        text += u"\r\n";
    }
    text += line;
}

void appendIndented(std::u16string& text, std::u16string_view line) {
    appendLine(text, std::u16string(kIndent) + std::u16string(line));
}

// "Прибыль до 566 при 19000", "Прибыль: неогр.", "Прибыль: нет".
std::u16string profitLine(const ProfitExtreme& highest) {
    if (highest.unlimited) {
        return phrase(say(VELMORA_TR("Summary", "Прибыль: неогр.")), kKeep);
    }
    if (!(highest.profit > 0.0)) {
        return phrase(say(VELMORA_TR("Summary", "Прибыль: нет")), kKeep);
    }
    return phrase(say(VELMORA_TR("Summary", "Прибыль до ")), kKeep) + wholeText(highest.profit) +
           u" " + placeText(highest, kKeep);
}

// "Убыток до 427 при ≤ 14000": the amount that can be lost.
std::u16string lossLine(const ProfitExtreme& lowest) {
    if (lowest.unlimited) {
        return phrase(say(VELMORA_TR("Summary", "Убыток: неогр.")), kKeep);
    }
    if (!(lowest.profit < 0.0)) {
        return phrase(say(VELMORA_TR("Summary", "Убыток: нет")), kKeep);
    }
    return phrase(say(VELMORA_TR("Summary", "Убыток до ")), kKeep) + wholeText(-lowest.profit) +
           u" " + placeText(lowest, kKeep);
}

// A group after a blank line: its heading, then its lines indented.
void appendPayoff(std::u16string& text, std::u16string_view heading, const PayoffAnalysis& a) {
    appendLine(text, u"");
    appendLine(text, heading);
    if (a.empty) {
        appendIndented(text, phrase(say(kNoAnalysis), kKeep));
        return;
    }
    appendIndented(text,
                   breakEvenLine(a.breakEvens, kKeep, say(VELMORA_TR("Summary", "Безубыт.: "))));
    appendIndented(text, profitLine(a.maxProfit));
    appendIndented(text, lossLine(a.maxLoss));
}

std::u16string twoDigits(int value) {
    return {static_cast<char16_t>(u'0' + value / 10 % 10),
            static_cast<char16_t>(u'0' + value % 10)};
}

// The heading of the analysis at the calculation date: "На 13.05.2006 (по сетке):", with the
// time when it is not midnight, "(по кривой до 1480):" for a curve that ends before the grid.
std::u16string atDateHeading(const SYSTEMTIME& date, const PayoffAnalysis& analysis) {
    // An English run writes the date as ISO does, as the rest of its window.
    const std::u16string day =
        language() == Language::english
            ? formatInteger(date.year) + u"-" + twoDigits(date.month) + u"-" + twoDigits(date.day)
            : twoDigits(date.day) + u"." + twoDigits(date.month) + u"." + formatInteger(date.year);
    std::u16string line = phrase(say(VELMORA_TR("Summary", "На ")), kKeep) + day;
    if (date.hour != 0 || date.minute != 0) {
        line += kKeep + twoDigits(date.hour) + u":" + twoDigits(date.minute);
    }
    if (analysis.range == AnalysisRange::curveShort) {
        return line + u" " +
               phrase(fill(say(VELMORA_TR("Summary", "(по кривой до %1):")),
                           {wholeText(analysis.rangeEnd)}),
                      kKeep);
    }
    return line + kKeep + phrase(say(VELMORA_TR("Summary", "(по сетке):")), kKeep);
}

// "IV: 0.350 / 0.300" for the legs the leg editor shows, at their stored prices, when one of
// them was typed; nothing when every price is the model's (its volatility is the input's).
void appendVolatilities(std::u16string& text, const Combination& combination) {
    const std::int32_t shown = std::min<std::int32_t>(combination.legCount(), 4);
    bool typed = false;
    for (std::int32_t i = 1; i <= shown; ++i) {
        typed = typed || combination.isPriceEdited(i) != 0;
    }
    if (!typed) {
        return;
    }
    std::u16string line = u"IV:";
    for (std::int32_t i = 1; i <= shown; ++i) {
        const std::optional<double> iv = legImpliedVolatility(*combination.legAt(i));
        line += (i == 1 ? std::u16string(1, kKeep) : phrase(u" /", kKeep) + u" ") +
                (iv ? formatFixed(*iv, 3) : say(VELMORA_TR("Summary", "нет")));
    }
    appendLine(text, line);
}

}  // namespace

std::u16string volatilityTip(const std::optional<double>& volatility, NoVolatility why) {
    if (volatility) {
        return say(VELMORA_TR("Summary", "Подразумеваемая волатильность: ")) +
               formatFixed(*volatility, 3);
    }
    switch (why) {
        case NoVolatility::belowIntrinsicValue:
            return say(VELMORA_TR("Summary", "нет решения: цена ниже внутренней стоимости"));
        case NoVolatility::aboveBound:
            return say(VELMORA_TR("Summary", "нет решения: цена выше предела"));
        case NoVolatility::noTimeLeft: return say(VELMORA_TR("Summary", "нет решения: срок истёк"));
        case NoVolatility::solved:
        case NoVolatility::badInput: break;
    }
    return say(VELMORA_TR("Summary", "нет решения"));
}

std::u16string summaryText(const StrategyAnalysis& analysis, const Combination& combination,
                           std::u16string_view name) {
    std::u16string text(name);
    appendVolatilities(text, combination);
    appendPayoff(text, atDateHeading(combination.calcDate, analysis.atDate), analysis.atDate);
    appendPayoff(text, atExpiryHeading(kKeep), analysis.atExpiry);
    appendIndented(text, probabilityLine(analysis.probabilityOfProfit, kKeep));
    return text;
}

SummaryBox summaryBox(const Combination& combination) {
    if (!isAnalysable(calcParams())) {
        return {say(kBadParametersText), say(kErrorCaption)};
    }
    return {summaryText(analyseStrategy(combination), combination, comboCaption()),
            say(kSummaryCaption)};
}

}  // namespace velmora
