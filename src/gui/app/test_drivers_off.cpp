// The program without test drivers (VELMORA_TEST_DRIVERS off: a plain or packaged build): nothing
// reads their variables, nothing of the kill test's edits is built in.
#include "gui/app/test_drivers.h"

namespace velmora {

void reportFirstFrame() {}

void reportShownWindows() {}

void reportOpenedPosition(const QString&) {}

void startTestQuestions() {}

void startTestEdits() {}

}  // namespace velmora
