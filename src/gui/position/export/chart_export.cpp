#include "gui/position/export/chart_export.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include "gui/position/export/export_file.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/widgets/qt_plot_canvas.h"

namespace velmora {
namespace {

// The resolution of a logical pixel: CSS's 96 to the inch, which SVG's user units share.
constexpr int kLogicalDpi = 96;
constexpr double kMetresPerInch = 0.0254;

// The chart's font with its family resolved: an SVG names the face that was measured, not an
// alias that another renderer resolves to another face.
QFont resolvedFont(const QFont& font) {
    QFont resolved = font;
    resolved.setFamily(QFontInfo(font).family());
    return resolved;
}

struct Segment {
    PlotPoint from;
    PlotPoint to;
};

// The part of the segment inside the rectangle (edges included), by Liang and Barsky's clipping;
// none when it lies outside.
std::optional<Segment> clipSegment(PlotPoint a, PlotPoint b, const PixelRect& r) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double enter = 0.0;
    double leave = 1.0;
    const double directions[4] = {-dx, dx, -dy, dy};
    const double distances[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        const double p = directions[i];
        const double q = distances[i];
        if (p == 0.0) {
            if (q < 0.0) {
                return std::nullopt;
            }
            continue;
        }
        const double t = q / p;
        if (p < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) {
            return std::nullopt;
        }
    }
    const auto at = [&](double t) { return PlotPoint{a.x + t * dx, a.y + t * dy}; };
    return Segment{enter == 0.0 ? a : at(enter), leave == 1.0 ? b : at(leave)};
}

bool inside(PlotPoint p, const PixelRect& r) {
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

// The plot canvas of an SVG document. Qt's SVG writer keeps no clip, so this canvas cuts what is
// drawn under one itself: a line to its part inside, a polyline to its runs inside, a fill to
// the overlap, a dot kept when its centre is inside. A polyline goes out as a path, so that each
// curve is one path element in its colour that drawing programs edit as a curve.
class SvgPlotCanvas final : public PlotCanvas {
public:
    explicit SvgPlotCanvas(QPainter& painter) : painter_(painter), inner_(painter) {}

    const FontDescription* selectFont(const FontDescription* font) override {
        return inner_.selectFont(font);
    }
    TextExtent textExtent(std::u16string_view text) override { return inner_.textExtent(text); }
    void setStroke(const Stroke& stroke) override { inner_.setStroke(stroke); }

    void line(PlotPoint from, PlotPoint to) override {
        if (!clip_) {
            inner_.line(from, to);
        } else if (const std::optional<Segment> part = clipSegment(from, to, *clip_)) {
            inner_.line(part->from, part->to);
        }
    }

    void polyline(std::span<const PlotPoint> points) override {
        QPainterPath path;
        std::optional<PlotPoint> end;  // where the run being drawn ends so far
        for (std::size_t i = 1; i < points.size(); ++i) {
            std::optional<Segment> part = Segment{points[i - 1], points[i]};
            if (clip_) {
                part = clipSegment(points[i - 1], points[i], *clip_);
            }
            if (!part) {
                end.reset();
                continue;
            }
            if (!end || !(*end == part->from)) {
                path.moveTo(part->from.x, part->from.y);
            }
            path.lineTo(part->to.x, part->to.y);
            end = part->to;
        }
        if (!path.isEmpty()) {
            painter_.drawPath(path);
        }
    }

    void fillRect(const PixelRect& rect, Rgb colour, std::uint8_t opacity) override {
        PixelRect r = rect;
        if (clip_) {
            r = {std::max(r.left, clip_->left), std::max(r.top, clip_->top),
                 std::min(r.right, clip_->right), std::min(r.bottom, clip_->bottom)};
        }
        inner_.fillRect(r, colour, opacity);
    }

    void dot(PlotPoint centre, double radius, Rgb colour) override {
        if (!clip_ || inside(centre, *clip_)) {
            inner_.dot(centre, radius, colour);
        }
    }

    void text(std::int32_t x, std::int32_t y, std::u16string_view text, Rgb colour) override {
        inner_.text(x, y, text, colour);
    }

    void setClip(const PixelRect* clip) override {
        clip_ = clip != nullptr ? std::optional<PixelRect>(*clip) : std::nullopt;
    }

private:
    QPainter& painter_;
    QtPlotCanvas inner_;
    std::optional<PixelRect> clip_;
};

void layOutAndDraw(PlotCanvas& canvas, const PriceChart& chart, QSize size) {
    PriceChart copy = chart;
    copy.layout(canvas, size.width(), size.height());
    copy.draw(canvas);
}

const QColor kCaptionInk(90, 90, 90);
const QColor kCaptionRule(200, 200, 200);

// The height of the caption's band at the foot of a picture of `size` in `font`: its lines with
// half a line above and below; 0 when there is none, or when the chart would keep less than
// twice that height (a picture too small for words).
int captionHeight(const QStringList& caption, const QFont& font, QSize size) {
    if (caption.isEmpty()) {
        return 0;
    }
    const int line = QFontMetrics(font).height();
    const int band = line * (static_cast<int>(caption.size()) + 1);
    return size.height() - band >= 2 * band ? band : 0;
}

// The caption's lines in the band of `height` at the foot of `size`, under a thin rule; a line
// too long for the width ends in an ellipsis.
void drawCaption(QPainter& painter, const QStringList& caption, QSize size, int height) {
    const QFontMetrics metrics(painter.font());
    const int line = metrics.height();
    const int top = size.height() - height;
    const int margin = line / 2;
    painter.save();
    painter.setPen(QPen(kCaptionRule, 1));
    painter.drawLine(QPointF(margin, top + 0.5), QPointF(size.width() - margin, top + 0.5));
    painter.setPen(kCaptionInk);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QRect where(margin, top + margin + static_cast<int>(i) * line,
                          size.width() - 2 * margin, line);
        painter.drawText(where, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(caption[i], Qt::ElideRight, where.width()));
    }
    painter.restore();
}

}  // namespace

QString chartPictureProblem(QSize size, double pixelRatio) {
    if (size.width() < kMinChartPictureSide || size.height() < kMinChartPictureSide ||
        size.width() > kMaxChartPictureSide || size.height() > kMaxChartPictureSide) {
        return QCoreApplication::translate("PositionWindow",
                                           "размер рисунка: от %1 до %2 точек по каждой стороне")
            .arg(kMinChartPictureSide)
            .arg(kMaxChartPictureSide);
    }
    if (!(pixelRatio >= 1.0 && pixelRatio <= kMaxChartPixelRatio)) {
        return QCoreApplication::translate("PositionWindow", "масштаб рисунка: от 1 до %1")
            .arg(kMaxChartPixelRatio);
    }
    if (std::lround(size.width() * pixelRatio) > kMaxChartPictureSide ||
        std::lround(size.height() * pixelRatio) > kMaxChartPictureSide) {
        return QCoreApplication::translate(
                   "PositionWindow",
                   "рисунок больше %1 точек по стороне: уменьшите размер или масштаб")
            .arg(kMaxChartPictureSide);
    }
    return QString();
}

void paintChart(QPainter& painter, const PriceChart& chart, QSize size) {
    QtPlotCanvas canvas(painter);
    layOutAndDraw(canvas, chart, size);
}

QImage chartImage(const PriceChart& chart, QSize size, double pixelRatio, const QFont& font,
                  const QStringList& caption) {
    if (!chartPictureProblem(size, pixelRatio).isEmpty()) {
        return QImage();
    }
    const QSize pixels(static_cast<int>(std::lround(size.width() * pixelRatio)),
                       static_cast<int>(std::lround(size.height() * pixelRatio)));
    // Opaque from the start: drawn on white, the picture is the same as one drawn with alpha and
    // converted, without the second copy of its pixels.
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        const int band = captionHeight(caption, font, size);
        paintChart(painter, chart, QSize(size.width(), size.height() - band));
        if (band > 0) {
            drawCaption(painter, caption, size, band);
        }
    }
    // The picture says how large it is meant to be shown: a logical pixel at 96 to the inch.
    const int dotsPerMetre =
        static_cast<int>(std::lround(kLogicalDpi * pixelRatio / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

QByteArray chartSvg(const PriceChart& chart, QSize size, const QFont& font, const QString& title,
                    const QStringList& caption) {
    if (!chartPictureProblem(size).isEmpty()) {
        return QByteArray();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(kLogicalDpi);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(
        title.isEmpty() ? QCoreApplication::translate("PositionWindow", "График позиции") : title);
    generator.setDescription(QStringLiteral("Velmora"));
    {
        QPainter painter(&generator);
        painter.setFont(resolvedFont(font));
        const int band = captionHeight(caption, painter.font(), size);
        SvgPlotCanvas canvas(painter);
        layOutAndDraw(canvas, chart, QSize(size.width(), size.height() - band));
        if (band > 0) {
            drawCaption(painter, caption, size, band);
        }
    }
    return bytes;
}

bool saveChartPng(const PriceChart& chart, const QString& path, QSize size, double pixelRatio,
                  const QFont& font, QString& message, const QStringList& caption) {
    if (const QString problem = chartPictureProblem(size, pixelRatio); !problem.isEmpty()) {
        message = problem;
        return false;
    }
    const QImage image = chartImage(chart, size, pixelRatio, font, caption);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        message = QCoreApplication::translate("PositionWindow",
                                              "не удалось нарисовать график: не хватает памяти");
        return false;
    }
    return writeExportFile(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), message);
}

bool saveChartSvg(const PriceChart& chart, const QString& path, QSize size, const QFont& font,
                  QString& message, const QString& title, const QStringList& caption) {
    if (const QString problem = chartPictureProblem(size); !problem.isEmpty()) {
        message = problem;
        return false;
    }
    const QByteArray bytes = chartSvg(chart, size, font, title, caption);
    return writeExportFile(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), message);
}

bool saveChartPng(PriceChartView& view, const QString& path, QString& message,
                  const QStringList& caption) {
    return saveChartPng(view.chart(), path, view.size(), view.devicePixelRatioF(), view.font(),
                        message, caption);
}

bool saveChartSvg(PriceChartView& view, const QString& path, QString& message, const QString& title,
                  const QStringList& caption) {
    return saveChartSvg(view.chart(), path, view.size(), view.font(), message, title, caption);
}

}  // namespace velmora
