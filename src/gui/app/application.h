#pragma once

#include "gui/app/window_options.h"

namespace velmora {

// Runs Velmora in the QApplication that exists: a later start asks the running instance to come
// forward and returns 0 before any window exists; otherwise it remembers the zoom asked for and
// the main window runs until the user ends it. Returns the exit code, 0 on every normal end.
int runApplication(const WindowZoom& zoom = {});

}  // namespace velmora
