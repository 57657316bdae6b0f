#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace velmora {

// The device's MB_OK message box: modal, owned by the window of `owner` (the window in front when
// null), captioned `caption`, no icon, one OK button; "\r\n" in the text breaks the line.
// Returns when the user has pressed OK.
void showMessageBox(QWidget* owner, const QString& text, const QString& caption);

// Test seam: while set, showMessageBox hands the owner, the text as given and the caption to the
// hook and returns at once; no box is shown. It may be set while another thread runs.
using MessageBoxHook =
    std::function<void(QWidget* owner, const QString& text, const QString& caption)>;
void setMessageBoxHook(MessageBoxHook hook);

}  // namespace velmora
