/*
 * Covers message boxes both as a hook records them and as real modal dialogs. A test that wants
 * the real box first clears the hook, then hands expectModal() the checks to run on it, and only
 * then calls showMessageBox(), which returns after the box has closed. The last test covers a
 * modal dialog that was not announced in this way.
 */
#include "gui/widgets/message_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "gui/widgets/modal_run.h"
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
    setMessageBoxHook({});
    QWidget window;
    QWidget page(&window);
    window.show();
    // Set inside the callback and checked at the end, because the checks in there would be skipped
    // without a trace if no box ever opened.
    bool seen = false;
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
    EXPECT_TRUE(seen);
}

// The longest texts the program shows fit the 240-pixel application: the lines wrap between words.
TEST_F(MessageBoxTest, EveryBoxFitsTheWidthOfTheApplication) {
    setMessageBoxHook({});
    QWidget window;
    window.resize(240, 294);
    window.show();
    // Each case's text as shown, with its line breaks put back as `joinedBy`.
    struct Case {
        QString text;
        QString caption;
        // When this is empty the box may break the text where it needs to; otherwise the shown
        // text must match exactly, with each CR LF turned into a single line feed.
        QString shown;
        QString joinedBy;
    };
    // Sixty digits without a blank leave no place to wrap between words, and with an empty
    // `joinedBy` the pieces must join to the same sixty digits.
    const QString longWord(60, QLatin1Char('8'));
    const Case cases[] = {
        {"Указанная комбинация - пока не поддерживается!", "Ошибка", "", " "},
        {"Неправильно заданы параметры!", "Ошибка", "", " "},
        {"Дата расчета задана неверно!", "Ошибка", "", " "},
        // The readout at its widest line, and in its compact form: the lines fit as they are.
        {"x: 0\r\ny: -100000000000000000000", "", "x: 0\ny: -100000000000000000000", ""},
        {"x: 19000\r\ny: -1e+300", "", "x: 19000\ny: -1e+300", ""},
        {longWord, "", "", ""},  // a word wider than a line is cut between characters
    };
    for (const Case& c : cases) {
        expectModal([&](QDialog& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            EXPECT_LE(box.width(), 240) << c.text.toStdString();
            EXPECT_TRUE(window.frameGeometry().contains(box.frameGeometry()))
                << c.text.toStdString() << ": the box lies inside the window, frames included";
            QString shown = box.text();
            if (!c.shown.isEmpty()) {
                EXPECT_EQ(shown, c.shown);
            } else {
                // Undoes the breaks the box has added: where it wrapped at a blank, putting the
                // blank back for the line feed must give the original text, with nothing lost or
                // doubled.
                EXPECT_EQ(shown.replace('\n', c.joinedBy), c.text);
            }
        });
        showMessageBox(&window, c.text, c.caption);
    }
}

TEST_F(MessageBoxTest, AnUnexpectedModalDialogFailsTheTestInsteadOfHanging) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Неожиданный"));
    // The macro passes only if the call produces exactly one non-fatal failure containing this
    // text; it catches that failure, so this test itself still succeeds.
    EXPECT_NONFATAL_FAILURE(runModal(dialog), "unexpected modal dialog");
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace velmora
