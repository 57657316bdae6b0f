#pragma once

#include <functional>

#include <QString>

#include "inputs/calc_params.h"
#include "platform/system_time.h"
#include "position/position.h"
#include "position/recovery_file.h"
#include "strategy/combination.h"

class QObject;

namespace velmora {

class PositionDocument;
class PositionWindow;

// The ways into the position window. The process has one, created on first use and kept until
// the application ends; each call shows it, brings it to the front and returns at once. All of
// them are for the application's thread, as the window is.

// Where a new position's inputs come from (File > New, or a start without a last file): by
// default the parameters page's stored inputs, else its defaults. The application sets the page's
// present texts, for as long as `owner` (the page's window) lives.
using PositionInputsSource = std::function<Position(const SYSTEMTIME& now)>;
void setNewPositionSource(PositionInputsSource source, const QObject& owner);

// The window, created on first use.
PositionWindow& positionWindow();
// What the window holds.
PositionDocument& positionDocument();
// Whether it has been created (and not destroyed).
bool hasPositionWindow();

// Shows the window. When it is not on the screen it opens the last position file when there is
// one that can be read, else a new position; when it is, it comes to the front as it is.
void showPositionWindow();

// Shows the window with the file at `path` (unsaved changes asked about first). False, with the
// reader's messages shown, when the file cannot be read, and when the user kept what was open.
bool openPositionFile(const QString& path);

// Shows the wizard's combination as a new, unsaved position (positionFromCombination).
bool openPositionFromCombination(const Combination& combination, const CalcParams& params,
                                 const SYSTEMTIME& now);

// Shows the window with the position of the recovery copy at `path` (see restoreCopy).
bool restorePositionCopy(const RecoveryCopy& copy, const QString& path);

// Asks the window to close before the application ends: false when the user keeps unsaved
// changes (the application then goes on). True when there is no window.
bool closePositionWindow();

// Destroys the window, for the tests: the next use creates a new one.
void destroyPositionWindow();

}  // namespace velmora
