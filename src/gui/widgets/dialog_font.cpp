/*
 * Picks the Qt font for a dialog template from its face name alone, then applies the point size to
 * whichever font was chosen, with 8 replacing zero or negative sizes.
 */
#include "gui/widgets/dialog_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "settings/qt_text.h"

namespace velmora {
namespace {

QFont monospaceFont(const QString& face) {
    QFont font(face);
    font.setStyleHint(QFont::TypeWriter);
    // QFontInfo describes the font Qt actually matched, so a proportional substitute fails here.
    if (QFontInfo(font).fixedPitch()) {
        return font;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

}  // namespace

QFont dialogFont(const DialogFont& font) {
    const QString face = toQString(font.face);
    QFont result = face.compare(u"Courier New", Qt::CaseInsensitive) == 0 ? monospaceFont(face)
                                                                          : QApplication::font();
    result.setPointSize(font.pointSize > 0 ? font.pointSize : 8);
    return result;
}

}  // namespace velmora
