/*
 * Asks for a picture's width and height in a small modal form. sideBox makes both boxes with the
 * limits chart_export.h sets for a picture, so a size typed here is within them. askPictureSize
 * runs the form and reads the boxes only when it was accepted.
 */
#include "gui/position/export/picture_size_dialog.h"

#include <QCoreApplication>
#include <algorithm>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "gui/position/export/chart_export.h"
#include "gui/widgets/modal_run.h"

namespace velmora {
namespace {

QSpinBox* sideBox(QWidget* parent, int value, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(kMinChartPictureSide, kMaxChartPictureSide);
    box->setSuffix(QCoreApplication::translate("PositionWindow", " точек"));
    box->setAccelerated(true);
    // A chart larger than a picture may be starts at the limit: 10000 becomes 8192.
    box->setValue(std::clamp(value, kMinChartPictureSide, kMaxChartPictureSide));
    return box;
}

}  // namespace

QSize askPictureSize(QWidget* parent, QSize size) {
    // The dialog lives on the stack and owns the widgets made below as its children, so nothing is
    // deleted by hand.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("pictureSizeDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("PositionWindow", "Размер рисунка"));
    auto* width = sideBox(&dialog, size.width(), "pictureWidth");
    auto* height = sideBox(&dialog, size.height(), "pictureHeight");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("PositionWindow", "Далее..."));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("PositionWindow", "Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QCoreApplication::translate("PositionWindow", "&Ширина:"), width);
    form->addRow(QCoreApplication::translate("PositionWindow", "&Высота:"), height);
    form->addRow(buttons);
    width->selectAll();
    if (runModal(dialog) != QDialog::Accepted) {
        // The sides of a default QSize are -1, so the caller's isEmpty test takes it for a cancel.
        return QSize();
    }
    return QSize(width->value(), height->value());
}

}  // namespace velmora
