/*
 * Carries out the window's export, print and copy commands. An export has the window's curves
 * brought up to date, asks for a file name, and hands the path and a message to the function that
 * writes; exported then tells the user the result. An empty path or size means the user cancelled,
 * and the command ends without a word. The legs and the printout need a position, so they start
 * with positionCurves, which says so when there is none. The controller holds references to the
 * window's parts, which must outlive it.
 */
#include "gui/position/export/export_controller.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "gui/position/document/position_document.h"
#include "gui/position/export/chart_export.h"
#include "gui/position/export/csv_export.h"
#include "gui/position/export/picture_size_dialog.h"
#include "gui/position/export/position_print.h"
#include "gui/position/export/table_copy.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/position_curves.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/shared/file_dialog.h"
#include "gui/position/shared/market_figures.h"
#include "gui/position/table/profit_table_tab.h"
#include "gui/widgets/message_box.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

const QString kCaption = QStringLiteral("Velmora");
QString noPositionText() {
    return QCoreApplication::translate("PositionWindow",
                                       "Нет позиции: ноги или рынок не подходят друг к другу");
}

// The market the chart's figures depend on, for the lines under a picture of it; none while
// there is no position.
QStringList captionOf(const PositionCurves& curves) {
    QStringList lines;
    if (const auto& engine = curves.engine()) {
        for (const std::u16string& line : marketCaption(*engine, curves.date())) {
            lines << toQString(line);
        }
    }
    return lines;
}

// True for the widget itself and for anything inside it, such as an editor open in a cell.
// focusWidget is null while no widget of this application has the focus.
bool holdsFocus(QWidget& widget) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &widget || widget.isAncestorOf(focus));
}

}  // namespace

ExportController::ExportController(QWidget& owner, Sources sources)
    : owner_(owner), parts_(std::move(sources)) {}

// The format's own filter comes first and the one for any file after it; ";;" is Qt's separator
// between filters. The place and name offered are made from the position's path, the word in
// `what` and the suffix.
QString ExportController::askForExport(const QString& title, const QString& what,
                                       const QString& suffix, const QString& filter) {
    return askForFile(
        &owner_, {title, QStringLiteral("exportDialog"),
                  filter + QCoreApplication::translate("PositionWindow", ";;Все файлы (*)"), suffix,
                  true, exportStart(parts_.document.path(), what, suffix)});
}

// There are three outcomes: a file written goes to the status line, a failure with a message opens
// a box, and a failure with an empty message passes in silence.
void ExportController::exported(bool written, const QString& path, const QString& message) {
    if (written) {
        Q_EMIT status(QCoreApplication::translate("PositionWindow", "Записан ") +
                      QDir::toNativeSeparators(path));
    } else if (!message.isEmpty()) {
        showMessageBox(&owner_, message, kCaption);
    }
}

void ExportController::exportChart(bool svg) {
    // captionOf calls parts_.current(), so the curves are brought up to date here even when the
    // caption comes out empty for want of a position.
    const QStringList caption = captionOf(parts_.current());
    const QString path =
        svg ? askForExport(QCoreApplication::translate("PositionWindow", "График в SVG"),
                           QCoreApplication::translate("PositionWindow", "график"),
                           QStringLiteral("svg"),
                           QCoreApplication::translate("PositionWindow", "Рисунки SVG (*.svg)"))
            : askForExport(QCoreApplication::translate("PositionWindow", "График в PNG"),
                           QCoreApplication::translate("PositionWindow", "график"),
                           QStringLiteral("png"),
                           QCoreApplication::translate("PositionWindow", "Рисунки PNG (*.png)"));
    if (path.isEmpty()) {
        return;
    }
    QString message;
    // Only the SVG carries this title: the position's file name without its folder, or a fixed
    // text while the position has no file.
    const QString title = parts_.document.path().isEmpty()
                              ? QCoreApplication::translate("PositionWindow", "Новая позиция")
                              : QFileInfo(parts_.document.path()).fileName();
    const bool written = svg ? saveChartSvg(parts_.chart, path, message, title, caption)
                             : saveChartPng(parts_.chart, path, message, caption);
    exported(written, path, message);
}

// The chart as PNG at a size the user chooses, one device pixel to a logical one: a picture for a
// report at the size its page needs, whatever the window's size and screen.
void ExportController::exportChartSized() {
    const QStringList caption = captionOf(parts_.current());
    // A default QSize is empty, so the dialog starts at the chart's size in the window until a
    // size has been chosen.
    const QSize size =
        askPictureSize(&owner_, pictureSize_.isEmpty() ? parts_.chart.size() : pictureSize_);
    if (size.isEmpty()) {
        return;
    }
    // Kept before the file name is asked for, so the choice survives a cancelled file dialog:
    // after 1600 x 900 the next call starts at 1600 x 900.
    pictureSize_ = size;
    const QString path =
        askForExport(QCoreApplication::translate("PositionWindow", "График в PNG"),
                     QCoreApplication::translate("PositionWindow", "график"), QStringLiteral("png"),
                     QCoreApplication::translate("PositionWindow", "Рисунки PNG (*.png)"));
    if (path.isEmpty()) {
        return;
    }
    QString message;
    // This overload takes the chart's data rather than the view, so the view's size and screen
    // play no part; only its font is used. With a ratio of 1.0, a size of 1600 x 900 gives an
    // image of 1600 x 900 device pixels.
    exported(
        saveChartPng(parts_.chart.chart(), path, size, 1.0, parts_.chart.font(), message, caption),
        path, message);
}

// On null the user has already been told, so a caller just returns. The pointer is to the curves
// that parts_.current returned and passes no ownership.
const PositionCurves* ExportController::positionCurves() {
    const PositionCurves& curves = parts_.current();
    if (!curves.engine()) {
        showMessageBox(&owner_, noPositionText(), kCaption);
        return nullptr;
    }
    return &curves;
}

void ExportController::exportLegs() {
    const PositionCurves* curves = positionCurves();
    if (curves == nullptr) {
        return;
    }
    const QString path =
        askForExport(QCoreApplication::translate("PositionWindow", "Ноги в CSV"),
                     QCoreApplication::translate("PositionWindow", "ноги"), QStringLiteral("csv"),
                     QCoreApplication::translate("PositionWindow", "Таблицы CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    QString message;
    // exported takes the message by reference and reads it only after writeLegsCsv has returned,
    // so it sees the reason written there whatever the order of the arguments.
    exported(writeLegsCsv(path, *curves->engine(), curves->date(), message), path, message);
}

void ExportController::exportTable() {
    // The result is dropped: the call is made to bring the curves up to date before the table is
    // written.
    parts_.current();
    const QString path = askForExport(
        QCoreApplication::translate("PositionWindow", "Таблица в CSV"),
        QCoreApplication::translate("PositionWindow", "таблица"), QStringLiteral("csv"),
        QCoreApplication::translate("PositionWindow", "Таблицы CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    QString message;
    exported(parts_.table.exportCsv(path, message), path, message);
}

void ExportController::printPreview() {
    const PositionCurves* curves = positionCurves();
    if (curves == nullptr) {
        return;
    }
    QString message;
    if (!showPositionPrintPreview(&owner_, parts_.document.path(), *curves->engine(),
                                  curves->date(), parts_.chart.chart(), message)) {
        showMessageBox(&owner_, message, kCaption);
    }
}

void ExportController::print() {
    const PositionCurves* curves = positionCurves();
    if (curves == nullptr) {
        return;
    }
    QString message;
    if (printPositionWithDialog(&owner_, parts_.document.path(), *curves->engine(), curves->date(),
                                parts_.chart.chart(), message)) {
        // printPositionWithDialog also returns false when the user cancels, but then with an empty
        // message, which is why the branch below tests it.
        Q_EMIT status(QCoreApplication::translate("PositionWindow", "Позиция напечатана"));
    } else if (!message.isEmpty()) {
        showMessageBox(&owner_, message, kCaption);
    }
}

namespace {

// The legs' columns the table shows: "За день" only once the market was re-marked.
class ShownLegColumns final : public QSortFilterProxyModel {
public:
    // The proxy does not take ownership of its source, so the legs model stays with the window.
    explicit ShownLegColumns(LegsModel& legs) : legs_(legs) { setSourceModel(&legs); }

protected:
    bool filterAcceptsColumn(int column, const QModelIndex&) const override {
        // The day change is the one column this can drop; the others pass and keep their order.
        return column != static_cast<int>(LegColumn::dayChange) || legs_.hasDayChange();
    }

private:
    const LegsModel& legs_;
};

}  // namespace

// The table with the focus: all the legs (their table selects one cell, the one being edited),
// or the dates x prices, its selected cells or all of them (it copies itself on Ctrl+C).
void ExportController::copyTable() {
    if (holdsFocus(parts_.table.tableView())) {
        parts_.table.copy();
    } else if (holdsFocus(parts_.legsTable)) {
        // Built for this one copy, so the answer about the day change is read afresh and the proxy
        // never has to be told that it changed.
        ShownLegColumns shown(parts_.legsModel);
        copyTableToClipboard(shown, nullptr);
    }
}

bool ExportController::canCopy() const {
    // These are the same two tests as in copyTable; a table added there must be added here too.
    return holdsFocus(parts_.table.tableView()) || holdsFocus(parts_.legsTable);
}

}  // namespace velmora
