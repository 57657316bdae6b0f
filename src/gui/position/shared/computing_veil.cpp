/*
 * Dims whatever is already drawn in an area and writes a notice over it; an alpha of 200 out of
 * 255 leaves the old figures faintly visible.
 */
#include "gui/position/shared/computing_veil.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPalette>
#include <QRect>

namespace velmora {

void paintComputingVeil(QPainter& painter, const QRect& area, const QPalette& palette) {
    QColor veil = palette.color(QPalette::Window);
    veil.setAlpha(200);
    painter.fillRect(area, veil);
    painter.setPen(palette.color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(area, Qt::AlignCenter,
                     QCoreApplication::translate("PositionWindow", "считается…"));
}

}  // namespace velmora
