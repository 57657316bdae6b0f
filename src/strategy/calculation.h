#pragma once

#include "inputs/calc_params.h"
#include "inputs/expiry_calendar.h"
#include "platform/system_time.h"
#include "strategy/combination.h"

namespace velmora {

// One calculation as a value: the parameters, the expiry calendar and the moment taken as now
// that they were read at, and the combination built on them. The functions of the core that read
// any of these take it, or the part they need, as an argument. The window keeps its one under the
// names calcParams(), expiryCalendar() and theCombination, with the clock as its now; the command
// line and the tests make their own.
struct Calculation {
    CalcParams params{};
    ExpiryCalendar calendar{};
    SYSTEMTIME now{};
    Combination combination;
};

}  // namespace velmora
