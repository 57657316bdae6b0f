#include "settings/qt_text.h"

#include <string>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "gui/widgets/qt_canvas.h"

namespace velmora {
namespace {

// Texts whose first unit a UTF-16 decoder could take for a byte-order mark, and lone halves of a
// surrogate pair, which a 31-unit cut can leave.
const std::u16string kTexts[] = {
    u"\uFEFF14300",
    u"\uFFFE14300",
    u"14300\uFEFF",
    std::u16string(u"1430") + char16_t{0xD83D},
    std::u16string(1, char16_t{0xDE00}) + u"0.07",
};

// The units as they are, built without any decoding.
QString asUnits(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

TEST(QtText, EveryUnitCrossesTheBoundaryUnchanged) {
    for (const std::u16string& text : kTexts) {
        const QString converted = toQString(text);
        EXPECT_EQ(converted, asUnits(text));
        EXPECT_EQ(toU16(converted), text);
    }
}

const FontDescription kLabelFont{u"Courier New", -11, 400};

QImage blank() {
    QImage image(160, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(QtCanvasText, ATextStartingWithAMarkIsDrawnAndMeasuredAsItsUnits) {
    for (const std::u16string& text : {kTexts[0], kTexts[1]}) {
        QImage drawn = blank();
        {
            QPainter painter(&drawn);
            QtCanvas canvas(painter);
            canvas.selectFont(&kLabelFont);
            canvas.textOut(2, 2, text, nullptr);
        }
        QImage expected = blank();
        {
            QPainter painter(&expected);
            QtCanvas canvas(painter);  // the same painter state as above
            canvas.selectFont(&kLabelFont);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(2, 2 + painter.fontMetrics().ascent()), asUnits(text));
        }
        EXPECT_EQ(drawn, expected) << "text starting with U+" << std::hex << int{text[0]};

        QtTextMeasurer measurer;
        measurer.selectFont(&kLabelFont);
        EXPECT_EQ(measurer.textExtent(text).width,
                  QFontMetrics(resolveFont(kLabelFont)).horizontalAdvance(asUnits(text)));
    }
}

}  // namespace
}  // namespace velmora
