#include "app/resources/dialog_templates.h"

#include <array>

namespace velmora {
namespace {

// Every dialog resource of the application.
const std::array<const DialogTemplate*, 4> kAllTemplates = {
    &kAboutTemplate,
    &kParametersTemplate,
    &kFairValueTemplate,
    &kGreeksTemplate,
};

}  // namespace

const DialogTemplate* findDialogTemplate(int id) {
    for (const DialogTemplate* dialogTemplate : kAllTemplates) {
        if (dialogTemplate->id == id) {
            return dialogTemplate;
        }
    }
    return nullptr;
}

}  // namespace velmora
