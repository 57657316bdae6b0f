#pragma once

#include "platform/ui/dialog_template.h"

namespace velmora {

// The application's dialog templates, one object each; findDialogTemplate looks them up by number.
extern const DialogTemplate kAboutTemplate;       // 103
extern const DialogTemplate kParametersTemplate;  // 104
extern const DialogTemplate kFairValueTemplate;   // 106
extern const DialogTemplate kGreeksTemplate;      // 108

// The template with resource number `id`, or null.
const DialogTemplate* findDialogTemplate(int id);

}  // namespace velmora
