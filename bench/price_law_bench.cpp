// The analysis of a position whose front expiry has a smile (its probabilities from the smile's
// density) against the same position on the front expiry's flat volatility: the 20-leg position
// and a 4-leg calendar, at the front expiry and on 1 May, medians of interleaved repetitions in
// one run and their ratio. The legs are valued alike on both sides, so the ratio is the cost of
// the smile's law alone.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_position.h"
#include "position/engine.h"
#include "position/position_analysis.h"
#include "pricing/day_count.h"
#include "side_by_side.h"

namespace velmora {
namespace {

PositionEngine engineOf(const Position& p) {
    std::vector<std::u16string> messages;
    return *PositionEngine::make(p, Scenario{}, messages);
}

// A skewed SVI smile on the front expiry, quoted now: puts dearer than calls, about 0.32 at the
// money.
Position withFrontSmile(Position p) {
    const double years =
        static_cast<double>(daysBetween(p.market.now, p.market.expiries[0].date)) * kYearsPerDay;
    p.market.expiries[0].smile = Smile::ofSvi({0.012, 0.08, -0.5, 0.02, 0.15}, years);
    return p;
}

Position calendar() {
    Position p;
    p.market = bench::benchMarket();
    p.legs = {bench::benchLeg(p.market, LegKind::call, 0, 15000.0, -1),
              bench::benchLeg(p.market, LegKind::call, 1, 15000.0, 1),
              bench::benchLeg(p.market, LegKind::put, 0, 13000.0, -1),
              bench::benchLeg(p.market, LegKind::put, 1, 13000.0, 1)};
    return p;
}

bench::Pair pairOf(const std::string& name, const Position& flat, const SYSTEMTIME& date,
                   int repeats) {
    const auto run = [date, repeats](const Position& p) {
        const auto engine = std::make_shared<const PositionEngine>(engineOf(p));
        return [engine, date, repeats] {
            for (int i = 0; i < repeats; ++i) {
                const std::optional<PositionAnalysis> a = analysePosition(*engine, date);
                if (!a || !a->probabilityOfProfit) {
                    std::printf("no analysis\n");
                }
            }
        };
    };
    return {name, "us", 1000.0 * repeats, run(withFrontSmile(flat)), run(flat), "flat volatility"};
}

}  // namespace
}  // namespace velmora

int main() {
    using namespace velmora;
    const SYSTEMTIME may{2006, 5, 0, 1};
    const Position twenty = bench::twentyLegs();
    const Position four = calendar();
    const SYSTEMTIME front = twenty.market.expiries[0].date;
    std::vector<bench::Pair> pairs = {
        pairOf("20 legs, analysis at the front expiry, smile", twenty, front, 5),
        pairOf("20 legs, analysis on 1 May, smile", twenty, may, 5),
        pairOf("calendar, analysis at the front expiry, smile", four, front, 20),
        pairOf("calendar, analysis on 1 May, smile", four, may, 20),
    };
    bench::OneProcessor pinned;
    bench::runInterleaved(pairs, 3);  // warm-up, not counted
    for (bench::Pair& p : pairs) {
        p.velmoraTimes.clear();
        p.referenceTimes.clear();
    }
    bench::runInterleaved(pairs, 31);
    bench::print(pairs, 46, 16);
    return 0;
}
