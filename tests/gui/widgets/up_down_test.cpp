/*
 * Drives an up-down control by clicks on its arrow buttons and by arrow keys, then reads back the
 * neighbouring field, the position and the reported steps. With a buddy, the control changes the
 * number in that field and keeps it within the range. Without one, the test looks at the direction
 * that each click reports.
 */
#include "gui/widgets/up_down.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

QToolButton* arrow(UpDownControl& upDown, Qt::ArrowType type) {
    for (QToolButton* button : upDown.findChildren<QToolButton*>()) {
        if (button->arrowType() == type) {
            return button;
        }
    }
    return nullptr;
}

// A missing button ends only this helper, not the calling test, which goes on with no clicks made.
void press(UpDownControl& upDown, Qt::ArrowType type, int times = 1) {
    QToolButton* button = arrow(upDown, type);
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < times; ++i) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

std::vector<int> steps(const QSignalSpy& spy) {
    std::vector<int> result;
    for (const QList<QVariant>& call : spy) {
        result.push_back(call.at(0).toInt());
    }
    return result;
}

class BuddyUpDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window owns both children through Qt's parent link, so the fixture keeps plain
        // pointers and deletes neither.
        buddy = new QLineEdit(&window);
        buddy->setGeometry(10, 10, 60, 24);
        upDown = new UpDownControl(UpDownControl::Orientation::vertical, &window);
        // The size comes before the buddy is attached, because attaching takes this width of 19
        // off the field's right side.
        upDown->resize(19, 24);
        upDown->setBuddy(buddy, true);
        upDown->setSetBuddyInt(true);
        upDown->setArrowKeys(true);
        upDown->setRange(1, 50);
        window.show();
    }
    QWidget window;
    QLineEdit* buddy = nullptr;
    UpDownControl* upDown = nullptr;
};

TEST_F(BuddyUpDownTest, StepsTheBuddysNumberAndStopsAtBothEnds) {
    QSignalSpy spy(upDown, &UpDownControl::stepped);
    buddy->setText("48");
    // 48 goes to 49, then 50, and stays there: the third click changes nothing but still reports
    // 1.
    press(*upDown, Qt::UpArrow, 3);
    EXPECT_EQ(buddy->text(), "50");
    buddy->setText("3");
    press(*upDown, Qt::DownArrow, 4);
    EXPECT_EQ(buddy->text(), "1");
    EXPECT_EQ(upDown->position(), 1);
    EXPECT_EQ(steps(spy), (std::vector<int>{1, 1, 1, -1, -1, -1, -1}))
        << "reported at the ends too";
}

TEST_F(BuddyUpDownTest, ArrowKeysInTheBuddyStepAndOutOfRangeTextsComeBack) {
    buddy->setText("10");
    QTest::keyClick(buddy, Qt::Key_Up);
    QTest::keyClick(buddy, Qt::Key_Up);
    QTest::keyClick(buddy, Qt::Key_Down);
    EXPECT_EQ(buddy->text(), "11");
    buddy->setText("60");
    // One step down from 60 would be 59, still above the range, so the field shows 50.
    press(*upDown, Qt::DownArrow);
    EXPECT_EQ(buddy->text(), "50") << "a number beyond the range goes to its nearer end";
    buddy->setText("");
    press(*upDown, Qt::UpArrow);
    EXPECT_EQ(buddy->text(), "50") << "no number: steps from the control's own position";
}

TEST_F(BuddyUpDownTest, SitsAtTheBuddysRightEdge) {
    // The field covered x 10 to 69; 10 + 60 - 19 = 51 is the control's left edge, and 41 pixels
    // remain.
    EXPECT_EQ(upDown->geometry(), QRect(51, 10, 19, 24));
    EXPECT_EQ(buddy->geometry(), QRect(10, 10, 41, 24));
}

TEST(UpDownWithoutBuddy, ReportsOnlyTheSignOfEachStepEvenPastTheRange) {
    for (const auto orientation :
         {UpDownControl::Orientation::horizontal, UpDownControl::Orientation::vertical}) {
        const bool horizontal = orientation == UpDownControl::Orientation::horizontal;
        UpDownControl upDown(orientation);
        upDown.resize(horizontal ? 21 : 10, horizontal ? 10 : 21);
        upDown.setRange(1, 10);
        upDown.setPosition(9);
        upDown.show();
        // The spy starts after the range and position are set, so it holds only what the clicks
        // report.
        QSignalSpy spy(&upDown, &UpDownControl::stepped);
        // From 9 with an upper end of 10, the second and third clicks go past the range.
        press(upDown, horizontal ? Qt::RightArrow : Qt::UpArrow, 3);
        press(upDown, horizontal ? Qt::LeftArrow : Qt::DownArrow);
        EXPECT_EQ(steps(spy), (std::vector<int>{1, 1, 1, -1}))
            << (horizontal ? "horizontal" : "vertical");
        EXPECT_EQ(upDown.position(), 9);
    }
}

}  // namespace
}  // namespace velmora
