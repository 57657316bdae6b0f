#pragma once

#include <functional>

class QDialog;

namespace velmora {

// Runs `dialog` modally with exec() on the one thread and returns its result code.
int runModal(QDialog& dialog);

// Test seam: while set, every modal run hands its dialog to the observer once the dialog is shown
// and its loop runs; the observer may inspect it, drive it and close it, and set another observer.
// It may be set while another thread runs.
using ModalObserver = std::function<void(QDialog& dialog)>;
void setModalObserver(ModalObserver observer);

}  // namespace velmora
