#pragma once

#include <QFont>

#include "gui/widgets/dialog_template.h"

namespace velmora {

// The Qt font of a template's font: "System" is the application's sans-serif font, "Courier New"
// that face or, where it is not installed, the system's monospace font; both at the template's
// point size.
QFont dialogFont(const DialogFont& font);

}  // namespace velmora
