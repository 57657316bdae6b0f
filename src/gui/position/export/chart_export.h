#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "chart/price_chart.h"

class QPainter;

namespace velmora {

class PriceChartView;

// Pictures of the position window's chart. Each draws the chart's data (its curves, markers and
// visible price window) anew at the size asked for, laid out for that size in `font`, as the
// view draws it: the same ticks, legend and colours. A `caption` (the market the figures depend
// on, marketCaption) goes in lines at the picture's foot under a thin rule, the chart above it;
// a picture too small to keep the chart twice the caption's height has the chart alone.

// The sizes a picture may have, in logical pixels and in its device pixels, and the largest
// pixel ratio. A picture is drawn and compressed on the window's thread: the largest, 8192 x 8192
// (256 MiB), takes about a second; 16384 x 16384 took 5 to 10 s and 2 GB. A larger picture of
// the chart is its SVG, which has no size of its own.
inline constexpr int kMinChartPictureSide = 16;
inline constexpr int kMaxChartPictureSide = 8192;
inline constexpr double kMaxChartPixelRatio = 8.0;

// Why a picture cannot have this size and ratio; empty when it can.
QString chartPictureProblem(QSize size, double pixelRatio = 1.0);

// The chart at `size` logical pixels drawn at `pixelRatio` device pixels per logical pixel: an
// image of size x ratio device pixels (rounded) that carries the ratio. Null when the size or the
// ratio cannot be used (chartPictureProblem).
QImage chartImage(const PriceChart& chart, QSize size, double pixelRatio, const QFont& font,
                  const QStringList& caption = {});

// The chart as an SVG document of `size` user units (one per logical pixel, 96 to the inch),
// titled `title`: the curves are paths in their colours, cut to the plot, and the texts are text.
// Empty when the size cannot be used.
QByteArray chartSvg(const PriceChart& chart, QSize size, const QFont& font,
                    const QString& title = QString(), const QStringList& caption = {});

// The same written to the file at `path`, replaced atomically (an old file stays as it was when
// writing fails). False with a message for the user.
bool saveChartPng(const PriceChart& chart, const QString& path, QSize size, double pixelRatio,
                  const QFont& font, QString& message, const QStringList& caption = {});
bool saveChartSvg(const PriceChart& chart, const QString& path, QSize size, const QFont& font,
                  QString& message, const QString& title = QString(),
                  const QStringList& caption = {});

// The chart as the view shows it: its size, its font, and for the PNG its screen's pixel ratio.
bool saveChartPng(PriceChartView& view, const QString& path, QString& message,
                  const QStringList& caption = {});
bool saveChartSvg(PriceChartView& view, const QString& path, QString& message,
                  const QString& title = QString(), const QStringList& caption = {});

// Draws the chart laid out for `size` logical pixels onto `painter` at its origin, in the
// painter's font; the picture functions and the printout use it.
void paintChart(QPainter& painter, const PriceChart& chart, QSize size);

}  // namespace velmora
