/*
 * Shows a modal text box with an OK button, unless a hook is set, which then receives the
 * arguments while no box is built.
 */
#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "platform/ui/modal_run.h"

namespace velmora {
namespace {

// The function-local static is constructed on first use, so a hook may be set even during static
// initialisation.
MessageBoxHook& messageBoxHook() {
    static MessageBoxHook hook;
    return hook;
}

QWidget* ownerWindow(QWidget* owner) {
    if (owner != nullptr) {
        return owner->window();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

}  // namespace

void setMessageBoxHook(MessageBoxHook hook) {
    messageBoxHook() = std::move(hook);
}

void showMessageBox(QWidget* owner, const QString& text, const QString& caption) {
    if (messageBoxHook()) {
        messageBoxHook()(owner, text, caption);
        return;
    }
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, caption, shown, QMessageBox::Ok, ownerWindow(owner));
    // Otherwise Qt guesses the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->setIcon(QIcon());  // some styles decorate standard buttons; the device's box had none
    }
    runModal(box);
}

}  // namespace velmora
