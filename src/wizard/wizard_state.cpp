/*
 * Keeps the wizard's state and caption in function-local statics, built at first use and shared by
 * all callers.
 */
#include "wizard/wizard_state.h"

namespace velmora {

WizardState& wizardState() {
    static WizardState state;
    return state;
}

std::u16string& comboCaption() {
    static std::u16string caption;
    return caption;
}

void resetWizardState() {
    wizardState() = WizardState{};
    comboCaption().clear();
}

}  // namespace velmora
