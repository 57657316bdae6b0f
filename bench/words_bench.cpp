// The cost of the core's texts through the catalogue, in a Russian run (the source itself) and
// in an English one (the translation looked up in the catalogue): one text, a line of the
// analysis, the hover readout; and the catalogue's load at the start of an English run.
#include <QCoreApplication>
#include <QTranslator>

#include <benchmark/benchmark.h>

#include "language/run_language.h"
#include "platform/words.h"
#include "strategy/analysis_text.h"
#include "wizard/chart_page.h"

namespace velmora {
namespace {

// Arg 0: a Russian run; 1: an English one (startLanguage installs the catalogue for good).
void speak(const benchmark::State& state) {
    if (state.range(0) == 1 && language() != Language::english) {
        startLanguage(Language::english);
    }
}

void BM_OneText(benchmark::State& state) {
    speak(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(say(kNoAnalysis));
    }
}
BENCHMARK(BM_OneText)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_BreakEvenLine(benchmark::State& state) {
    speak(state);
    const std::vector<double> breakEvens = {13143.0, 15180.0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(breakEvenLine(breakEvens));
    }
}
BENCHMARK(BM_BreakEvenLine)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_HoverText(benchmark::State& state) {
    speak(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hoverText(15286.0, 456.0));
    }
}
BENCHMARK(BM_HoverText)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_LoadCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        QTranslator catalogue;
        benchmark::DoNotOptimize(catalogue.load(QStringLiteral(":/i18n/velmora_en.qm")));
    }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
