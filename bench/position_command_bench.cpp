// Speed of `velmora position` on the 20-leg position of the benchmarks, in the process: the
// table of dates x prices as text for people and as CSV (the same cells), for a small table of 10
// dates x 100 prices and a larger one of 50 x 1000. The text table asks for its rows twice (to
// measure its columns, then to write them) and computes each cell once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

#include "cli/position_command.h"
#include "position/position_file.h"

#include "bench_position.h"

namespace {

using namespace velmora;

// Counts what it is given and keeps none of it.
class NullBuffer final : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return c; }
};

const std::string& positionPath() {
    static const std::string path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "velmora-bench-20-legs.json";
        std::ofstream(file) << positionText(bench::twentyLegs());
        return file.string();
    }();
    return path;
}

std::u16string digits(std::int64_t value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

void BM_PositionTable(benchmark::State& state) {
    cli::PositionRequest request;
    request.path = positionPath();
    request.table = true;
    request.dates = digits(state.range(0));
    request.from = u"8000";
    request.to = u"22000";
    request.count = digits(state.range(1));
    request.format = state.range(2) == 0 ? cli::Format::table : cli::Format::csv;
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::ostream err(&nothing);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cli::runPosition(request, out, err));
    }
}
// dates, prices, format (0: the text table, 1: CSV)
BENCHMARK(BM_PositionTable)
    ->Args({10, 100, 0})
    ->Args({10, 100, 1})
    ->Args({50, 1000, 0})
    ->Args({50, 1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
