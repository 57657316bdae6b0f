// Speed of the strategy analysis: a condor's analysis at expiry, at a date before it on a
// 100000-strike grid (a million points) and its probability of profit; one implied volatility;
// the wizard's summary box text of that condor and the hover readout over its chart.
#include <benchmark/benchmark.h>

#include "chart/payoff_chart.h"
#include "inputs/calc_params.h"
#include "platform/clock.h"
#include "pricing/black.h"
#include "pricing/day_count.h"
#include "strategy/analysis.h"
#include "strategy/builders.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"
#include "wizard/chart_page.h"
#include "wizard/summary.h"

namespace {

using namespace velmora;

constexpr SYSTEMTIME kToday{2006, 3, 0, 14};
constexpr SYSTEMTIME kDate{2006, 5, 0, 13};  // 30 days before the expiry
constexpr SYSTEMTIME kExpiry{2006, 6, 0, 12};

// A bought call condor on `strikeCount` strikes, its curve at 13 May 2006.
void setUpCondorAtDate(std::int32_t strikeCount) {
    setFixedLocalNow(kToday);
    // A price far from 0 leaves room below the grid for 100000 strikes.
    const std::int32_t price = strikeCount > 50 ? 2000000000 : 14300;
    calcParams() = CalcParams{price, 0.07, 0.3, 1000, strikeCount, 90 * kYearsPerDay, kExpiry};
    buildCondor(false, true);
    theCombination.calcDate = kDate;
    buildCurve(theCombination);
}

void BM_AnalyseCondor(benchmark::State& state) {
    setUpCondorAtDate(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        StrategyAnalysis a = analyseStrategy(theCombination);
        benchmark::DoNotOptimize(a);
    }
    state.counters["points"] = static_cast<double>(theCombination.curve().size());
}
BENCHMARK(BM_AnalyseCondor)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);

// What "Сводка..." computes and writes before the box shows it.
void BM_SummaryOfCondor(benchmark::State& state) {
    setUpCondorAtDate(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string text = summaryBox(theCombination).text;
        benchmark::DoNotOptimize(text);
    }
    state.counters["points"] = static_cast<double>(theCombination.curve().size());
}
BENCHMARK(BM_SummaryOfCondor)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);

// What Ctrl+C on page 4 writes: the curve with its expiry profits as a table.
void BM_CurveTableOfCondor(benchmark::State& state) {
    setUpCondorAtDate(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string text = curveTableText(theCombination);
        benchmark::DoNotOptimize(text);
    }
    state.counters["points"] = static_cast<double>(theCombination.curve().size());
}
BENCHMARK(BM_CurveTableOfCondor)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);

// Characters 6 pixels wide and 13 high: the chart's layout without a screen.
class FixedWidthMeasurer final : public TextMeasurer {
public:
    const FontDescription* selectFont(const FontDescription* font) override {
        const FontDescription* previous = font_;
        font_ = font;
        return previous;
    }
    TextExtent textExtent(std::u16string_view text) override {
        return {6 * static_cast<std::int32_t>(text.size()), 13};
    }

private:
    const FontDescription* font_ = nullptr;
};

// One pointer move over page 4's chart: the price under the pointer and the curve's profit there,
// the pointer walking across the plot area column by column.
void BM_HoverReadout(benchmark::State& state) {
    setUpCondorAtDate(static_cast<std::int32_t>(state.range(0)));
    PayoffChart chart;
    FixedWidthMeasurer measurer;
    chart.layoutCombination(measurer, theCombination, 2, 2, 238, 190);
    std::int32_t column = chart.plotLeft;
    for (auto _ : state) {
        column = column < chart.plotRight ? column + 1 : chart.plotLeft;
        std::optional<std::u16string> text = hoverReadout(chart, column, chart.plotTop + 20);
        benchmark::DoNotOptimize(text);
    }
    state.counters["points"] = static_cast<double>(theCombination.curve().size());
}
BENCHMARK(BM_HoverReadout)->Arg(50)->Arg(100000)->Unit(benchmark::kNanosecond);

void BM_ImpliedVolatilityAtTheMoney(benchmark::State& state) {
    double price = blackPrice(14300.0, 14300.0, 0.07, 0.25, 0.3, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(price);
        benchmark::DoNotOptimize(impliedVolatility(14300.0, 14300.0, 0.07, 0.25, price, 1));
    }
}
BENCHMARK(BM_ImpliedVolatilityAtTheMoney)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
