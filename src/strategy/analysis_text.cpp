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

std::u16string extremeLine(std::u16string_view name, const ProfitExtreme& extreme) {
    std::u16string line(name);
    if (extreme.unlimited) {
        return line + u"неогр.";
    }
    return line + whole(extreme.profit) + u" при " + whole(extreme.x);
}

}  // namespace

std::vector<std::u16string> payoffLines(const PayoffAnalysis& analysis) {
    if (analysis.empty) {
        return {std::u16string(kNoAnalysis)};
    }
    return {breakEvenLine(analysis.breakEvens), extremeLine(u"Макс. прибыль: ", analysis.maxProfit),
            extremeLine(u"Макс. убыток: ", analysis.maxLoss)};
}

std::u16string probabilityLine(const std::optional<double>& probability) {
    return u"Вероятность прибыли: " +
           (probability ? percentText(*probability) : std::u16string(kNoAnalysis));
}

std::u16string percentText(double fraction) {
    return formatFixed(fraction * 100.0, 1) + u"%";
}

}  // namespace velmora
