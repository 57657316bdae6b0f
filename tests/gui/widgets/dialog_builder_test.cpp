/*
 * Builds a small dialog from a constant template and checks the widgets that come out: their
 * order, ids, geometry, styles and focus. The template measures in dialog units; the conversion to
 * pixels is tested by itself first, and a later geometry check then relies on it. The fixture
 * builds a new dialog for each of its tests, which look up the controls by numeric id. The last
 * test resolves two font names without any dialog.
 */
#include "gui/widgets/dialog_builder.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/widgets/dialog_font.h"
#include "gui/widgets/up_down.h"

namespace velmora {
namespace {

using namespace control_style;

// The order matters: the up-down control has to follow edit 1009 directly to take it as its buddy,
// and Tab visits the usable entries with tabStop from top to bottom.
constexpr ControlTemplate kControls[] = {
    {ControlKind::label, kNoControlId, u"Цена:", {7, 7, 21, 8}},
    {ControlKind::edit, 1001, u"", {7, 17, 37, 12}, border | tabStop},
    {ControlKind::edit, 1009, u"", {92, 45, 37, 14}, border | tabStop | digitsOnly},
    {ControlKind::upDown, 1011, u"", {118, 60, 11, 14}, setBuddyInt | alignRight | autoBuddy},
    {ControlKind::comboBox, 1003, u"", {7, 73, 77, 70}, tabStop},
    {ControlKind::pushButton, 1005, u"Две\nстроки", {10, 108, 119, 22}, tabStop | multiline},
    {ControlKind::listView, 1006, u"", {7, 7, 117, 69}, border | noSortHeader | hidden},
    {ControlKind::pushButton, 1020, u"Нет", {0, 0, 10, 10}, disabled},
};

constexpr DialogTemplate kTemplate = {
    900, u"Проба", 136, 162, {u"System", 8}, dialog_style::child, kControls};

// A unit is 7/4 of a pixel, rounded to the nearest: 2 units are 3.5 and give 4, 14 are 24.5 and
// give 25, -1 is -1.75 and gives -2. A rectangle has its position and size converted one by one,
// so a width of 37 is 64.75 and gives 65.
TEST(DialogUnits, AreOneAndThreeQuarterPixelsRoundedLikeMulDiv) {
    const struct {
        int units;
        int pixels;
    } cases[] = {{0, 0}, {1, 2}, {2, 4}, {4, 7}, {7, 12}, {8, 14}, {14, 25}, {240, 420}, {-1, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(dialogUnitsToPixels(c.units), c.pixels) << c.units << " units";
    }
    EXPECT_EQ(dialogRectToPixels({7, 17, 37, 12}), QRect(12, 30, 65, 21));
}

class DialogBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { buildDialog(dialog, kTemplate); }
    QWidget dialog;
};

TEST_F(DialogBuilderTest, MakesEachControlFindableByIdInTemplateOrder) {
    EXPECT_EQ(dialog.size(), QSize(238, 284));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Проба"));
    EXPECT_NE(findControl<QLineEdit>(dialog, 1001), nullptr);
    EXPECT_NE(findControl<QComboBox>(dialog, 1003), nullptr);
    EXPECT_NE(findControl<QTableView>(dialog, 1006), nullptr);
    EXPECT_EQ(findControl<QLineEdit>(dialog, 1003), nullptr) << "wrong kind";
    EXPECT_EQ(findControl(dialog, 4242), nullptr);

    const QObjectList children = dialog.children();
    std::vector<QString> names;
    for (const QObject* child : children) {
        if (child->isWidgetType()) {
            names.push_back(child->objectName());
        }
    }
    const std::vector<QString> expected = {"",     "1001", "1009", "1011",
                                           "1003", "1005", "1006", "1020"};
    EXPECT_EQ(names, expected);

    // The label has no id to find it by, but as the template's first entry it is also the first
    // child.
    const auto* label = qobject_cast<QLabel*>(children.front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Цена:"));
    EXPECT_EQ(label->geometry(), QRect(12, 12, 37, 14));
    EXPECT_EQ(findControl<QPushButton>(dialog, 1005)->text(), QStringLiteral("Две\nстроки"));
}

TEST_F(DialogBuilderTest, TabOrderFollowsTheTemplateAndStylesApply) {
    // Focus needs an active window; without one there would be no focus widget to send the Tab key
    // to.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    findControl(dialog, 1001)->setFocus();
    for (const int next : {1009, 1003, 1005, 1001}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), findControl(dialog, next)) << "Tab to " << next;
    }
    EXPECT_EQ(findControl(dialog, 1003)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(findControl(dialog, 1020)->focusPolicy(), Qt::ClickFocus) << "no tab stop";
    EXPECT_FALSE(findControl(dialog, 1020)->isEnabled());
    EXPECT_TRUE(findControl(dialog, 1006)->isHidden());
    EXPECT_FALSE(findControl(dialog, 1001)->isHidden());
    // The template's 70 units would be 123 pixels, so a box under 70 pixels cannot have taken them
    // as its own height.
    EXPECT_LT(findControl(dialog, 1003)->height(), 70) << "the dropped list is not the box";
    EXPECT_NE(findControl<QLineEdit>(dialog, 1009)->validator(), nullptr);
    EXPECT_EQ(findControl<QLineEdit>(dialog, 1001)->validator(), nullptr);
}

TEST_F(DialogBuilderTest, UpDownTakesThePreviousControlAndItsRightEdge) {
    auto* upDown = findControl<UpDownControl>(dialog, 1011);
    auto* buddy = findControl<QLineEdit>(dialog, 1009);
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(upDown->buddy(), buddy);
    const QRect field = dialogRectToPixels({92, 45, 37, 14});
    // The field spans x 161 to 225 and the control is 11 units, 19 pixels, wide. It therefore
    // starts at 207, at the field's top and height instead of its own, and leaves the field 46 of
    // its 65 pixels.
    EXPECT_EQ(upDown->geometry(), QRect(field.right() - 19 + 1, field.top(), 19, field.height()));
    EXPECT_EQ(buddy->geometry(),
              QRect(field.left(), field.top(), field.width() - 19, field.height()));
}

TEST(DialogFont, SystemIsSansAndCourierNewIsMonospaceAtEightPoints) {
    // QFontInfo describes the font actually found, not the one asked for, so the pitch checks also
    // cover a substitute font.
    const QFont system = dialogFont({u"System", 8});
    EXPECT_EQ(system.pointSize(), 8);
    EXPECT_FALSE(QFontInfo(system).fixedPitch());
    const QFont courier = dialogFont({u"Courier New", 8});
    EXPECT_EQ(courier.pointSize(), 8);
    EXPECT_TRUE(QFontInfo(courier).fixedPitch());
    EXPECT_TRUE(QFontMetrics(system).inFont(QChar(u'Ж')));
    EXPECT_TRUE(QFontMetrics(courier).inFont(QChar(u'Ж')));
}

}  // namespace
}  // namespace velmora
