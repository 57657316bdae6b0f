/*
 * Checks showMessageBox both ways: with the fixture's hook, which records each message in place of
 * a dialog, and with the hook removed, when a real modal QMessageBox opens. Modal dialogs are
 * answered by a handler given to expectModal beforehand; one that no handler expects becomes a
 * test failure.
 */
#include "platform/ui/message_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/modal_run.h"
#include "support/gui_fixture.h"

namespace velmora {
namespace {

using MessageBoxTest = test::GuiTest;

TEST_F(MessageBoxTest, TheHookRecordsTextCaptionAndOwnerAndNothingBlocks) {
    QWidget window;
    QWidget page(&window);
    showMessageBox(&page, QStringLiteral("Неправильно заданы параметры!"),
                   QStringLiteral("Ошибка"));
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Неправильно заданы параметры!"));
    EXPECT_EQ(messages()[0].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(messages()[0].owner, &page);
}

TEST_F(MessageBoxTest, TheRealBoxHasNoIconOneOkAndBreaksLinesAtCrLf) {
    // An empty hook takes the recorder away, so the call below opens the real box.
    setMessageBoxHook({});
    QWidget window;
    QWidget page(&window);
    window.show();
    bool seen = false;
    // Has to be set before showMessageBox, since the box is checked and closed while that call is
    // still running.
    expectModal([&](QDialog& dialog) {
        seen = true;
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), &window) << "owned by the page's window";
        EXPECT_TRUE(box->isModal());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Ошибка"));
        EXPECT_EQ(box->text(), QStringLiteral("первая\nвторая"));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        EXPECT_FALSE(box->isVisible());
    });
    showMessageBox(&page, QStringLiteral("первая\r\nвторая"), QStringLiteral("Ошибка"));
    // The checks above sit in the handler and would be skipped silently if no dialog opened.
    EXPECT_TRUE(seen);
}

TEST_F(MessageBoxTest, AnUnexpectedModalDialogFailsTheTestInsteadOfHanging) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Неожиданный"));
    // Passes only if runModal reports one nonfatal failure containing this text; the macro keeps
    // that failure from counting against the test.
    EXPECT_NONFATAL_FAILURE(runModal(dialog), "unexpected modal dialog");
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace velmora
