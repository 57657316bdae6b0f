/*
 * Drives a real MainWindow with mouse and key events and checks its layout, its menu, the ways to
 * end the program and the windows it opens. The fixture shows and activates a fresh window before
 * the body of a test runs, because key events and focus depend on it. Ends of the program happen
 * inside runLoop, which turns them into an exit code to compare. A modal dialog holds up the call
 * that opens it, so a test registers its handler with expectModal first and checks what the
 * handler recorded once that call has returned.
 */
#include "gui/app/main_window.h"

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/app/app_icon.h"
#include "gui/app/menu_bar.h"
#include "gui/app/parameters_page.h"
#include "gui/position/document/position_document.h"
#include "gui/position/window/position_entry.h"
#include "gui/widgets/dialog_builder.h"
#include "support/event_waits.h"
#include "support/gui_fixture.h"

namespace velmora {
namespace {

// Must differ from 0, the code of a normal end, so that a loop stopped by the time limit cannot
// pass for one the action ended.
constexpr int kNotEnded = 99;

// The window is a member, so it is constructed before SetUp runs and destroyed after TearDown.
class MainWindowTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Set before the window is shown and taken away again in TearDown, while the window still
        // exists.
        setIconLoader(iconResource);
        window.show();
        window.activateWindow();
        // A fatal failure here keeps the test body from running, so no test sends keys to an
        // inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override {
        setIconLoader({});
        GuiTest::TearDown();
    }

    // Runs the application's event loop, does `action` inside it and returns the loop's exit
    // code; kNotEnded when the action did not end the loop within five seconds.
    static int runLoop(const std::function<void()>& action) {
        // The action is queued rather than called, because an exit requested before exec() has
        // started would not end the loop. The second timer only bounds the wait if the action
        // fails to end it.
        QTimer::singleShot(0, action);
        QTimer::singleShot(5000, [] { QCoreApplication::exit(kNotEnded); });
        return QApplication::exec();
    }

    // Opens the "Файл" menu and returns it.
    QMenu& openFileMenu() {
        // The click returns with the menu open instead of waiting for a choice, so callers can
        // send keys to the returned menu.
        QTest::mouseClick(&window.menuBar().fileButton(), Qt::LeftButton);
        QMenu& menu = window.menuBar().fileMenu();
        EXPECT_TRUE(menu.isVisible());
        return menu;
    }

    MainWindow window;
};

TEST_F(MainWindowTest, FramesThePageAboveTheMenuBar) {
    EXPECT_EQ(window.windowTitle(), "Velmora");
    // The height is the sum of the two parts: the page takes y 0 to 267 and the menu bar the 26
    // pixels from 268 on.
    EXPECT_EQ(window.size(), QSize(240, 268 + 26));
    EXPECT_EQ(window.page().geometry(), QRect(0, 0, 240, 268));
    EXPECT_EQ(window.menuBar().geometry(), QRect(0, 268, 240, 26));
    EXPECT_EQ(window.menuBar().fileButton().text(), QStringLiteral("Файл"));
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)));

    const QList<QAction*> items = window.menuBar().fileMenu().actions();
    // Two items as long as enablePositionWindow() has not been called; that call puts a third in
    // front of them.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("О &программе..."));
    EXPECT_EQ(items[0]->data().toInt(), 40003);
    EXPECT_EQ(items[1]->text(), QStringLiteral("&Выход"));
    EXPECT_EQ(items[1]->data().toInt(), 40009);
}

TEST_F(MainWindowTest, HasAFixedSizeAndNoMaximizeButton) {
    EXPECT_TRUE(test::hasFixedSizeWithoutMaximize(window));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// F10 opens the menu from the keyboard with its first item active; "Выход" shows Ctrl+Q, and
// after the menu the window's Ctrl+Q still closes it (no second, ambiguous shortcut).
TEST_F(MainWindowTest, F10OpensTheMenuAndExitShowsCtrlQ) {
    QMenu& menu = window.menuBar().fileMenu();
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(items[1]->shortcut().toString(QKeySequence::NativeText), "Ctrl+Q");
    EXPECT_TRUE(items[0]->shortcut().isEmpty());

    // The key is sent to a focused edit, so F10 has to work from inside a field and not just from
    // the window itself.
    auto* price = findControl<QLineEdit>(window.page(), 1001);
    price->setFocus();
    QTest::keyClick(price, Qt::Key_F10);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.activeAction(), items[0]);
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
    // Sent only after Esc has closed the menu, so the key reaches the edit and not the menu. It
    // runs inside the loop because closing the window has to end the program with code 0.
    const int code = runLoop([&] { QTest::keyClick(price, Qt::Key_Q, Qt::ControlModifier); });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(window.isVisible()) << "the window's Ctrl+Q closes it";
    // The price is still the default, so the Q was not typed into the field.
    EXPECT_EQ(price->text(), "14300");
}

TEST_F(MainWindowTest, TheArrowKeysAndEnterChooseExitFromTheMenuThatF10Opened) {
    QMenu& menu = window.menuBar().fileMenu();
    auto* price = findControl<QLineEdit>(window.page(), 1001);
    // F10 makes item 0 active, one Down moves to item 1, and Return triggers it; unlike Ctrl+Q
    // this leaves the window visible.
    const int code = runLoop([&] {
        QTest::keyClick(price, Qt::Key_F10);
        QTest::keyClick(&menu, Qt::Key_Down);
        // value(1) gives null for a list that is too short, where indexing would be out of range.
        EXPECT_EQ(menu.activeAction(), menu.actions().value(1));
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(window.isVisible()) << "Выход ends the loop without closing the window";
}

TEST_F(MainWindowTest, CtrlQInAnEditClosesTheWindowWithCodeZeroAndTypesNothing) {
    auto* price = findControl<QLineEdit>(window.page(), 1001);
    const int code = runLoop([price] {
        price->setFocus();
        QTest::keyClick(price, Qt::Key_Q, Qt::ControlModifier);
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(price->text(), "14300");
}

TEST_F(MainWindowTest, ExitThroughItsMnemonicEndsTheLoopWithoutClosingTheWindow) {
    // "в" is the letter marked by & in "&Выход"; the lower-case letter is enough to choose it.
    const int code = runLoop([this] { test::typeText(openFileMenu(), QStringLiteral("в")); });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, TheAboutBoxCoversTheContentAndClosesThroughOkOrEsc) {
    bool shown = false;
    // Registered before the letter "п" chooses "О &программе...", since typeText does not return
    // until the box is gone. The flag proves that the handler ran at all; without it, a box that
    // never opened would leave its checks unexecuted and the test green.
    expectModal([&](QDialog& box) {
        shown = true;
        EXPECT_EQ(box.windowTitle(), "About");
        // The box is a window of its own with a geometry in screen coordinates, so the page's
        // origin is mapped to the screen before the two are compared. The size is the page's,
        // without the menu bar.
        EXPECT_EQ(box.geometry(), QRect(window.page().mapToGlobal(QPoint(0, 0)), QSize(240, 268)));
        QStringList texts;
        bool hasIcon = false;
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            texts << label->text();
            hasIcon = hasIcon || !label->pixmap().isNull();
        }
        EXPECT_TRUE(hasIcon);
        EXPECT_TRUE(texts.contains("Velmora 1.01"));
        EXPECT_TRUE(texts.contains("www.example.org"));
        EXPECT_TRUE(test::hasFixedSizeWithoutMaximize(box));
        box.close();
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), QDialog::Accepted) << "its close button is OK";
    });
    test::typeText(openFileMenu(), QStringLiteral("п"));
    EXPECT_TRUE(shown);

    // Cleared so that the first opening cannot stand in for the second.
    shown = false;
    expectModal([&](QDialog& box) {
        shown = true;
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible()) << "Esc closes it";
        EXPECT_EQ(box.result(), QDialog::Accepted) << "as its close button does";
    });
    test::typeText(openFileMenu(), QStringLiteral("п"));
    EXPECT_TRUE(shown);
}

TEST_F(MainWindowTest, ARequestToComeForwardShowsTheWindowAgain) {
    window.showMinimized();
    window.bringToFront();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

// Another start while a modal window is open brings that window forward, not the main window it
// blocks.
TEST_F(MainWindowTest, ARequestToComeForwardWhileAModalWindowIsOpenRaisesIt) {
    QWidget* activeAfter = nullptr;
    QDialog* modal = nullptr;
    expectModal([&](QDialog& dialog) {
        modal = &dialog;
        // The dialog must be active before the request; otherwise the later check could not tell a
        // main window that took the activation from a dialog that never had it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        window.bringToFront();
        EXPECT_TRUE(test::runPendingEvents());  // the activation it asked for, if any, is taken
        // Read while the dialog is still open. After it closes, both pointers are compared as
        // addresses only and not dereferenced.
        activeAfter = QApplication::activeWindow();
        dialog.close();
    });
    test::typeText(openFileMenu(), QStringLiteral("п"));
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(activeAfter, modal);
}

// The program's menu starts with "Позиция...": the position window, with a new position from the
// page's inputs as typed. A position with unsaved changes is asked about before the program ends.
TEST_F(MainWindowTest, ThePositionItemOpensThePositionWindowWhichIsAskedAboutAtTheEnd) {
    window.enablePositionWindow();
    const QList<QAction*> items = window.menuBar().fileMenu().actions();
    // The new item comes first, so the About item moves from index 0 to 1.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("По&зиция..."));
    EXPECT_EQ(items[0]->data().toInt(), 40011);
    EXPECT_EQ(items[1]->data().toInt(), 40003);

    // Typed before the item is triggered, because the new position takes the inputs at its
    // opening: 15100 becomes both the futures price and the strike of its single leg.
    findControl<QLineEdit>(window.page(), 1001)->setText(QStringLiteral("15100"));
    items[0]->trigger();
    ASSERT_TRUE(hasPositionWindow());
    PositionDocument& document = positionDocument();
    EXPECT_EQ(document.position().market.futuresPrice, 15100.0);
    ASSERT_EQ(document.position().legs.size(), 1U);
    EXPECT_EQ(document.position().legs[0].strike, 15100.0);

    // The change is made on a copy and goes in through edit(), which is what gives the document
    // unsaved changes to ask about.
    Position edited = document.position();
    edited.legs[0].quantity = 3;
    document.edit(edited, QStringLiteral("количество"));
    expectModal([](QDialog& question) {
        question.findChild<QAbstractButton*>(QStringLiteral("cancel"))->click();
    });
    // close() returns false when the question is cancelled. Nothing was saved or discarded, so the
    // next close asks again and needs a handler of its own.
    EXPECT_FALSE(window.close()) << "the user kept the position: the program goes on";
    expectModal([](QDialog& question) {
        question.findChild<QAbstractButton*>(QStringLiteral("discard"))->click();
    });
    const int code = runLoop([&] { window.close(); });
    EXPECT_EQ(code, 0);
    destroyPositionWindow();
}

// The page's inputs give the position window's new positions while the main window lives; once
// it is gone, the stored inputs do (the window is not reached after its end).
TEST_F(MainWindowTest, NewPositionsTakeThePagesInputsOnlyWhileTheMainWindowLives) {
    {
        // A second main window, whose scope ends in mid-test; the fixture's own window lives on
        // but never had its position window enabled.
        MainWindow other;
        other.enablePositionWindow();
        findControl<QLineEdit>(other.page(), 1001)->setText(QStringLiteral("15100"));
        showPositionWindow();
        EXPECT_EQ(positionDocument().position().market.futuresPrice, 15100.0);
        // Destroyed so that the next showPositionWindow() starts a new position instead of showing
        // the one at 15100.
        destroyPositionWindow();
    }
    showPositionWindow();
    // The 15100 was typed but never stored, so the stored inputs still give 14300.
    EXPECT_EQ(positionDocument().position().market.futuresPrice, 14300.0) << "the default price";
    destroyPositionWindow();
}

}  // namespace
}  // namespace velmora
