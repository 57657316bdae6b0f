#pragma once

#include <cstdint>
#include <string>

#include "inputs/calc_params.h"

namespace velmora {

// The wizard's state between and during its openings. The page windows belong to the frame.
struct WizardState {
    std::int32_t currentPage = 1;
    CalcParams* params = nullptr;
    std::int32_t outlook = 0;          // a MarketOutlook value, kept between openings
    std::int32_t limitedLossOnly = 1;  // kept between openings
};

WizardState& wizardState();

// The label of the offer built last: the leg editor's title. At most 63 units.
std::u16string& comboCaption();

// Back to the start of the run (tests).
void resetWizardState();

}  // namespace velmora
