#pragma once

#include <array>
#include <string_view>

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

class QPainter;
class QRect;

namespace velmora {

// The glyphs of the characters numbers are written in, looked up once per font, so that a number
// is drawn as a run of glyphs at known advances with no text shaping: a table repaints a thousand
// numbers a frame. A text with any other character is drawn as text.
class NumberGlyphs {
public:
    static constexpr std::u16string_view kCharacters = u"0123456789-.";

    // The font to draw in; looked up again only when it changes.
    void useFont(const QFont& font);
    // `text` right-aligned in `rect`, centred on its height, in the painter's pen.
    void drawRight(QPainter& painter, const QRect& rect, const QString& text);

private:
    QFont font_;
    QRawFont raw_;
    bool looked_ = false;
    bool valid_ = false;
    std::array<quint32, kCharacters.size()> glyphs_{};
    std::array<qreal, kCharacters.size()> advances_{};
    QList<quint32> indexes_;
    QList<QPointF> positions_;
};

}  // namespace velmora
