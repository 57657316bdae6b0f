#pragma once

#include "gui/widgets/dialog_template.h"

namespace velmora {

// The application shell's own dialog templates; the results and wizard pages keep theirs beside
// them.
extern const DialogTemplate kAboutTemplate;       // 103
extern const DialogTemplate kParametersTemplate;  // 104

}  // namespace velmora
