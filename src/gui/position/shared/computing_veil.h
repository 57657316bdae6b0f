#pragma once

class QPainter;
class QPalette;
class QRect;

namespace velmora {

// Over what a part shows of the state before while the new one is worked out off the window's
// thread: a veil of the window's ground and "считается…" in the middle of `area`, so that nothing
// of the state before passes for the new one.
void paintComputingVeil(QPainter& painter, const QRect& area, const QPalette& palette);

}  // namespace velmora
