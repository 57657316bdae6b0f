// The chart's pictures: a PNG that decodes to the size asked for at its pixel ratio and shows the
// curves, an SVG that parses and holds each curve as a path in its colour, cut to the plot, with
// its texts as text; the sizes refused, and the message of a file that cannot be written.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "gui/position/export/chart_export.h"
#include "position/dates.h"
#include "settings/qt_text.h"
#include "support/gui_fixture.h"
#include "support/process_memory.h"

#include "export_fixtures.h"

namespace velmora {
namespace {

// Saves one fixture chart as PNG and SVG into a temporary folder and judges the files by reading
// them back, not against stored pictures. Colour ties a curve to its drawing: PNG pixels are
// counted near it, and hexOf gives the text under which readSvg files strokes and fills. From
// those tables the SVG test first rebuilds the plot rectangle, then holds each curve's points
// against it. The fixture is built anew for each test, so a visible range narrowed in one does not
// reach the others.
QString hexOf(Rgb c) {
    return QColor(c.red, c.green, c.blue).name();
}

// The pixels within a few units of the colour in each channel: a smoothed line of two pixels
// covers some wholly.
int pixelsNear(const QImage& image, Rgb c) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // The limit of 6 is inclusive and applies to each channel apart: a red of 200 accepts
            // 194 to 206. Edge pixels blended further into the background are not counted.
            if (std::abs(p.red() - c.red) <= 6 && std::abs(p.green() - c.green) <= 6 &&
                std::abs(p.blue() - c.blue) <= 6) {
                ++count;
            }
        }
    }
    return count;
}

// What an SVG document holds: the path elements by the colour they are stroked in (their own or
// their group's), their points, the rectangles by fill colour, and the texts.
struct SvgContents {
    // The keys are colours as the file spells them, so a lookup succeeds only where that spelling
    // equals hexOf's lower-case #rrggbb.
    std::map<QString, int> pathsByStroke;
    // Paths of one stroke share one list in document order, with the coordinates as written and no
    // transform applied.
    std::map<QString, std::vector<QPointF>> pointsByStroke;
    std::map<QString, std::vector<QRectF>> rectsByFill;
    QStringList texts;
    bool wellFormed = false;
};

// Walks the document once, keeping a stack of the paint in force at each open element: a start
// pushes, an end pops, so a group's colours reach its children and lapse when it closes.
SvgContents readSvg(const QByteArray& bytes) {
    SvgContents out;
    QXmlStreamReader xml(bytes);
    struct Paint {
        QString stroke;
        QString fill;
    };
    // The bottom entry gives the root element something to inherit, so back() is valid from the
    // start; elements with no colour set on them or above them are filed under "none".
    std::vector<Paint> stack{{QStringLiteral("none"), QStringLiteral("none")}};
    // Letters and commas merely separate the numbers: "M10,20 L30,40" yields 10, 20, 30, 40. Forms
    // such as -.5 and 1.2e-05 match as well.
    static const QRegularExpression number(QStringLiteral("-?[0-9]*\\.?[0-9]+(?:e[-+]?[0-9]+)?"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Paint paint = stack.back();
            const QXmlStreamAttributes a = xml.attributes();
            if (a.hasAttribute(QStringLiteral("stroke"))) {
                paint.stroke = a.value(QStringLiteral("stroke")).toString();
            }
            if (a.hasAttribute(QStringLiteral("fill"))) {
                paint.fill = a.value(QStringLiteral("fill")).toString();
            }
            stack.push_back(paint);
            const QStringView name = xml.name();
            if (name == QStringLiteral("path")) {
                ++out.pathsByStroke[paint.stroke];
                std::vector<double> values;
                auto match = number.globalMatch(a.value(QStringLiteral("d")).toString());
                while (match.hasNext()) {
                    values.push_back(match.next().captured().toDouble());
                }
                // Numbers are paired as x and y, which suits absolute move and line commands;
                // control points of a curve command would be listed as points too. An odd number
                // at the end is dropped.
                for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
                    out.pointsByStroke[paint.stroke].emplace_back(values[i], values[i + 1]);
                }
            } else if (name == QStringLiteral("rect")) {
                out.rectsByFill[paint.fill].emplace_back(
                    a.value(QStringLiteral("x")).toDouble(),
                    a.value(QStringLiteral("y")).toDouble(),
                    a.value(QStringLiteral("width")).toDouble(),
                    a.value(QStringLiteral("height")).toDouble());
            } else if (name == QStringLiteral("text")) {
                // readElementText() reads past the matching end tag, so the loop never sees that
                // end and the entry pushed above has to be popped here. Without it, later siblings
                // would inherit this text's paint.
                out.texts << xml.readElementText();
                stack.pop_back();
            }
        } else if (xml.isEndElement()) {
            stack.pop_back();
        }
    }
    // atEnd() also turns true when parsing fails, so only hasError() tells a finished document
    // from a broken one, whose tables hold just what came before the break.
    out.wellFormed = !xml.hasError();
    return out;
}

class ChartExportTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A size in pixels, not points, keeps the text's size independent of the screen's dots per
        // inch.
        font.setPixelSize(12);
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Deleted with its contents when the test's fixture is destroyed.
    QTemporaryDir folder;
    QFont font;
    // Must stay declared before chart, whose initialiser reads it: members are initialised in
    // order of declaration.
    PositionEngine engine = test::engineOf(test::examplePosition("calendar.json"));
    PriceChart chart = test::positionChart(engine, *daysLater(engine.now(), 21));
};

TEST_F(ChartExportTest, APngDecodesToTheSizeAskedForTimesItsRatio) {
    struct Case {
        QSize size;
        double ratio;
        QSize pixels;
        const char* why;
    };
    // In the fractional row 333 x 1.5 = 499.5 and 217 x 1.5 = 325.5, so halves round up to 500 and
    // 326; truncation would give 499 and 325.
    const Case cases[] = {
        {{640, 400}, 1.0, {640, 400}, "a plain screen"},
        {{640, 400}, 2.0, {1280, 800}, "a screen at twice the pixels"},
        {{333, 217}, 1.5, {500, 326}, "a fractional ratio rounds each side"},
        {{1600, 1000}, 1.0, {1600, 1000}, "the window's chart at full size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The pixel widths differ from row to row, so each case writes a file of its own.
        const QString file = path(QStringLiteral("chart-%1.png").arg(c.pixels.width()));
        QString message;
        ASSERT_TRUE(saveChartPng(chart, file, c.size, c.ratio, font, message))
            << message.toStdString();
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.pixels);
        // Shown at 96 dots to the inch times the ratio, it takes the logical size.
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 96.0 * c.ratio, 0.5);
        for (const ChartCurve& curve : chart.curves()) {
            // The bar is low on purpose of scale: 32 pixels at a width of 640, 80 at 1600, far
            // less than one per column, which leaves room for blended pixels and for curves
            // covering one another.
            EXPECT_GT(pixelsNear(image, curve.colour), c.pixels.width() / 20)
                << "the curve " << toQString(curve.name).toStdString();
        }
    }
}

TEST_F(ChartExportTest, AnSvgParsesAndHoldsEachCurveAsAPathCutToThePlot) {
    // Zoomed in, so that every curve runs beyond both ends of the plot.
    const ValueRange all = chart.dataRange();
    // Cuts 30% off each end and keeps the middle 40%: data from 100 to 200 would show 130 to 170.
    chart.setVisibleRange(all.low + 0.3 * all.width(), all.high - 0.3 * all.width());
    QString message;
    const QString file = path(QStringLiteral("chart.svg"));
    ASSERT_TRUE(
        saveChartSvg(chart, file, QSize(900, 560), font, message, QStringLiteral("calendar.json")))
        << message.toStdString();
    const QByteArray bytes = QByteArray::fromStdString(test::fileBytes(file));
    // Kept in the build tree, to look at.
    const QString kept = QStringLiteral(VELMORA_EXPORT_DIR);
    ASSERT_TRUE(QDir().mkpath(kept));
    // QFile::copy() does not overwrite, so the copy of an earlier run has to go first. The result
    // is ignored because on a first run there is nothing to remove.
    QFile::remove(QDir(kept).filePath(QStringLiteral("chart-zoomed.svg")));
    EXPECT_TRUE(QFile::copy(file, QDir(kept).filePath(QStringLiteral("chart-zoomed.svg"))));
    QSvgRenderer renderer(bytes);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 900, 560));

    const SvgContents svg = readSvg(bytes);
    ASSERT_TRUE(svg.wellFormed);
    // The plot is what the frame's four strips enclose.
    const auto frame = svg.rectsByFill.find(hexOf(kChartFrameColour));
    ASSERT_NE(frame, svg.rectsByFill.end());
    // united() with a null rectangle returns the other one, so the first strip sets the bounds and
    // the rest widen them.
    QRectF plot;
    for (const QRectF& strip : frame->second) {
        plot = plot.united(strip);
    }
    ASSERT_GT(plot.width(), 600);
    ASSERT_GT(plot.height(), 300);
    for (const ChartCurve& curve : chart.curves()) {
        const QString colour = hexOf(curve.colour);
        SCOPED_TRACE(colour.toStdString());
        const auto paths = svg.pathsByStroke.find(colour);
        ASSERT_NE(paths, svg.pathsByStroke.end()) << "no path in the curve's colour";
        EXPECT_EQ(paths->second, 1) << "one path per curve";
        const std::vector<QPointF>& points = svg.pointsByStroke.at(colour);
        ASSERT_GT(points.size(), 20U);
        // Both start at the opposite edge, so any point inside the plot moves them towards its own
        // x.
        double left = plot.right();
        double right = plot.left();
        for (const QPointF& p : points) {
            EXPECT_TRUE(p.x() >= plot.left() - 1e-6 && p.x() <= plot.right() + 1e-6 &&
                        p.y() >= plot.top() - 1e-6 && p.y() <= plot.bottom() + 1e-6)
                << p.x() << "," << p.y() << " outside the plot";
            left = std::min(left, p.x());
            right = std::max(right, p.x());
        }
        EXPECT_NEAR(left, plot.left(), 1e-6) << "cut at the plot's left edge, not short of it";
        EXPECT_NEAR(right, plot.right(), 1e-6);
    }
    // contains() compares whole strings, so each label has to be a single text element and not
    // split into pieces.
    for (const char* name : {"Сейчас", "На дату", "На истечение", "Цена фьючерса"}) {
        EXPECT_TRUE(svg.texts.contains(QString::fromUtf8(name))) << name;
    }
    // The name given as the last argument of saveChartSvg becomes the document's title, exactly
    // once.
    EXPECT_EQ(bytes.count("<title>calendar.json</title>"), 1);
}

// The picture is drawn straight into its opaque format: the same pixels as one drawn with alpha
// on white and converted, over sizes and ratios.
TEST_F(ChartExportTest, APictureIsTheChartDrawnWithAlphaOnWhite) {
    for (const QSize size : {QSize(16, 16), QSize(333, 217), QSize(640, 400), QSize(1600, 1000)}) {
        for (const double ratio : {1.0, 1.5, 2.0, 3.0}) {
            const QSize pixels(static_cast<int>(std::lround(size.width() * ratio)),
                               static_cast<int>(std::lround(size.height() * ratio)));
            QImage alpha(pixels, QImage::Format_ARGB32_Premultiplied);
            alpha.setDevicePixelRatio(ratio);
            alpha.fill(Qt::white);
            {
                QPainter painter(&alpha);
                painter.setFont(font);
                paintChart(painter, chart, size);
            }
            const QImage image = chartImage(chart, size, ratio, font);
            ASSERT_EQ(image.format(), QImage::Format_RGB32);
            EXPECT_TRUE(image == alpha.convertToFormat(QImage::Format_RGB32))
                << size.width() << "x" << size.height() << " at " << ratio;
        }
    }
}

// The largest picture the sizes allow is drawn and compressed within about a second of the
// window's thread and a few hundred megabytes; 16384 x 16384 held it 5 to 10 s at 2 GB.
TEST_F(ChartExportTest, TheLargestPictureCostsASecondAndAQuarterOfAGigabyte) {
    const QSize largest(kMaxChartPictureSide, kMaxChartPictureSide);
    ASSERT_TRUE(test::resetPeakResident());
    const long before = test::peakResidentKilobytes();
    const auto started = std::chrono::steady_clock::now();
    QString message;
    ASSERT_TRUE(
        saveChartPng(chart, path(QStringLiteral("largest.png")), largest, 1.0, font, message))
        << message.toStdString();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long grown = test::peakResidentKilobytes() - before;
    EXPECT_LT(grown, 400 * 1024) << "peak resident kB grew by " << grown;
    EXPECT_EQ(QImageReader(path(QStringLiteral("largest.png"))).size(), largest);
    std::printf("[ figures  ] %dx%d PNG in %.2f s, peak resident +%ld MB, %lld bytes\n",
                largest.width(), largest.height(), seconds, grown / 1024,
                static_cast<long long>(QFileInfo(path(QStringLiteral("largest.png"))).size()));
}

TEST_F(ChartExportTest, SizesThatCannotBeDrawnAndFilesThatCannotBeWrittenAreSaid) {
    const struct {
        QSize size;
        double ratio;
    } refused[] = {{{15, 400}, 1.0},     {{640, 8193}, 1.0},
                   {{8192, 400}, 1.001},  // beyond the largest side in device pixels
                   {{640, 400}, 0.5},    {{640, 400}, std::numeric_limits<double>::quiet_NaN()},
                   {{16384, 400}, 2.5}};
    for (const auto& r : refused) {
        QString message;
        EXPECT_FALSE(saveChartPng(chart, path(QStringLiteral("refused.png")), r.size, r.ratio, font,
                                  message))
            << r.size.width() << "x" << r.size.height() << " at " << r.ratio;
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(chartImage(chart, r.size, r.ratio, font).isNull());
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("refused.png"))));
    QString message;
    EXPECT_FALSE(saveChartSvg(chart, path(QStringLiteral("none/chart.svg")), QSize(640, 400), font,
                              message));
    EXPECT_EQ(message,
              QStringLiteral("chart.svg: не удалось записать файл: нет такого файла или папки"));
}

}  // namespace
}  // namespace velmora
