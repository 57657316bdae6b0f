/*
 * Turns the numbers of a payoff analysis into short display lines. payoffLines puts the break-even
 * line first, then the two extremes, whose position is worded by placeText. Text goes through
 * phrase before the pieces are joined, so the plain blanks added between pieces stay the only
 * places where a line may break. The functions keep no state: the result depends on the arguments
 * and on the words say returns.
 */
#include "strategy/analysis_text.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/words.h"

namespace velmora {
namespace {

// Beyond this many break-evens the line says how many more there are: a curve that wanders
// about zero would otherwise fill the box.
constexpr std::size_t kListedBreakEvens = 4;

constexpr SourceText kAtPrice = VELMORA_TR("Analysis", "при ");

// An unlimited extreme returns early because it has neither a value nor a price to name. Otherwise
// the profit is written with the sign it carries, and the plain blank before placeText is the
// permitted line break.
std::u16string extremeLine(std::u16string_view name, const ProfitExtreme& extreme, char16_t keep) {
    std::u16string line = phrase(name, keep);
    if (extreme.unlimited) {
        return line + say(VELMORA_TR("Analysis", "неогр."));
    }
    return line + wholeText(extreme.profit) + u" " + placeText(extreme, keep);
}

}  // namespace

std::u16string phrase(std::u16string_view text, char16_t keep) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), u' ', keep);
    return out;
}

std::u16string wholeText(double value) {
    return formatFixed(value, 0);
}

std::u16string atDateHeading(const PayoffAnalysis& analysis, char16_t keep) {
    if (analysis.range == AnalysisRange::curveShort) {
        // The number is filled in before phrase runs, so blanks of the translated template around
        // %1 are joined as well.
        return phrase(fill(say(VELMORA_TR("Analysis", "Дата расчета (по кривой до %1):")),
                           {wholeText(analysis.rangeEnd)}),
                      keep);
    }
    return phrase(say(kAtDateHeading), keep);
}

std::u16string atExpiryHeading(char16_t keep) {
    return phrase(say(kAtExpiryHeading), keep);
}

std::u16string breakEvenLine(const std::vector<double>& breakEvens, char16_t keep) {
    return breakEvenLine(breakEvens, keep, say(kBreakEvenLabel));
}

std::u16string breakEvenLine(const std::vector<double>& breakEvens, char16_t keep,
                             std::u16string_view label) {
    std::u16string line = phrase(label, keep);
    if (breakEvens.empty()) {
        return line + say(VELMORA_TR("Analysis", "нет"));
    }
    const std::size_t listed = std::min(breakEvens.size(), kListedBreakEvens);
    for (std::size_t i = 0; i < listed; ++i) {
        // The slash is tied to the number before it and followed by a plain blank, so a wrapped
        // list breaks after a slash and no line starts with one.
        line += (i == 0 ? u"" : phrase(u" /", keep) + u" ") + wholeText(breakEvens[i]);
    }
    if (listed < breakEvens.size()) {
        line += u" " + phrase(say(VELMORA_TR("Analysis", "и ещё ")), keep) +
                formatInteger(static_cast<std::int64_t>(breakEvens.size() - listed));
    }
    return line;
}

std::u16string placeText(const ProfitExtreme& extreme, char16_t keep) {
    switch (extremePlace(extreme)) {
        case ExtremePlace::everywhere:
            return phrase(say(VELMORA_TR("Analysis", "при любой цене")), keep);
        case ExtremePlace::from:
            return phrase(say(VELMORA_TR("Analysis", "при ≥ ")) + wholeText(extreme.x), keep);
        case ExtremePlace::upTo:
            return phrase(say(VELMORA_TR("Analysis", "при ≤ ")) + wholeText(extreme.xEnd), keep);
        case ExtremePlace::between:
            return phrase(say(kAtPrice) + wholeText(extreme.x) + u"–" + wholeText(extreme.xEnd),
                          keep);
        // A single price leaves the switch and shares the return below. Without a default label,
        // the compiler can warn when a new ExtremePlace is not handled here.
        case ExtremePlace::at: break;
    }
    return phrase(say(kAtPrice) + wholeText(extreme.x), keep);
}

std::vector<std::u16string> payoffLines(const PayoffAnalysis& analysis, char16_t keep) {
    // Must come first: an empty analysis has no meaningful extremes to print.
    if (analysis.empty) {
        return {phrase(say(kNoAnalysis), keep)};
    }
    return {breakEvenLine(analysis.breakEvens, keep),
            extremeLine(say(VELMORA_TR("Analysis", "Макс. прибыль: ")), analysis.maxProfit, keep),
            extremeLine(say(VELMORA_TR("Analysis", "Макс. убыток: ")), analysis.maxLoss, keep)};
}

std::u16string probabilityLine(const std::optional<double>& probability, char16_t keep) {
    const std::u16string text = phrase(say(VELMORA_TR("Analysis", "Вероятность прибыли: ")), keep);
    if (!probability) {
        return text + phrase(say(kNoAnalysis), keep);
    }
    return text + phrase(probabilityText(*probability), keep);
}

std::u16string percentText(double fraction) {
    return formatFixed(fraction * 100.0, 1) + u"%";
}

std::u16string probabilityText(double probability) {
    // The test is made on the rounded text, so it agrees with what would be shown: 0.9996 gives
    // "100.0%" and becomes "> 99.9%", 0.0004 gives "0.0%" and becomes "< 0.1%", while exactly 1
    // and 0 keep their plain form. The literals must match the format of percentText; another
    // number of decimals there would silently disable both cases.
    const std::u16string percent = percentText(probability);
    if (percent == u"100.0%" && probability != 1.0) {
        return u"> 99.9%";
    }
    if (percent == u"0.0%" && probability != 0.0) {
        return u"< 0.1%";
    }
    return percent;
}

}  // namespace velmora
