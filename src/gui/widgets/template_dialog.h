#pragma once

#include <QDialog>

#include "gui/widgets/dialog_template.h"

namespace velmora {

// A modal dialog built from its template. With the template's okButton style the title bar's
// close button is the dialog's OK (the result is Accepted), and Esc closes it as that button
// does: the device's dialogs with the shell's OK button have no Cancel.
class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* owner);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool okButton_;
};

// Places the window `dialog` over the screen area of `area` and fixes its size there: the device's
// full-screen dialogs cover the main window's content and are never resized, so their title bar
// offers a close button alone, no maximize button that could do nothing.
void coverWidget(QWidget& dialog, const QWidget& area);

}  // namespace velmora
