// Speed of the position engine: the profit table of a 20-leg position on the five expiries over
// 100 dates x 1000 prices, streamed (its cells split over threads as the payoff curve splits its
// points), and the analysis of a 4-leg calendar at the front expiry and before it. Under each
// model (the argument: 0 Black, 1 Whaley, 2 the binomial tree), the 20-leg position's work for a
// step of the window's date slider: the profit curve of 801 prices at a new date, and the
// summary's analysis there; and a smaller table (10 dates x 200 prices). Each iteration takes the
// next day, so nothing computed for one date serves the next.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "position/dates.h"
#include "position/engine.h"
#include "position/greeks.h"
#include "position/position_analysis.h"
#include "position/profit_table.h"

#include "bench_position.h"
#include "bench_tables.h"

namespace {

using namespace velmora;

using bench::benchLeg;
using bench::benchMarket;
using bench::sliderDates;
using bench::streamedTable;

PositionEngine engineOf(const Position& p) {
    std::vector<std::u16string> messages;
    return *PositionEngine::make(p, Scenario{}, messages);
}

void BM_TableOf20LegsOver100DatesAnd1000Prices(benchmark::State& state) {
    const PositionEngine engine = engineOf(bench::twentyLegs());
    const std::vector<SYSTEMTIME> dates = evenlySpacedDates(engine, 100);
    const PriceGrid grid{8000.0, 22000.0, 1000};
    for (auto _ : state) {
        benchmark::DoNotOptimize(streamedTable(engine, dates, grid));
    }
    state.counters["rows"] = static_cast<double>(dates.size());
}
BENCHMARK(BM_TableOf20LegsOver100DatesAnd1000Prices)->Unit(benchmark::kMillisecond)->UseRealTime();

// A small table, one call: 10 dates x 100 prices, its cells split over the worker threads.
void BM_TableOf20LegsOver10DatesAnd100Prices(benchmark::State& state) {
    const PositionEngine engine = engineOf(bench::twentyLegs());
    const std::vector<SYSTEMTIME> dates = evenlySpacedDates(engine, 10);
    const PriceGrid grid{8000.0, 22000.0, 100};
    for (auto _ : state) {
        benchmark::DoNotOptimize(streamedTable(engine, dates, grid));
    }
}
BENCHMARK(BM_TableOf20LegsOver10DatesAnd100Prices)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The greeks tab's curves: the 20-leg position's greeks at 200 prices now, under Black (0) and
// the binomial tree (1); theta costs each leg one price more, a day later.
void BM_GreeksOf20LegsAt200Prices(benchmark::State& state) {
    Position p = bench::twentyLegs();
    p.model = state.range(0) == 0 ? PricingModel::black : PricingModel::binomial;
    const PositionEngine engine = engineOf(p);
    const DateTerms terms = *engine.termsAt(engine.now());
    std::vector<double> xs;
    for (int k = 0; k < 200; ++k) {
        xs.push_back(8000.0 + 70.0 * k);
    }
    for (auto _ : state) {
        std::vector<PositionGreeks> g = greeksCurve(engine, terms, xs);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_GreeksOf20LegsAt200Prices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A short June and a long September strangle: calls at 15000, puts at 13000.
PositionEngine calendar() {
    Position p;
    p.market = benchMarket();
    p.legs = {benchLeg(p.market, LegKind::call, 0, 15000.0, -1),
              benchLeg(p.market, LegKind::call, 1, 15000.0, 1),
              benchLeg(p.market, LegKind::put, 0, 13000.0, -1),
              benchLeg(p.market, LegKind::put, 1, 13000.0, 1)};
    return engineOf(p);
}

void BM_AnalysisOf4LegCalendar(benchmark::State& state) {
    const PositionEngine engine = calendar();
    const SYSTEMTIME date =
        state.range(0) == 0 ? engine.frontExpiryDate() : SYSTEMTIME{2006, 5, 0, 1};
    for (auto _ : state) {
        std::optional<PositionAnalysis> a = analysePosition(engine, date);
        benchmark::DoNotOptimize(a);
    }
}
// 0: at the front expiry; 1: on 1 May, with every leg alive.
BENCHMARK(BM_AnalysisOf4LegCalendar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each model in turn (the argument), in milliseconds of real time: the work spreads over threads.
void underEveryModel(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
}

PricingModel modelOf(const benchmark::State& state) {
    constexpr PricingModel kModels[] = {PricingModel::black, PricingModel::whaley,
                                        PricingModel::binomial};
    return kModels[state.range(0)];
}

PositionEngine twentyLegsUnder(PricingModel model) {
    Position p = bench::twentyLegs();
    p.model = model;
    return engineOf(p);
}

void BM_CurveOf20LegsAtANewDate(benchmark::State& state) {
    const PositionEngine engine = twentyLegsUnder(modelOf(state));
    const std::vector<SYSTEMTIME> dates = sliderDates(engine);
    std::vector<double> xs;
    for (int k = 0; k < 801; ++k) {
        xs.push_back(8000.0 + 14000.0 * k / 800.0);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const DateTerms terms = *engine.termsAt(dates[next++ % dates.size()]);
        std::vector<double> curve = profitCurve(engine, terms, xs);
        benchmark::DoNotOptimize(curve);
    }
}
BENCHMARK(BM_CurveOf20LegsAtANewDate)->Apply(underEveryModel);

void BM_AnalysisOf20LegsAtANewDate(benchmark::State& state) {
    const PositionEngine engine = twentyLegsUnder(modelOf(state));
    const std::vector<SYSTEMTIME> dates = sliderDates(engine);
    std::size_t next = 0;
    for (auto _ : state) {
        std::optional<PositionAnalysis> a = analysePosition(engine, dates[next++ % dates.size()]);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_AnalysisOf20LegsAtANewDate)->Apply(underEveryModel);

void BM_TableOf20LegsOver10DatesAnd200Prices(benchmark::State& state) {
    const PositionEngine engine = twentyLegsUnder(modelOf(state));
    const std::vector<SYSTEMTIME> all = sliderDates(engine);
    const PriceGrid grid{8000.0, 22000.0, 200};
    std::size_t next = 0;
    for (auto _ : state) {
        // Ten dates a day apart, new ones each time.
        std::vector<SYSTEMTIME> dates;
        for (int i = 0; i < 10; ++i) {
            dates.push_back(all[next++ % all.size()]);
        }
        benchmark::DoNotOptimize(streamedTable(engine, dates, grid));
    }
}
BENCHMARK(BM_TableOf20LegsOver10DatesAnd200Prices)->Apply(underEveryModel);

}  // namespace

BENCHMARK_MAIN();
