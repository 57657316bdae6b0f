#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace velmora {

// CB_SELECTSTRING's search (platform/label_prefix.h): the first entry after `start` (then wrapping
// round to the start itself) whose text begins with `prefix`, letter case ignored; -1 when none
// does or the prefix is empty.
int findStringPrefix(const QStringList& entries, int start, const QString& prefix);

// Selects the entry findStringPrefix finds and returns its index; the selection is unchanged and
// the result -1 when nothing matches.
int selectString(QComboBox& combo, int start, const QString& prefix);

}  // namespace velmora
