/*
 * Selects a combo box entry by the beginning of its text, ignoring case; the current index moves
 * only when an entry matches.
 */
#include "platform/ui/combo_select.h"

#include <QComboBox>

namespace velmora {

int findStringPrefix(const QStringList& entries, int start, const QString& prefix) {
    const auto count = static_cast<int>(entries.size());
    if (prefix.isEmpty() || count == 0) {
        return -1;
    }
    // The circle starts after `start` and ends on it: with 5 entries and start 2 the order is 3,
    // 4, 0, 1, 2.
    const int first = start >= 0 && start < count ? start + 1 : 0;
    for (int n = 0; n < count; ++n) {
        const int index = (first + n) % count;
        if (entries.at(index).startsWith(prefix, Qt::CaseInsensitive)) {
            return index;
        }
    }
    return -1;
}

int selectString(QComboBox& combo, int start, const QString& prefix) {
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i) {
        entries.append(combo.itemText(i));
    }
    const int index = findStringPrefix(entries, start, prefix);
    if (index >= 0) {
        combo.setCurrentIndex(index);
    }
    return index;
}

}  // namespace velmora
