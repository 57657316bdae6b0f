/*
 * Builds a dialog's controls from a template and, for templates with the okButton style, turns
 * both Esc and the title bar's close button into acceptance; other dialogs keep QDialog's own
 * behaviour.
 */
#include "gui/widgets/template_dialog.h"

#include <QCloseEvent>

#include "gui/widgets/dialog_builder.h"

namespace velmora {

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(owner), okButton_((dialogTemplate.styles & dialog_style::okButton) != 0) {
    buildDialog(*this, dialogTemplate);
}

void TemplateDialog::reject() {
    if (okButton_) {
        accept();
        return;
    }
    QDialog::reject();
}

void TemplateDialog::closeEvent(QCloseEvent* event) {
    if (okButton_) {
        accept();
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

void coverWidget(QWidget& dialog, const QWidget& area) {
    dialog.setWindowFlags((dialog.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) &
                          ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowContextHelpButtonHint));
    dialog.setFixedSize(area.size());
    // For a window, setGeometry() takes screen coordinates and leaves out the frame, so the title
    // bar lies above the covered area.
    dialog.setGeometry(QRect(area.mapToGlobal(QPoint(0, 0)), area.size()));
}

}  // namespace velmora
