#pragma once

#include <QString>

class QWidget;

namespace velmora {

// At the start of the program: each recovery copy that an earlier run left in `folder` (the
// recovery folder when empty), newest first, is offered back in a question over `parent` naming
// the position's file and the moment of the copy: «Восстановить» shows it in the position window
// as unsaved changes to its file (and no other copy is offered this time), «Позже» keeps it to be
// offered at the next start, «Удалить копию» removes it. A copy that cannot be read (cut short,
// damaged) is never shown as a position: the question names it as damaged, with why, and offers
// to remove it or keep it. Returns whether a copy was restored.
bool offerRecoveryCopies(QWidget* parent = nullptr, const QString& folder = QString());

}  // namespace velmora
