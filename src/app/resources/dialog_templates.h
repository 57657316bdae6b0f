#pragma once

#include "platform/ui/dialog_template.h"

namespace velmora {

// The application's dialog templates, one object each; findDialogTemplate looks them up by number.
extern const DialogTemplate kAboutTemplate;        // 103
extern const DialogTemplate kParametersTemplate;   // 104
extern const DialogTemplate kFairValueTemplate;    // 106
extern const DialogTemplate kGreeksTemplate;       // 108
extern const DialogTemplate kOutlookTemplate;      // 110, wizard page 1
extern const DialogTemplate kStrategyTemplate;     // 111, wizard page 2
extern const DialogTemplate kWizardFrameTemplate;  // 112
extern const DialogTemplate kLegEditorTemplate;    // 113, wizard page 3
extern const DialogTemplate kChartPageTemplate;    // 115, wizard page 4

// The template with resource number `id`, or null.
const DialogTemplate* findDialogTemplate(int id);

}  // namespace velmora
