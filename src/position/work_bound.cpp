/*
 * Estimates the cost of valuing a position over a grid of cells and turns a limit on that cost
 * into a cell count. The legs and the model actually used for valuation give the work of one cell,
 * and the limit divided by that work gives the most cells. A request above that count gets a
 * message built from the same figures.
 */
#include "position/work_bound.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "platform/words.h"

namespace velmora {
namespace {

constexpr double kFutureWork = 1.0 / 30.0;
constexpr double kSumWork = 1.0;

std::u16string_view modelName(PricingModel model) {
    switch (model) {
        case PricingModel::black: return u"black";
        case PricingModel::whaley: return u"whaley";
        case PricingModel::binomial: return u"binomial";
    }
    return u"black";
}

// Counts above INT64_MAX are shown as INT64_MAX, since an unclamped cast to the signed type could
// turn them negative.
std::u16string countText(std::uint64_t count) {
    return formatInteger(static_cast<std::int64_t>(
        std::min<std::uint64_t>(count, static_cast<std::uint64_t>(INT64_MAX))));
}

}  // namespace

double optionWork(PricingModel model) {
    switch (model) {
        case PricingModel::black: return 1.0;
        case PricingModel::whaley: return 8.0;
        case PricingModel::binomial: return 2500.0;
    }
    return 1.0;
}

// Margined options are valued by Black's model whatever the position's (valuationTerms).
PricingModel valuedModel(const Position& position) {
    return styleModel(valuationTerms(position));
}

// Starting from kSumWork keeps the result at least 1 even with no legs, so mostCells never divides
// by zero. Ten options under Whaley give 1 + 10 * 8 = 81.
double cellWork(const Position& position) {
    double work = kSumWork;
    const double option = optionWork(valuedModel(position));
    for (const PositionLeg& leg : position.legs) {
        work += leg.kind == LegKind::future ? kFutureWork : option;
    }
    return work;
}

std::uint64_t mostCells(const Position& position, double limit) {
    // Rounds down, so 2.5e7 / 81 allows 308641 cells. The floor of 1 lets a single cell through
    // however heavy the position. The cast needs a non-negative limit below 2^64.
    return std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::floor(limit / cellWork(position))));
}

std::optional<std::u16string> workProblem(const Position& position, std::uint64_t cells,
                                          double limit) {
    const std::uint64_t most = mostCells(position, limit);
    if (cells <= most) {
        return std::nullopt;
    }
    const auto options = static_cast<std::uint64_t>(
        std::count_if(position.legs.begin(), position.legs.end(),
                      [](const PositionLeg& leg) { return leg.kind != LegKind::future; }));
    std::u16string text = say(VELMORA_TR("Position", "ячеек (дата × цена): ")) + countText(cells) +
                          say(VELMORA_TR("Position", ", а для этой позиции (опционов: ")) +
                          countText(options) + say(VELMORA_TR("Position", ", модель "));
    // Names the model the work was counted with, which for margined options can differ from the
    // position's own.
    text += modelName(valuedModel(position));
    text += say(VELMORA_TR("Position", ") — не больше ")) + countText(most);
    return text;
}

}  // namespace velmora
