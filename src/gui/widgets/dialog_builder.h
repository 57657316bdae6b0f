#pragma once

#include <functional>

#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

#include "gui/widgets/dialog_template.h"

namespace velmora {

// Dialog units to logical pixels: 1 unit = 1.75 pixels both ways (base units 7 x 14), rounded
// half away from zero like the device's MulDiv.
int dialogUnitsToPixels(int units);
QRect dialogRectToPixels(const DialogRect& rect);

// Gives `dialog` the template's font, caption and size, and creates the controls as its direct
// children in template order, which is also their tab order. Each control with an id carries the
// id in decimal as its objectName. An up-down control with autoBuddy takes the control created
// just before it as its buddy.
void buildDialog(QWidget& dialog, const DialogTemplate& dialogTemplate);

// The control with `id` among the direct children of `dialog` (GetDlgItem); null when absent.
QWidget* findControl(const QWidget& dialog, int id);

template <typename Control>
Control* findControl(const QWidget& dialog, int id) {
    return qobject_cast<Control*>(findControl(dialog, id));
}

// The control with `id` of the kind the caller knows it has from the dialog's template. A wrong id
// or kind is a fault of the program, not of the user: it stops a debug or test build at once with
// the dialog and the id, and a release build with a fatal message.
template <typename Control>
Control& requireControl(const QWidget& dialog, int id) {
    Control* control = findControl<Control>(dialog, id);
    Q_ASSERT_X(control != nullptr, "requireControl",
               "the dialog has no control of this id and kind");
    if (control == nullptr) {
        qFatal("dialog %s has no control %d of the expected kind",
               qUtf8Printable(dialog.objectName()), id);
    }
    return *control;
}

// Where icon controls get their images: the application registers its icon resources.
using IconLoader = std::function<QIcon(int resource)>;
void setIconLoader(IconLoader loader);

}  // namespace velmora
