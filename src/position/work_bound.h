#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "position/position.h"
#include "pricing/pricing_model.h"

namespace velmora {

// How much work valuing a position at many (date, price) cells is, and how much one request may
// ask for. Each cell sums the values of every leg; the work is counted in units of one option
// valued by Black's model (some 47 ns on the build machine), every option counted as alive.
// Measured there, one price by Whaley's approximation took 387 ns and one by the binomial tree
// 108 us: 8 and 2500 units. A futures leg costs a thirtieth of a unit, the cell itself one.

// One request of the command line (its table and its curves): some 47 s of one core, a few
// seconds over the threads of a desktop.
inline constexpr double kMaxRequestWork = 1e9;
// One table of the position window, which recomputes it at every change while it is shown: some
// 1.2 s of one core.
inline constexpr double kMaxWindowTableWork = 2.5e7;

// The work of one option valued by `model`, in units.
double optionWork(PricingModel model);

// The work of one cell of `position`, in units.
double cellWork(const Position& position);

// The most cells that `limit` allows for `position` (at least 1).
std::uint64_t mostCells(const Position& position, double limit);

// None when `cells` of `position` fit within `limit`; else what is asked and what the limit
// allows: "ячеек (дата × цена): 110000, а для этой позиции (опционов: 200, модель binomial) —
// не больше 999".
std::optional<std::u16string> workProblem(const Position& position, std::uint64_t cells,
                                          double limit);

}  // namespace velmora
