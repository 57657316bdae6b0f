#pragma once

#include "platform/ui/dialog_template.h"

namespace velmora {

// The wizard's dialog templates: the frame (112) and its four pages (110, 111, 113, 115).
const DialogTemplate& wizardFrameTemplate();
const DialogTemplate& outlookPageTemplate();
const DialogTemplate& strategyPageTemplate();
const DialogTemplate& legEditorPageTemplate();
const DialogTemplate& chartPageTemplate();

}  // namespace velmora
