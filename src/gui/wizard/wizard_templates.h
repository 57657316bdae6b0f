#pragma once

#include "gui/widgets/dialog_template.h"

namespace velmora {

extern const DialogTemplate kOutlookTemplate;      // 110, page 1
extern const DialogTemplate kStrategyTemplate;     // 111, page 2
extern const DialogTemplate kWizardFrameTemplate;  // 112, the frame
extern const DialogTemplate kLegEditorTemplate;    // 113, page 3
extern const DialogTemplate kChartPageTemplate;    // 115, page 4

}  // namespace velmora
