/*
 * Finds a combo box entry by the beginning of its text and can select it. selectString collects
 * the box's texts for findStringPrefix, which converts them and leaves the matching to
 * findLabelPrefix.
 */
#include "gui/widgets/combo_select.h"

#include <vector>

#include <QComboBox>

#include "platform/label_prefix.h"
#include "settings/qt_text.h"

namespace velmora {

int findStringPrefix(const QStringList& entries, int start, const QString& prefix) {
    std::vector<std::u16string> texts;
    texts.reserve(static_cast<std::size_t>(entries.size()));
    for (const QString& entry : entries) {
        texts.push_back(toU16(entry));
    }
    return findLabelPrefix(texts, start, toU16(prefix));
}

int selectString(QComboBox& combo, int start, const QString& prefix) {
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i) {
        entries.append(combo.itemText(i));
    }
    const int index = findStringPrefix(entries, start, prefix);
    // Passing -1 on to setCurrentIndex would clear the selection.
    if (index >= 0) {
        combo.setCurrentIndex(index);
    }
    return index;
}

}  // namespace velmora
