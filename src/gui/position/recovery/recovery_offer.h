#pragma once

#include <QString>

class QWidget;

namespace velmora {

// At the start of the program: the recovery copies that earlier runs left in `folder` (the
// recovery folder when empty) and that no running Velmora holds, in one question over `parent`
// (askAboutCopies), newest first: the copy chosen to restore is shown in the position window as
// unsaved changes to its file (its lock taken over by the window's recovery writer), the copies
// chosen to remove are removed, the others stay for the next start. A copy that cannot be read
// (cut short, damaged, a link or a pipe in its place) is never shown as a position: it is named as
// damaged, with why. A folder that checkRecoveryFolder refuses is said in one line on standard
// error, and nothing is offered from it. Returns whether a copy was restored.
bool offerRecoveryCopies(QWidget* parent = nullptr, const QString& folder = QString());

}  // namespace velmora
