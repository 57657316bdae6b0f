// Speed of the market from a file: a chain of 100000 rows read; five expiries of 200 strikes
// (a call and a put each, 2000 rows) read alone, read and solved, and read, solved and fitted
// (SVI, and the curve through the points); the steps on their own. The chains are synthetic:
// SVI smiles priced by Black's model.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "market/chain_reader.h"
#include "market/implied_points.h"
#include "market/smile.h"
#include "market/svi.h"
#include "pricing/black.h"
#include "pricing/day_count.h"
#include "synthetic_chain.h"

namespace {

using namespace velmora;
using bench::chainText;
using bench::kNow;

ChainReadOptions options() {
    ChainReadOptions o;
    o.terms.now = kNow;
    o.terms.rate = 0.05;
    return o;
}

void BM_Read100000Rows(benchmark::State& state) {
    const std::string text = chainText(25, 2000);
    for (auto _ : state) {
        ChainReadResult r = readChain(text, options());
        benchmark::DoNotOptimize(r);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Read100000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// 0: read alone; 1: read and solved; 2: read, solved and fitted by SVI; 3: the same with the
// curve through the points.
void BM_FiveExpiriesOf200Strikes(benchmark::State& state) {
    const std::string text = chainText(5, 200);
    const int steps = static_cast<int>(state.range(0));
    const FitKind kind = steps == 3 ? FitKind::points : FitKind::svi;
    for (auto _ : state) {
        ChainReadResult r = readChain(text, options());
        if (steps >= 1) {
            std::vector<ExpiryVolatilities> v = impliedVolatilities(*r.chain, options().terms);
            if (steps >= 2) {
                std::vector<std::optional<Smile>> smiles = fitSmiles(v, kind);
                benchmark::DoNotOptimize(smiles);
            }
            benchmark::DoNotOptimize(v);
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_FiveExpiriesOf200Strikes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The steps alone: the 2000 implied volatilities, and the five SVI fits.
void BM_SolveFiveExpiriesOf200Strikes(benchmark::State& state) {
    const Chain chain = *readChain(chainText(5, 200), options()).chain;
    for (auto _ : state) {
        std::vector<ExpiryVolatilities> v = impliedVolatilities(chain, options().terms);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_SolveFiveExpiriesOf200Strikes)->Unit(benchmark::kMillisecond);

void BM_FitFiveSviSmilesOf200Points(benchmark::State& state) {
    const Chain chain = *readChain(chainText(5, 200), options()).chain;
    const std::vector<ExpiryVolatilities> v = impliedVolatilities(chain, options().terms);
    for (auto _ : state) {
        std::vector<std::optional<Smile>> smiles = fitSmiles(v, FitKind::svi);
        benchmark::DoNotOptimize(smiles);
    }
}
BENCHMARK(BM_FitFiveSviSmilesOf200Points)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
