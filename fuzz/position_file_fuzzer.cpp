// The position file's reader on any bytes, of either version: it never crashes, hangs or grows
// without bound, and what it accepts is a position that passes its checks, writes to a text that
// reads back to the same text (version 1 exactly when the position fits it, and the same position
// when that text says version 2), and can be valued and analysed at its front expiry, with
// probabilities between 0 and 1 and every number of a non-empty analysis a number.
//
// Input: the file's bytes as they are.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "position/engine.h"
#include "position/position_analysis.h"
#include "position/position_check.h"
#include "position/position_file.h"

namespace velmora::fuzz {
namespace {

bool isProbability(const std::optional<double>& p) {
    return !p || (*p >= 0.0 && *p <= 1.0);
}

void checkAnalysis(const PositionAnalysis& a) {
    check(isProbability(a.probabilityOfProfit), "the probability of profit lies in [0, 1]");
    check(isProbability(a.maxProfitProbability), "the maximum's probability lies in [0, 1]");
    check(isProbability(a.maxLossProbability), "the minimum's probability lies in [0, 1]");
    if (a.payoff.empty) {
        return;
    }
    for (const double x : a.payoff.breakEvens) {
        check(std::isfinite(x) && x >= a.rangeStart, "a break-even is a price in the range");
    }
    check(std::isfinite(a.payoff.maxProfit.profit) && std::isfinite(a.payoff.maxLoss.profit),
          "the extremes are numbers");
    check(a.payoff.maxProfit.unlimited || a.payoff.maxLoss.unlimited ||
              a.payoff.maxProfit.profit >= a.payoff.maxLoss.profit,
          "the maximum profit is not below the maximum loss");
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    using namespace velmora::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Position position;
    std::vector<std::u16string> messages;
    if (!readPositionText(text, position, messages)) {
        check(!messages.empty(), "a refused file says why");
        return 0;
    }
    check(messages.empty() && checkPosition(position).empty(), "what is read passes its checks");
    const std::string written = positionText(position);
    Position again;
    check(readPositionText(written, again, messages), "what is written reads back");
    check(positionText(again) == written, "and writes the same text again");
    const std::string first = "\"version\": 1,";
    const std::size_t at = written.find(first);
    check((at != std::string::npos) == fitsVersion1(position),
          "version 1 is written exactly when the position fits it");
    if (at != std::string::npos) {
        // Version 2 reads what version 1 holds as the same position.
        std::string second = written;
        second.replace(at, first.size(), "\"version\": 2,");
        Position same;
        check(readPositionText(second, same, messages) && positionText(same) == written,
              "the same text as version 2 is the same position");
    }

    const std::optional<PositionEngine> engine =
        PositionEngine::make(position, Scenario{}, messages);
    check(engine.has_value(), "a position that was read can be valued");
    checkAnalysis(analysePosition(*engine));
    return 0;
}
