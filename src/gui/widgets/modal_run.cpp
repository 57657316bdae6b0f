#include "gui/widgets/modal_run.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "platform/guarded.h"

namespace velmora {
namespace {

// The test's observer, for the whole process: set and read under a lock, so that a test may set
// it while another thread runs.
Guarded<ModalObserver>& modalObserver() {
    static Guarded<ModalObserver> observer;
    return observer;
}

}  // namespace

void setModalObserver(ModalObserver observer) {
    modalObserver().store(std::move(observer));
}

int runModal(QDialog& dialog) {
    if (modalObserver().load()) {
        QPointer<QDialog> watched(&dialog);
        QTimer::singleShot(0, &dialog, [watched] {
            if (const ModalObserver observer = modalObserver().load(); observer && watched) {
                observer(*watched);
            }
        });
    }
    return dialog.exec();
}

}  // namespace velmora
