#pragma once

#include <QString>

#include "gui/app/window_options.h"

namespace velmora {

// Runs Velmora in the QApplication that exists: a later start asks the running instance to come
// forward and returns 0 before any window exists; otherwise it remembers the zoom asked for and
// the main window runs until the user ends it. Returns the exit code, 0 on every normal end.
// With `positionFile` (as given on the command line), the position window opens it; a later
// start hands it to the running instance instead, and ends with 0 once that has taken it, with 2
// and one line on standard error when it refused it (no such regular file). A path longer than a
// hand-over takes (4095 bytes) ends with 2 and one line at once, whether an instance runs or not;
// a path that names something other than a regular file (a pipe, a device, a folder) ends any
// start with 2 and one line before a window exists.
int runApplication(const WindowZoom& zoom = {}, const QString& positionFile = QString());

}  // namespace velmora
