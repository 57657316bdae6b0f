#pragma once

#include <QString>

#include "position/position.h"

namespace velmora {

class PositionWindow;

// A test's driver of the position window, built into the program only with its test drivers
// (the CMake option VELMORA_TEST_DRIVERS, gui/app/test_drivers.h): the test that kills the program
// in the middle of edits starts it with VELMORA_TEST_EDITS="<pace>,<delay>" in the environment,
// and the program then types one edit into the legs table every <pace> milliseconds, as a user
// would, its recovery copies <delay> milliseconds behind, saying "edit <k>" on standard output
// once edit k is taken, "copy written <path>" once a copy is on the disk and "copy failed
// <why>" when one could not be written. Without the variable nothing of this runs; the edits change
// the open position's legs and nothing else, and are unsaved changes like any other: no file is
// written but the recovery copy.

// Edit k (from 1) of `position`: the strike of option leg (k - 1) modulo the number of option legs
// raised by 5. The position itself when it has no option leg.
Position scriptedEdit(const Position& position, int k);

// The pace and the delay the variable's text gives: two whole numbers, 1 to 10000 and 0 to
// 10000; false when the text is not that.
bool readScriptedPace(const QString& text, int& pace, int& delay);

// From the variable, when it is set: starts the edits in `window`. A text that cannot be read is
// said on standard error, and nothing is started.
void startScriptedEdits(PositionWindow& window);

}  // namespace velmora
