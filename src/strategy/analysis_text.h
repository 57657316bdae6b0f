#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/words.h"
#include "strategy/analysis.h"

namespace velmora {

// The words of a strategy's analysis, as the payoff chart page's summary box and the command line
// show it: prices and profits without decimals (as the tap readout writes them), a percentage
// with one decimal, and nothing that is not a number.
//
// A line is a few phrases: a name with its value ("Макс. прибыль: 1578"), where it is reached
// ("при ≥ 15000"), one break-even of a list. Within a phrase the words are joined by `keep`,
// between phrases by a plain blank: the summary box passes a no-break space, so that a line too
// long for the box is broken before "при" or between two break-evens, never inside a value; the
// command line passes a blank.

inline constexpr SourceText kAtDateHeading = VELMORA_TR("Analysis", "Дата расчета (по сетке):");
inline constexpr SourceText kAtExpiryHeading = VELMORA_TR("Analysis", "Дата истечения:");
inline constexpr SourceText kNoAnalysis = VELMORA_TR("Analysis", "нет данных");
inline constexpr char16_t kNoBreakSpace = u'\u00A0';

// The heading of the date analysis: kAtDateHeading, or for a curve that ends before the grid
// "Дата расчета (по кривой до 1505):".
std::u16string atDateHeading(const PayoffAnalysis& analysis, char16_t keep = u' ');
// kAtExpiryHeading.
std::u16string atExpiryHeading(char16_t keep = u' ');

// "Безубыточность: 13063 / 14937", "… нет", "… 1 / 2 / 3 / 4 и ещё 2"; `label` ends with a
// blank (kBreakEvenLabel's words in the run's language unless given).
inline constexpr SourceText kBreakEvenLabel = VELMORA_TR("Analysis", "Безубыточность: ");
std::u16string breakEvenLine(const std::vector<double>& breakEvens, char16_t keep = u' ');
std::u16string breakEvenLine(const std::vector<double>& breakEvens, char16_t keep,
                             std::u16string_view label);

// Where an extreme is reached (extremePlace): "при 14000" at one price; over a stretch "при ≤
// 14000" (from the start of the prices analysed), "при ≥ 15000" (to their end), "при
// 14000–15000", or "при любой цене" (all of them: on a curve, every point of the grid).
std::u16string placeText(const ProfitExtreme& extreme, char16_t keep = u' ');

// "Безубыточность: …", "Макс. прибыль: 1578 при 14000", "Макс. убыток: неогр."; the single line
// "нет данных" for an empty analysis.
std::vector<std::u16string> payoffLines(const PayoffAnalysis& analysis, char16_t keep = u' ');

// "Вероятность прибыли: 41.3%", "> 99.9%" or "< 0.1%" for a probability that is not 1 or 0 but
// rounds to it, or "… нет данных".
std::u16string probabilityLine(const std::optional<double>& probability, char16_t keep = u' ');

// "31.4%": a fraction as a percentage with one decimal.
std::u16string percentText(double fraction);

// A probability as a percentage with one decimal, "> 99.9%" or "< 0.1%" for one that is not 1 or
// 0 but rounds to it: what is not certain is never shown as certain, nor a possible one as none.
std::u16string probabilityText(double probability);

// A price or a profit as the analysis writes it: no decimals.
std::u16string wholeText(double value);

// `text` with each of its blanks made `keep`: one phrase.
std::u16string phrase(std::u16string_view text, char16_t keep);

}  // namespace velmora
