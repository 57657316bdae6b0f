/*
 * Runs dialogs through exec(), first queueing a zero-delay call to the observer if one is set.
 */
#include "gui/widgets/modal_run.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace velmora {
namespace {

ModalObserver& modalObserver() {
    static ModalObserver observer;
    return observer;
}

}  // namespace

void setModalObserver(ModalObserver observer) {
    modalObserver() = std::move(observer);
}

int runModal(QDialog& dialog) {
    if (modalObserver()) {
        QPointer<QDialog> watched(&dialog);
        // exec() blocks, so this is queued beforehand and fires from the dialog's event loop.
        QTimer::singleShot(0, &dialog, [watched] {
            if (watched != nullptr && modalObserver()) {
                modalObserver()(*watched);
            }
        });
    }
    return dialog.exec();
}

}  // namespace velmora
