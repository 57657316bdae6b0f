/*
 * Checks that a prefix search blind to case starts after a given entry, wraps round and gives -1
 * without a match, first on a plain list and then through a combo box whose selection follows the
 * result.
 */
#include "gui/widgets/combo_select.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace velmora {
namespace {

const QStringList kEntries = {QStringLiteral("Июнь, 2006"), QStringLiteral("Сентябрь, 2006"),
                              QStringLiteral("Декабрь, 2006"), QStringLiteral("Март, 2007"),
                              QStringLiteral("Июнь, 2007")};

// `start` is the entry the search begins after, so 0 visits 1, 2, 3, 4 and then 0 itself; an
// `expected` of -1 means that no label matches.
struct SearchCase {
    const char16_t* prefix;
    int start;
    int expected;
    const char* reason;
};

TEST(FindStringPrefix, SearchesAfterTheStartAndWrapsIgnoringCase) {
    const SearchCase cases[] = {
        {u"Декабрь, 2006", 0, 2, "whole label"},
        {u"декабрь", 0, 2, "Cyrillic prefix, other case"},
        {u"Июнь", 0, 4, "the search begins after entry 0, so the later June comes first"},
        {u"Июнь, 2006", 0, 0, "wraps round to entry 0 last"},
        {u"Июнь", -1, 0, "start -1 searches from the first entry"},
        {u"Март, 2006", 0, -1, "a quarter that has passed is not offered"},
        {u"", 0, -1, "an empty text selects nothing"},
        {u"Декабрь, 2006 и ещё", 0, -1, "longer than every label"},
    };
    for (const SearchCase& c : cases) {
        EXPECT_EQ(findStringPrefix(kEntries, c.start, QString::fromUtf16(c.prefix)), c.expected)
            << c.reason;
    }
}

TEST(SelectString, LeavesTheSelectionWhenNothingMatches) {
    QComboBox combo;
    combo.addItems(kEntries);
    // Entry 3 is neither the first entry, which filling an empty box selects, nor -1, so a
    // selection that moved by mistake would show.
    combo.setCurrentIndex(3);
    EXPECT_EQ(selectString(combo, 0, QStringLiteral("Нет")), -1);
    EXPECT_EQ(combo.currentIndex(), 3);
    EXPECT_EQ(selectString(combo, 0, QStringLiteral("сент")), 1);
    EXPECT_EQ(combo.currentIndex(), 1);
}

}  // namespace
}  // namespace velmora
