/*
 * Draws right-aligned numbers straight from glyph indexes and advances. useFont fills the tables
 * for a font and drawRight reads them, so useFont comes first; until it has found a usable font,
 * drawRight falls back to ordinary text drawing.
 */
#include "gui/position/table/number_glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <QGlyphRun>
#include <QPainter>
#include <QRect>

namespace velmora {

// looked_ is needed besides the comparison: the first font may equal the default font_ and must
// still be looked up.
void NumberGlyphs::useFont(const QFont& font) {
    if (looked_ && font == font_) {
        return;
    }
    looked_ = true;
    font_ = font;
    raw_ = QRawFont::fromFont(font);
    valid_ = raw_.isValid();
    if (!valid_) {
        return;
    }
    const QString characters =
        QString::fromUtf16(kCharacters.data(), static_cast<qsizetype>(kCharacters.size()));
    const QList<quint32> indexes = raw_.glyphIndexesForString(characters);
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes);
    // Index 0 is the font's missing glyph. One missing character makes the whole font unusable
    // here, and its numbers are drawn as text.
    valid_ = indexes.size() == characters.size() && advances.size() == indexes.size() &&
             std::none_of(indexes.begin(), indexes.end(), [](quint32 i) { return i == 0; });
    for (qsizetype i = 0; valid_ && i < indexes.size(); ++i) {
        glyphs_[static_cast<std::size_t>(i)] = indexes[i];
        advances_[static_cast<std::size_t>(i)] = advances[i].x();
    }
}

void NumberGlyphs::drawRight(QPainter& painter, const QRect& rect, const QString& text) {
    indexes_.clear();
    positions_.clear();
    qreal x = 0.0;
    // x ends as the text's full width. A foreign character abandons the run before anything is
    // painted, so the text is not drawn twice.
    for (const QChar c : text) {
        const std::size_t k = kCharacters.find(c.unicode());
        if (!valid_ || k == std::u16string_view::npos) {
            painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, text);
            return;
        }
        indexes_.push_back(glyphs_[k]);
        positions_.push_back(QPointF(x, 0.0));
        x += advances_[k];
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes_);
    run.setPositions(positions_);
    // In a rectangle from 0 with height 20, an ascent of 12 and a descent of 4 give 0 + 2 + 12 =
    // 14.
    const qreal baseline =
        rect.top() + (rect.height() - (raw_.ascent() + raw_.descent())) / 2 + raw_.ascent();
    // QRect::right() is the last column inside, so 1 is added to reach the edge.
    painter.drawGlyphRun(QPointF(rect.right() + 1 - x, std::round(baseline)), run);
}

}  // namespace velmora
