#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/settings_sandbox.h"

class QDialog;
class QWidget;

namespace velmora::test {

struct ShownMessage {
    QString text;
    QString caption;
    QPointer<QWidget> owner;
};

// The fixture of every GUI test. It sandboxes the settings, puts the run's objects back to their
// start-up state (resetRunState), fixes the clock at 14 March 2006 09:30, records message boxes
// instead of showing them, and runs each modal dialog through the next handler queued with
// expectModal. A modal dialog that no handler expects fails the test and is closed, so nothing
// hangs.
class GuiTest : public ::testing::Test {
protected:
    using ModalHandler = std::function<void(QDialog& dialog)>;

    void SetUp() override;
    void TearDown() override;

    // The next modal dialog runs `handler` inside its loop; the dialog is closed afterwards if
    // the handler left it open.
    void expectModal(ModalHandler handler);

    const std::vector<ShownMessage>& messages() const { return messages_; }

    SettingsSandbox sandbox_;

private:
    void onModal(QDialog& dialog);
    void closeStrayModal();

    std::deque<ModalHandler> handlers_;
    std::vector<ShownMessage> messages_;
    std::vector<QPointer<QDialog>> running_;
    QTimer watchdog_;
};

// True when the window `window` has a fixed size and asks the window manager for the title bar's
// buttons it names alone, among them close and not maximize.
bool hasFixedSizeWithoutMaximize(const QWidget& window);

// Presses a key whose text is not ASCII, such as a Cyrillic mnemonic.
void typeText(QWidget& widget, const QString& text);

// Saves what `widget` shows as the PNG `name` in the build tree's screenshots folder, to look at,
// and returns the picture.
QImage saveScreenshot(QWidget& widget, const QString& name);

// The texts a widget shows: its title and those of its visible labels, buttons, group boxes, tab
// bars, edits, list items and table headers.
QStringList shownTexts(QWidget& widget);

// Saves the screenshot `name` and checks what it must show: a picture of `size` logical pixels
// that is not blank (several colours, some of them on a good share of it), and every one of
// `texts` among the texts the widget shows.
void expectScreen(QWidget& widget, const QString& name, QSize size, const QStringList& texts);

}  // namespace velmora::test
