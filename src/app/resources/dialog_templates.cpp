/*
 * Finds a dialog template by its resource number, scanning a fixed table of pointers from front to
 * back.
 */
#include "app/resources/dialog_templates.h"

#include <array>

namespace velmora {
namespace {

// Every dialog resource of the application.
const std::array<const DialogTemplate*, 9> kAllTemplates = {
    &kAboutTemplate,       &kParametersTemplate, &kFairValueTemplate,
    &kGreeksTemplate,      &kOutlookTemplate,    &kStrategyTemplate,
    &kWizardFrameTemplate, &kLegEditorTemplate,  &kChartPageTemplate,
};

}  // namespace

// A new template is found only after it is added to kAllTemplates, whose size of 9 must grow with
// it.
const DialogTemplate* findDialogTemplate(int id) {
    for (const DialogTemplate* dialogTemplate : kAllTemplates) {
        if (dialogTemplate->id == id) {
            return dialogTemplate;
        }
    }
    return nullptr;
}

}  // namespace velmora
