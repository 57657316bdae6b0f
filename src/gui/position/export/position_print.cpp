/*
 * Prints a position on paper or to a PDF file: the title, the chart, the analysis beside the
 * market, then the table of legs over as many pages as it takes. printPosition gathers the texts
 * and figures in a Printout and measures the page, planPages fixes the heights, the table's font
 * and the legs of each page, and drawPage paints from that plan. Planning and painting add up the
 * same heights, so a change of spacing in one needs the same change in the other. The preview and
 * the print dialog both end in printPosition and so share one layout.
 */
#include "gui/position/export/position_print.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QAction>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>

#include "gui/position/export/chart_export.h"
#include "gui/position/export/printed_pdf.h"
#include "gui/position/shared/market_figures.h"
#include "gui/position/shared/position_figures.h"
#include "gui/widgets/modal_run.h"
#include "gui/widgets/qt_texts.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/words.h"
#include "position/units.h"
#include "settings/qt_text.h"
#include "strategy/analysis_text.h"

namespace velmora {
namespace {

// The page is laid out in units of 1/96 inch, a logical pixel of the screen, so that the chart's
// lines and texts keep the proportions they have in the window.
constexpr double kUnitsPerInch = 96.0;
// An A4 page keeps 180 x 267 mm inside these margins, about 680 x 1009 units.
constexpr double kMarginMillimetres = 15.0;
// The chart's height for its width, and its largest share of the page's height.
constexpr double kChartAspect = 0.5;
constexpr double kChartPageShare = 0.42;
// Below this page height (in units) nothing sensible fits.
constexpr double kMinPageHeight = 400.0;
// The preview's width for its height: a portrait page, its tool bar and scroll bar.
constexpr double kPreviewAspect = 0.85;
// Fewer rows than this at the foot of the first page start the legs on the next one.
constexpr int kMinFirstPageRows = 3;
// The share of the width the analysis takes beside the market, under the chart.
constexpr double kAnalysisShare = 0.56;

// Font sizes in units (pixels at 96 per inch): 10.5 pt, 9 pt, 8.25 pt and smaller for the table.
constexpr int kTitlePixels = 20;
constexpr int kHeadingPixels = 14;
constexpr int kBodyPixels = 12;
constexpr int kSmallPixels = 11;
constexpr int kChartPixels = 11;
// fitTable tries these from first to last, so they must run from large to small; the last is taken
// even when the table is still too wide.
constexpr int kTablePixels[] = {11, 10, 9, 8, 7};

QString legsNote() {
    return QCoreApplication::translate(
        "PositionWindow",
        "Вход и модель — цена единицы ноги при её фьючерсе, в пунктах; греки — доля ноги в греках "
        "позиции; д.е. — деньги: пункты, умноженные на множитель; тета — за календарный день.");
}

const QColor kInk(30, 30, 30);
const QColor kMuted(100, 100, 100);
const QColor kRule(190, 190, 190);
const QColor kHeaderFill(232, 236, 240);
const QColor kStripeFill(246, 247, 249);

// The size is in pixels, not points, because printPages scales the painter from units to the
// printer's resolution. A size in points would already depend on that resolution and be scaled a
// second time.
QFont printFont(int pixels, bool bold = false) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Outlines at their true advances: the texts measured here take the same room on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString shown(std::u16string_view text) {
    return toQString(text);
}

// The legs as the printed table shows them, the columns' units on a second header line.
struct LegTable {
    // Titles, units, alignment flags and the cells of a row are matched by position, so a new
    // column needs an entry at the same place in each of them.
    QStringList titles;
    QStringList units;
    std::vector<bool> numeric;  // right-aligned
    std::vector<QStringList> rows;
    // The fonts, the widths and the row height are set by fitTable; legTable fills only what
    // stands above.
    QFont font;
    QFont bold;
    std::vector<double> widths;  // of each column, filling the page's width
    double rowHeight = 0.0;
    double headerHeight() const { return 2 * rowHeight; }
};

// Only makes texts; nothing is measured here, so the result does not depend on the printer.
LegTable legTable(const std::vector<LegFigures>& legs) {
    LegTable table;
    table.titles = {QStringLiteral("№"),
                    QCoreApplication::translate("PositionWindow", "Вид"),
                    QCoreApplication::translate("PositionWindow", "Истечение"),
                    QCoreApplication::translate("PositionWindow", "Страйк"),
                    QCoreApplication::translate("PositionWindow", "Кол-во"),
                    QCoreApplication::translate("PositionWindow", "Вход"),
                    QCoreApplication::translate("PositionWindow", "Своя вол."),
                    QCoreApplication::translate("PositionWindow", "Модель"),
                    QCoreApplication::translate("PositionWindow", "IV входа"),
                    QCoreApplication::translate("PositionWindow", "Дельта"),
                    QCoreApplication::translate("PositionWindow", "Гамма"),
                    QCoreApplication::translate("PositionWindow", "Тета"),
                    QCoreApplication::translate("PositionWindow", "Вега")};
    const QString points = shown(say(kPointsUnit));
    table.units = {QString(),
                   QString(),
                   QString(),
                   QString(),
                   QString(),
                   points,
                   QString(),
                   points,
                   QString(),
                   shown(say(kDeltaUnit)),
                   shown(say(kGammaUnit)),
                   shown(say(kThetaUnit)),
                   shown(say(kVegaUnit))};
    table.numeric = {true, false, false, true, true, true, true,
                     true, true,  true,  true, true, true};
    const QString none = QStringLiteral("—");
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const LegFigures& leg = legs[i];
        // A future has no strike or volatility of its own to show, so its cells get a dash.
        const bool option = leg.kind != LegKind::future;
        // The volatility here is only the one set on the leg itself, with a dash for an option
        // that has none, whereas legsCsv writes leg.volatility for an option. Gamma has six
        // decimals where the other greeks have three.
        table.rows.push_back({
            QString::number(i + 1),
            shown(legKindTitle(leg.kind)),
            shown(shownDate(leg.expiry)),
            option ? shown(shownAmount(leg.strike)) : none,
            shown(formatInteger(leg.quantity)),
            shown(shownFixed(leg.entry, 2)),
            option && leg.ownVolatility ? shown(percentText(*leg.ownVolatility)) : none,
            shown(shownFixed(leg.modelValue, 2)),
            leg.entryVolatility ? shown(percentText(*leg.entryVolatility)) : none,
            shown(shownFixed(leg.delta, 3)),
            shown(shownFixed(leg.gamma, 6)),
            shown(shownFixed(leg.theta, 3)),
            shown(shownFixed(leg.vega, 3)),
        });
    }
    return table;
}

// The largest of the table's fonts at which every column takes its widest text, and the columns
// widened evenly to fill `width`; at the smallest font the columns share what is left.
void fitTable(LegTable& table, const QPaintDevice& device, double width) {
    const auto columns = static_cast<std::size_t>(table.titles.size());
    std::vector<double> natural(columns);
    for (const int pixels : kTablePixels) {
        table.font = printFont(pixels);
        table.bold = printFont(pixels, true);
        const QFontMetricsF plain(table.font, &device);
        const QFontMetricsF bold(table.bold, &device);
        // drawTable takes the same padding from the same plain font, so the room it leaves for a
        // text is the room measured here.
        const double padding = std::ceil(plain.averageCharWidth());
        for (std::size_t c = 0; c < columns; ++c) {
            double widest =
                std::max(bold.horizontalAdvance(table.titles[static_cast<qsizetype>(c)]),
                         plain.horizontalAdvance(table.units[static_cast<qsizetype>(c)]));
            for (const QStringList& row : table.rows) {
                widest = std::max(widest, plain.horizontalAdvance(row[static_cast<qsizetype>(c)]));
            }
            // The width is rounded up before the padding is added on both sides, so a text is not
            // cut for a fraction of a unit.
            natural[c] = std::ceil(widest) + 2 * padding;
        }
        table.rowHeight = std::ceil(plain.height() * 1.45);
        double sum = 0.0;
        for (const double w : natural) {
            sum += w;
        }
        // The first font whose columns fit wins, and at the last one the loop ends whatever the
        // sum, so the widths are always set on return.
        if (sum <= width || pixels == kTablePixels[std::size(kTablePixels) - 1]) {
            // With 13 columns and a width of 680, a sum of 615 gives every column 5 units more,
            // while a sum of 706 at the smallest font takes 2 units from each. drawTable then cuts
            // with an ellipsis what no longer fits.
            const double extra = (width - sum) / static_cast<double>(columns);
            table.widths.clear();
            for (const double w : natural) {
                // Keeps a column from getting a zero or negative width when much has to be taken
                // away.
                table.widths.push_back(std::max(1.0, w + extra));
            }
            return;
        }
    }
}

// Where everything goes, before anything is painted: the pages and the legs on each.
struct PagePlan {
    // An index into LegTable::rows, counted over the whole table and not from the top of the page.
    int firstRow = 0;
    int rowCount = 0;
    bool legsHeading = false;  // the table's heading is on this page
};

// A list of names and values under its heading: the analysis, and beside it the market.
struct NamedList {
    // The rows come from printPosition, the place and widths from planPages. The values start at
    // labelWidth, so they line up in one column.
    QString heading;
    std::vector<SummaryRow> rows;
    double left = 0.0;
    double width = 0.0;
    double labelWidth = 0.0;
};

// Filled in two steps: printPosition sets the texts, the lists, the table and the page's size,
// then planPages computes the heights and the pages from them. The drawing functions take it as
// const and rely on both steps being done.
struct Printout {
    QString title;
    QString dates;
    QString legsHeading;
    NamedList summary;
    NamedList market;
    LegTable legs;

    double width = 0.0;
    double height = 0.0;
    QFont titleFont = printFont(kTitlePixels, true);
    QFont headingFont = printFont(kHeadingPixels, true);
    QFont bodyFont = printFont(kBodyPixels);
    QFont smallFont = printFont(kSmallPixels);
    QFont chartFont = printFont(kChartPixels);

    double titleHeight = 0.0;  // the title, the dates and the rule under them
    double chartHeight = 0.0;
    double summaryHeight = 0.0;  // the headings and the longer list
    double summaryRowHeight = 0.0;
    double headingHeight = 0.0;
    double noteHeight = 0.0;  // the note under the legs table
    double footerHeight = 0.0;
    double gap = 0.0;
    std::vector<PagePlan> pages;
};

// Measures with the fonts as the printer has them and works in units, like the page's width and
// height, which must be set before. It can be called again on the same Printout: the heights and
// widths are computed anew and the pages cleared.
void planPages(Printout& p, const QPaintDevice& device) {
    const QFontMetricsF title(p.titleFont, &device);
    const QFontMetricsF heading(p.headingFont, &device);
    const QFontMetricsF body(p.bodyFont, &device);
    const QFontMetricsF small(p.smallFont, &device);
    p.gap = std::ceil(body.height() * 0.9);
    // Room for the title, the line of dates with some space around it, and half a gap in which
    // drawFirstPageTop puts the rule.
    p.titleHeight = std::ceil(title.height() + small.height() * 1.4 + p.gap * 0.5);
    // On an upright A4 page of 680 x 1009 units the width decides: 340 is less than 423. On the
    // same page laid on its side the height decides: 285 is less than 504.
    p.chartHeight = std::floor(std::min(p.width * kChartAspect, p.height * kChartPageShare));
    p.headingHeight = std::ceil(heading.height() * 1.5);
    p.summaryRowHeight = std::ceil(body.height() * 1.3);
    p.summary.left = 0.0;
    // The market gets what rounding leaves, so the two lists together fill the width exactly: of
    // 680 units the analysis takes 380 and the market 300.
    p.summary.width = std::floor(p.width * kAnalysisShare);
    p.market.left = p.summary.width;
    p.market.width = p.width - p.summary.width;
    for (NamedList* list : {&p.summary, &p.market}) {
        list->labelWidth = 0.0;
        for (const SummaryRow& row : list->rows) {
            list->labelWidth = std::max(list->labelWidth, body.horizontalAdvance(shown(row.label)));
        }
        // The widest name and three characters more, which is the space between the names and the
        // values.
        list->labelWidth = std::ceil(list->labelWidth + 3 * body.averageCharWidth());
    }
    // The lists stand side by side, so the longer one sets the height: 9 rows beside 6 take the
    // room of 9.
    p.summaryHeight =
        p.headingHeight + p.summaryRowHeight * static_cast<double>(std::max(p.summary.rows.size(),
                                                                            p.market.rows.size()));
    p.footerHeight = std::ceil(small.height() * 2.0);
    p.noteHeight = std::ceil(small.height() * 1.6);
    fitTable(p.legs, device, p.width);

    // Every page keeps room for the note, which follows the table's last row.
    const double bottom = p.height - p.footerHeight - p.noteHeight;
    const int rows = static_cast<int>(p.legs.rows.size());
    // How many legs fit under a table header that starts at `top`. With 300 units left, a header
    // of 38 and rows of 19, (300 - 38) / 19 is 13.8, so 13 rows. Where not even the header fits
    // the quotient is negative, and the count is 0.
    const auto fitting = [&](double top) {
        return std::max(0, static_cast<int>(std::floor((bottom - top - p.legs.headerHeight()) /
                                                       p.legs.rowHeight)));
    };
    p.pages.clear();
    double top = p.titleHeight + p.chartHeight + p.gap + p.summaryHeight + p.gap + p.headingHeight;
    int onFirst = std::min(rows, fitting(top));
    // Of 10 legs with room for 2, none go on the first page; but if there are just 2 legs and both
    // fit, they stay, since the minimum is then 2.
    if (onFirst < std::min(rows, kMinFirstPageRows)) {
        onFirst = 0;
    }
    // The first page is planned even without any legs on it, because it carries the chart and the
    // lists. Its heading is left out when the table starts on the next page.
    p.pages.push_back({0, onFirst, onFirst > 0});
    int next = onFirst;
    // The following pages: the running title, the heading when the table starts there, the rows.
    while (next < rows) {
        // True only when the first page took no legs, so the table's heading is printed once.
        const bool startsHere = next == 0;
        top = p.headingHeight + (startsHere ? p.headingHeight : 0.0);
        // At least one leg goes on a page even when none fits; otherwise `next` would not move and
        // the loop would not end. With 40 legs, 12 on the first page and room for 45 on the next,
        // the second page gets the remaining 28.
        const int count = std::max(1, std::min(rows - next, fitting(top)));
        p.pages.push_back({next, count, startsHere});
        next += count;
    }
}

// Draws the header and `count` legs from index `first` on, so a table that runs over several pages
// has its header on each of them. The widths and fonts must come from fitTable.
void drawTable(QPainter& painter, const LegTable& table, double top, int first, int count) {
    const auto cellRect = [&](double left, std::size_t c, double y) {
        return QRectF(left, y, table.widths[c], table.rowHeight);
    };
    // `bold` only picks the font the texts are measured in; the caller must have set the same font
    // on the painter, or the ellipsis would fall in the wrong place.
    const auto drawRow = [&](const QStringList& texts, double y, bool bold) {
        const QFontMetricsF metrics(bold ? table.bold : table.font, painter.device());
        const double padding =
            std::ceil(QFontMetricsF(table.font, painter.device()).averageCharWidth());
        double left = 0.0;
        for (std::size_t c = 0; c < table.widths.size(); ++c) {
            const QRectF cell = cellRect(left, c, y).adjusted(padding, 0, -padding, 0);
            const Qt::Alignment align =
                Qt::AlignVCenter | (table.numeric[c] ? Qt::AlignRight : Qt::AlignLeft);
            // fitTable gave the columns room for their widest texts, so this cuts something only
            // where the smallest font was still too wide.
            const QString text =
                metrics.elidedText(texts[static_cast<qsizetype>(c)], Qt::ElideRight, cell.width());
            painter.drawText(cell, static_cast<int>(align), text);
            left += table.widths[c];
        }
    };
    double width = 0.0;
    for (const double w : table.widths) {
        width += w;
    }
    // The fill goes first because what is painted later covers it; the stripes below come before
    // their row's texts for the same reason.
    painter.fillRect(QRectF(0, top, width, table.headerHeight()), kHeaderFill);
    painter.setPen(kInk);
    painter.setFont(table.bold);
    drawRow(table.titles, top, true);
    painter.setFont(table.font);
    painter.setPen(kMuted);
    drawRow(table.units, top + table.rowHeight, false);
    double y = top + table.headerHeight();
    for (int r = first; r < first + count; ++r) {
        // The stripes count from the first row on this page, so the row under the header is plain
        // on each page, whatever the leg's number.
        if ((r - first) % 2 == 1) {
            painter.fillRect(QRectF(0, y, width, table.rowHeight), kStripeFill);
        }
        painter.setPen(kInk);
        drawRow(table.rows[static_cast<std::size_t>(r)], y, false);
        y += table.rowHeight;
    }
    painter.setPen(QPen(kRule, 0.75));
    painter.drawLine(QPointF(0, top), QPointF(width, top));
    painter.drawLine(QPointF(0, top + table.headerHeight()),
                     QPointF(width, top + table.headerHeight()));
    // After the loop `y` is the bottom of the last row, where the table is closed.
    painter.drawLine(QPointF(0, y), QPointF(width, y));
}

void drawHeading(QPainter& painter, const Printout& p, double top, const QString& text,
                 double left = 0.0, double width = 0.0) {
    // A caller that gives no width gets the whole page's; the two lists pass their own.
    if (width <= 0.0) {
        width = p.width;
    }
    painter.setFont(p.headingFont);
    painter.setPen(kInk);
    const QFontMetricsF metrics(p.headingFont, painter.device());
    painter.drawText(QRectF(left, top, width, p.headingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, width));
}

// The list's heading, then a line per row: the name in grey, the value beside it (cut with an
// ellipsis where it would reach the next list).
void drawList(QPainter& painter, const Printout& p, double top, const NamedList& list) {
    drawHeading(painter, p, top, list.heading, list.left, list.width);
    top += p.headingHeight;
    const QFontMetricsF body(p.bodyFont, painter.device());
    // Keeps the end of a value in the left list away from the names of the right one.
    const double gutter = std::ceil(2 * body.averageCharWidth());
    painter.setFont(p.bodyFont);
    for (const SummaryRow& row : list.rows) {
        const QRectF line(list.left, top, list.width - gutter, p.summaryRowHeight);
        painter.setPen(kMuted);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         body.elidedText(shown(row.label), Qt::ElideRight, list.labelWidth));
        painter.setPen(kInk);
        // What the gutter and the names leave of the list's width; a longer value is cut there.
        const double valueWidth = line.width() - list.labelWidth;
        painter.drawText(line.adjusted(list.labelWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         body.elidedText(shown(row.value), Qt::ElideRight, valueWidth));
        top += p.summaryRowHeight;
    }
}

void drawFirstPageTop(QPainter& painter, const Printout& p, const PriceChart& chart) {
    const QFontMetricsF title(p.titleFont, painter.device());
    const QFontMetricsF small(p.smallFont, painter.device());
    painter.setPen(kInk);
    painter.setFont(p.titleFont);
    painter.drawText(QRectF(0, 0, p.width, title.height()), Qt::AlignLeft | Qt::AlignTop,
                     title.elidedText(p.title, Qt::ElideMiddle, p.width));
    painter.setFont(p.smallFont);
    painter.setPen(kMuted);
    painter.drawText(QRectF(0, title.height() + small.height() * 0.2, p.width, small.height()),
                     Qt::AlignLeft | Qt::AlignTop,
                     small.elidedText(p.dates, Qt::ElideRight, p.width));
    // The dates end 1.2 small lines below the title, while planPages set 1.4 lines and half a gap
    // aside, so a rule a quarter of a gap above the end of that room stays clear of them.
    const double rule = p.titleHeight - p.gap * 0.25;
    painter.setPen(QPen(kRule, 0.75));
    painter.drawLine(QPointF(0, rule), QPointF(p.width, rule));

    // paintChart draws at the painter's origin and in its font, so both are set for the chart and
    // put back afterwards; without the restore the lists would be shifted down by the title's
    // height.
    painter.save();
    painter.translate(0, p.titleHeight);
    painter.setFont(p.chartFont);
    // Both sides were rounded down to whole units before, so the casts lose nothing.
    paintChart(painter, chart, QSize(static_cast<int>(p.width), static_cast<int>(p.chartHeight)));
    painter.restore();

    // Both lists start at the same height, and planPages keeps room below it for the longer one.
    const double top = p.titleHeight + p.chartHeight + p.gap;
    drawList(painter, p, top, p.summary);
    drawList(painter, p, top, p.market);
}

// The number of pages is already known here, since planPages has run before the first page is
// drawn. `page` counts from 0, the text from 1.
void drawFooter(QPainter& painter, const Printout& p, std::size_t page) {
    painter.setFont(p.smallFont);
    painter.setPen(kMuted);
    const QString text = QCoreApplication::translate("PositionWindow", "Страница %1 из %2")
                             .arg(page + 1)
                             .arg(p.pages.size());
    painter.drawText(QRectF(0, p.height - p.footerHeight, p.width, p.footerHeight),
                     Qt::AlignHCenter | Qt::AlignBottom, text);
}

// Follows `top` down the page by the same sums as planPages: on the first page the title, the
// chart, the lists and two gaps, on a later one the running title, and then the heading where the
// page has one. A mismatch would push the last rows into the footer or leave a gap.
void drawPage(QPainter& painter, const Printout& p, std::size_t index, const PriceChart& chart) {
    const PagePlan& page = p.pages[index];
    double top = 0.0;
    if (index == 0) {
        drawFirstPageTop(painter, p, chart);
        top = p.titleHeight + p.chartHeight + p.gap + p.summaryHeight + p.gap;
    } else {
        // The running title: whose legs these are.
        painter.setFont(p.smallFont);
        painter.setPen(kMuted);
        const QFontMetricsF small(p.smallFont, painter.device());
        painter.drawText(QRectF(0, 0, p.width, p.headingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         small.elidedText(p.title + QCoreApplication::translate("PositionWindow",
                                                                                " — продолжение"),
                                          Qt::ElideMiddle, p.width));
        top = p.headingHeight;
    }
    if (page.legsHeading) {
        drawHeading(painter, p, top, p.legsHeading);
        top += p.headingHeight;
    }
    if (page.rowCount > 0) {
        drawTable(painter, p.legs, top, page.firstRow, page.rowCount);
        // The note follows the last leg of the whole table. planPages keeps its room on every
        // page, because which page is the last is known only when the rows are shared out.
        if (index + 1 == p.pages.size()) {
            const double end = top + p.legs.headerHeight() + p.legs.rowHeight * page.rowCount;
            painter.setFont(p.smallFont);
            painter.setPen(kMuted);
            const QFontMetricsF small(p.smallFont, painter.device());
            // Aligned to the bottom of a strip 1.6 small lines high, so some space stays between
            // the table and the note, which is cut to one line.
            painter.drawText(QRectF(0, end, p.width, p.noteHeight), Qt::AlignLeft | Qt::AlignBottom,
                             small.elidedText(legsNote(), Qt::ElideRight, p.width));
        }
    }
    drawFooter(painter, p, index);
}

// The preview opened to read a page in: nine tenths of the screen's height and as wide as a
// portrait page at that height needs (within the screen), the page fitted to the width, as the
// dialog's own "Fit width" does it (the dialog's state follows).
void fitPreview(QPrintPreviewDialog& dialog, const QWidget* parent) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // The available geometry leaves out what the desktop keeps for itself, such as a task bar.
        // A height of 1080 gives a window 972 high and 826 wide, if the screen is wide enough.
        const QRect available = screen->availableGeometry();
        const int height = available.height() * 9 / 10;
        const int width =
            std::min(available.width() * 9 / 10, static_cast<int>(height * kPreviewAspect));
        dialog.resize(width, height);
    }
    // The dialog's action is looked up by its object name; where there is none, the page is fitted
    // through the preview widget itself, if that is found.
    if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"))) {
        fitWidth->trigger();
    } else if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
        preview->fitToWidth();
    }
}

// The pages on the printer; `fileName` names the file it prints to, if any, in a message.
bool printPages(QPrinter& printer, Printout& p, const PriceChart& chart, const QString& fileName,
                QString& message) {
    // Device pixels per unit, for instance 1200 / 96 = 12.5. The directions are kept apart because
    // a printer may have a different resolution in each.
    const double scaleX = printer.logicalDpiX() / kUnitsPerInch;
    const double scaleY = printer.logicalDpiY() / kUnitsPerInch;
    QPainter painter;
    // An active painter is needed before newPage can be called, and begin opens the first page.
    if (!painter.begin(&printer)) {
        message = fileName.isEmpty()
                      ? QCoreApplication::translate("PositionWindow", "печать: принтер не отвечает")
                      : fileName + QCoreApplication::translate("PositionWindow",
                                                               ": не удалось записать файл");
        return false;
    }
    // Must come before the loop, which runs over the pages planned here.
    planPages(p, printer);
    for (std::size_t page = 0; page < p.pages.size(); ++page) {
        // Called between pages only: the first is open already, and a call after the last would
        // add a blank sheet.
        if (page > 0 && !printer.newPage()) {
            painter.end();
            message = QCoreApplication::translate("PositionWindow",
                                                  "печать: не удалось начать страницу %1")
                          .arg(page + 1);
            return false;
        }
        // scale multiplies what is already set, so without the reset the second page would be
        // drawn at 12.5 x 12.5 times the size.
        painter.resetTransform();
        painter.scale(scaleX, scaleY);
        drawPage(painter, p, page, chart);
    }
    // Output may still fail while the document is being finished, so the result counts only after
    // end has succeeded.
    if (!painter.end()) {
        message = QCoreApplication::translate("PositionWindow", "печать: не удалось завершить");
        return false;
    }
    return true;
}

}  // namespace

// Sets the page upright with the margins in the layout itself, so that printPosition gets the area
// inside them from paintRectPixels and does not subtract them again.
void setUpPositionPage(QPrinter& printer, const QPageSize& pageSize) {
    printer.setPageLayout(QPageLayout(
        pageSize, QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));
}

// Prints in the page layout the printer has now, which may differ from the one setUpPositionPage
// gave it. The figures are computed afresh on each call, and the checks on the date and the page's
// size come before a painter is opened, so a refusal there prints nothing.
bool printPosition(QPrinter& printer, const QString& fileName, const PositionEngine& engine,
                   const SYSTEMTIME& date, const PriceChart& chart, QString& message) {
    const std::optional<std::vector<SummaryRow>> summary = summaryRows(engine, date);
    const std::optional<std::vector<LegFigures>> legs = legFigures(engine, date);
    // Without both the analysis and the legs nothing is printed. The engine's own reason is
    // preferred, and the general text stands in when it gives none.
    if (!summary || !legs) {
        message = toQString(engine.valuationDateProblem(date).value_or(
            say(VELMORA_TR("PositionWindow", "дата не подходит"))));
        return false;
    }
    Printout p;
    p.title = fileName.isEmpty() ? QCoreApplication::translate("PositionWindow", "Новая позиция")
                                 : QFileInfo(fileName).fileName();
    p.dates = QCoreApplication::translate("PositionWindow",
                                          "Рынок на %1   ·   Анализ на %2   ·   Напечатано %3")
                  .arg(shown(shownDateTime(engine.now())), shown(shownDate(date)),
                       shown(shownDateTime(localNow())));
    p.summary.heading =
        QCoreApplication::translate("PositionWindow", "Анализ на %1").arg(shown(shownDate(date)));
    p.market.heading = QCoreApplication::translate("PositionWindow", "Рынок на %1")
                           .arg(shown(shownDateTime(engine.now())));
    p.legsHeading =
        QCoreApplication::translate("PositionWindow", "Ноги: значения на %1 при цене фьючерса %2")
            .arg(shown(shownDate(date)), shown(shownAmount(engine.frontPrice())));
    p.summary.rows = *summary;
    p.market.rows = marketRows(engine);
    p.legs = legTable(*legs);

    const double scaleX = printer.logicalDpiX() / kUnitsPerInch;
    const double scaleY = printer.logicalDpiY() / kUnitsPerInch;
    // The area inside the margins in device pixels, divided below by the same scales printPages
    // draws with. At 1200 dpi, 180 mm is about 8504 pixels, and 8504 / 12.5 gives 680 units.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    p.width = std::floor(area.width() / scaleX);
    p.height = std::floor(area.height() / scaleY);
    // The smallest page taken is 200 units wide and 400 high, about 53 x 106 mm.
    if (p.height < kMinPageHeight || p.width < kMinPageHeight / 2) {
        message = QCoreApplication::translate(
            "PositionWindow", "печать: страница слишком мала для графика и таблицы");
        return false;
    }

    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // A PDF file takes its place only once it is whole.
        const QString pdf = QFileInfo(printer.outputFileName()).fileName();
        // The name in `pdf` is read before the printer is handed over, so a message from
        // printPages names the file the user asked for.
        return printPdfThroughNewFile(
            printer, [&](QString& problem) { return printPages(printer, p, chart, pdf, problem); },
            message);
    }
    // The empty name makes printPages speak of the printer, not of a file, when it cannot begin.
    return printPages(printer, p, chart, QString(), message);
}

bool showPositionPrintPreview(QWidget* parent, const QString& fileName,
                              const PositionEngine& engine, const SYSTEMTIME& date,
                              const PriceChart& chart, QString& message) {
    // Checked before the dialog opens, so an unsuitable date gives a message instead of an empty
    // preview.
    if (const std::optional<std::u16string> problem = engine.valuationDateProblem(date)) {
        message = toQString(*problem);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUpPositionPage(printer, printer.pageLayout().pageSize());
    // Declared before the dialog, so it is in place when the dialog makes its texts and is
    // destroyed after it. The dialog also points to the printer, which for that reason comes
    // first.
    const QtTextsInRussian russian;
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(
        QCoreApplication::translate("PositionWindow", "Предварительный просмотр"));
    fitPreview(dialog, parent);
    // The dialog asks for the pages again when, for example, the page setup changes, so each
    // request lays everything out anew for the target's page. Capturing by reference holds because
    // runModal returns only after the dialog is closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        QString ignored;
        printPosition(*target, fileName, engine, date, chart, ignored);
    });
    runModal(dialog);
    // True says that the preview was shown, not that anything was printed.
    return true;
}

bool printPositionWithDialog(QWidget* parent, const QString& fileName, const PositionEngine& engine,
                             const SYSTEMTIME& date, const PriceChart& chart, QString& message) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPositionPage(printer, printer.pageLayout().pageSize());
    const QtTextsInRussian russian;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QCoreApplication::translate("PositionWindow", "Печать"));
    // A cancelled dialog returns false with this empty message, which is how the caller tells it
    // from a failure.
    message.clear();
    if (runModal(dialog) != QDialog::Accepted) {
        return false;
    }
    // The printer now has what the user chose in the dialog, so the page is measured only here.
    return printPosition(printer, fileName, engine, date, chart, message);
}

}  // namespace velmora
