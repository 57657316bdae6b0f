#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_time.h"
#include "platform/words.h"
#include "position/engine.h"
#include "position/position.h"
#include "strategy/piecewise_profit.h"

namespace velmora {

// One leg of a position with what the model makes of it at a valuation date, at the market's
// futures prices, as the legs table shows them beside the leg: its value per unit against its
// own futures price, and its share of the position's greeks in their units (PositionGreeks).
struct LegFigures {
    LegKind kind = LegKind::call;
    SYSTEMTIME expiry{};
    double strike = 0.0;                    // 0 for a future
    std::int32_t quantity = 0;              // signed
    double entry = 0.0;                     // the leg's own, or the model's value now
    std::optional<double> ownVolatility;    // none: the leg takes its expiry's
    double volatility = 0.0;                // its own or its expiry's (0 for a future)
    double modelValue = 0.0;                // the option's value, a future's price
    double profit = 0.0;                    // quantity * (modelValue - entry), in money
    std::optional<double> entryVolatility;  // implied by the entry; none for a future or none found
    double delta = 0.0;                     // contracts of the front future
    double gamma =
        0.0;  // contracts per point; NaN where the model has none (at the money, no time)
    double theta = 0.0;  // money per calendar day
    double vega = 0.0;   // money per percentage point of volatility
};

// Every leg in leg order at date `date` and the front futures price of the market; none when
// the date is not a valuation date of the engine (from now to the last leg's expiry).
std::optional<std::vector<LegFigures>> legFigures(const PositionEngine& engine,
                                                  const SYSTEMTIME& date);

// The values of the analysis as the window's summary and the printout both write them, so that
// a figure reads the same on the screen and on paper.
// A profit, a premium or a greek with as many decimals as its size needs: "14405", "-786",
// "55.7", "-4.13", "0.000164"; "0" for a value that rounds to zero; "—" for one that is not a
// number.
std::u16string figureText(double value);
// The break-evens as the analysis writes prices, whole: "13143 / 15180", "нет", or the first
// six and "и ещё 2".
std::u16string breakEvensText(const std::vector<double>& breakEvens);
// What an extreme says when it has no bound: the maximum profit ("прибыль", feminine) and the
// maximum loss ("убыток", masculine) each in its own gender.
inline constexpr SourceText kUnlimitedProfit = VELMORA_TR("PositionWindow", "не ограничена");
inline constexpr SourceText kUnlimitedLoss = VELMORA_TR("PositionWindow", "не ограничен");
// The amount and where it is reached, as the analysis names the place ("1579 при 15500", "-523
// при ≤ 5850"), and the probability of reaching it when there is one ("… (вероятность 12.3%)");
// `unlimited` when it has no bound. Given the prices a chart shows, an extreme reached only beyond
// them says so ("(левее графика)", "(правее графика)"): the curve shows no more of it than its
// approach at the edge.
struct ShownPrices {
    double low = 0.0;
    double high = 0.0;
};
std::u16string extremeText(const ProfitExtreme& extreme, const std::optional<double>& probability,
                           std::u16string_view unlimited,
                           const std::optional<ShownPrices>& shown = std::nullopt);
// A probability as the analysis writes it ("41.3%", "> 99.9%", "< 0.1%"), `none` without one.
std::u16string probabilityFigure(const std::optional<double>& probability,
                                 std::u16string_view none);
// The net premium in money: "450.0 уплачено", "79.3 получено", "0".
std::u16string premiumText(double money);
// The position's premium line: premiumText of the net premium in money where premiums are paid
// at the trade; for margined options, where none changes hands and the entries are only the
// prices the profit is counted from, "не уплачивается (маржируемые), вход 450 в покупку" ("в
// продажу" for a net premium below 0, no side for 0).
std::u16string premiumFigure(const PositionEngine& engine);

// One line of a position's summary: what it is and its value as shown.
struct SummaryRow {
    std::u16string label;
    std::u16string value;
};

// The analysis of the position at `date` as label and value, in the summary's texts above: the
// futures price, the premium paid or received, break-evens, the maximum profit and loss with
// where each is reached, the probability of profit, the expected profit, and the position's
// delta, gamma, theta and vega at the front futures price. A value the analysis does not give
// reads "нет данных"; none when the date is not a valuation date.
std::optional<std::vector<SummaryRow>> summaryRows(const PositionEngine& engine,
                                                   const SYSTEMTIME& date);

// Texts of the printed position, '.' as the decimal point whatever the locale.
// "call", "put", "future" (as the position file names them) and "Колл", "Пут", "Фьючерс".
std::u16string legKindName(LegKind kind);
std::u16string legKindTitle(LegKind kind);
// "12.03.2025", and with the time of day "20.01.2025 10:00".
std::u16string shownDate(const SYSTEMTIME& date);
std::u16string shownDateTime(const SYSTEMTIME& moment);
// A price or an amount of money with at most two decimals, trailing zeros dropped: "14300",
// "785.5", "-12.25"; "—" for a value that is not a number.
std::u16string shownAmount(double value);
// A fraction as a percentage with at most two decimals, trailing zeros dropped: "7%", "27.5%".
std::u16string shownPercent(double fraction);
// A value with a fixed number of decimals, "—" for one that is not a number.
std::u16string shownFixed(double value, int decimals);

}  // namespace velmora
