// The position window's exports and printout: the chart as PNG and SVG, the legs and the dates x
// prices table as CSV files beside the position's file, the print preview and the printout, and
// the copy of the table that has the focus. A failure is said in a message box in the words of
// the function that failed; a file written is named in the status line.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTableView>

#include "gui/position/export/chart_export.h"
#include "gui/position/export/csv_export.h"
#include "gui/position/shared/file_dialog.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/export/picture_size_dialog.h"
#include "gui/position/document/position_document.h"
#include "gui/position/export/position_print.h"
#include "gui/position/window/position_window.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/table/profit_table_tab.h"
#include "gui/position/export/table_copy.h"
#include "gui/widgets/message_box.h"

namespace velmora {
namespace {

const QString kCaption = QStringLiteral("Velmora");

bool holdsFocus(QWidget& widget) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &widget || widget.isAncestorOf(focus));
}

}  // namespace

void PositionWindow::buildExportMenu(QMenu* fileMenu) {
    QMenu* menu = fileMenu->addMenu(QStringLiteral("&Экспорт"));
    menu->setObjectName(QStringLiteral("exportMenu"));
    addAction(menu, QStringLiteral("exportPng"), QStringLiteral("График в &PNG..."), {},
              [this] { exportChart(false); });
    addAction(menu, QStringLiteral("exportPngSized"),
              QStringLiteral("График в PNG &заданного размера..."), {},
              [this] { exportChartSized(); });
    addAction(menu, QStringLiteral("exportSvg"), QStringLiteral("График в &SVG..."), {},
              [this] { exportChart(true); });
    addAction(menu, QStringLiteral("exportLegs"), QStringLiteral("&Ноги в CSV..."), {},
              [this] { exportLegs(); });
    addAction(menu, QStringLiteral("exportTable"), QStringLiteral("&Таблица в CSV..."), {},
              [this] { exportTable(); });
    fileMenu->addSeparator();
    addAction(fileMenu, QStringLiteral("printPreview"),
              QStringLiteral("Пред&варительный просмотр..."), {}, [this] { printPreview(); });
    addAction(fileMenu, QStringLiteral("print"), QStringLiteral("Пе&чать..."), QKeySequence::Print,
              [this] { print(); });
}

QString PositionWindow::askForExport(const QString& title, const QString& what,
                                     const QString& suffix, const QString& filter) {
    return askForFile(this, {title, QStringLiteral("exportDialog"),
                             filter + QStringLiteral(";;Все файлы (*)"), suffix, true,
                             exportStart(document_->path(), what, suffix)});
}

void PositionWindow::exported(bool written, const QString& path, const QString& message) {
    if (written) {
        status_->setText(QStringLiteral("Записан ") + QDir::toNativeSeparators(path));
    } else if (!message.isEmpty()) {
        showMessageBox(this, message, kCaption);
    }
}

void PositionWindow::exportChart(bool svg) {
    refreshNow();
    const QString path =
        svg ? askForExport(QStringLiteral("График в SVG"), QStringLiteral("график"),
                           QStringLiteral("svg"), QStringLiteral("Рисунки SVG (*.svg)"))
            : askForExport(QStringLiteral("График в PNG"), QStringLiteral("график"),
                           QStringLiteral("png"), QStringLiteral("Рисунки PNG (*.png)"));
    if (path.isEmpty()) {
        return;
    }
    QString message;
    const QString title = document_->path().isEmpty() ? QStringLiteral("Новая позиция")
                                                      : QFileInfo(document_->path()).fileName();
    const bool written = svg ? saveChartSvg(*chart_, path, message, title)
                             : saveChartPng(*chart_, path, message);
    exported(written, path, message);
}

// The chart as PNG at a size the user chooses, one device pixel to a logical one: a picture for a
// report at the size its page needs, whatever the window's size and screen.
void PositionWindow::exportChartSized() {
    refreshNow();
    const QSize size =
        askPictureSize(this, pictureSize_.isEmpty() ? chart_->size() : pictureSize_);
    if (size.isEmpty()) {
        return;
    }
    pictureSize_ = size;
    const QString path =
        askForExport(QStringLiteral("График в PNG"), QStringLiteral("график"),
                     QStringLiteral("png"), QStringLiteral("Рисунки PNG (*.png)"));
    if (path.isEmpty()) {
        return;
    }
    QString message;
    exported(saveChartPng(chart_->chart(), path, size, 1.0, chart_->font(), message), path,
             message);
}

void PositionWindow::exportLegs() {
    refreshNow();
    const auto& engine = curves_.engine();
    if (!engine) {
        showMessageBox(this, QStringLiteral("Нет позиции: ноги или рынок не подходят друг к другу"),
                       kCaption);
        return;
    }
    const QString path = askForExport(QStringLiteral("Ноги в CSV"), QStringLiteral("ноги"),
                                      QStringLiteral("csv"), QStringLiteral("Таблицы CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    QString message;
    exported(writeLegsCsv(path, *engine, curves_.date(), message), path, message);
}

void PositionWindow::exportTable() {
    refreshNow();
    const QString path = askForExport(QStringLiteral("Таблица в CSV"), QStringLiteral("таблица"),
                                      QStringLiteral("csv"), QStringLiteral("Таблицы CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    QString message;
    exported(table_->exportCsv(path, message), path, message);
}

void PositionWindow::printPreview() {
    refreshNow();
    const auto& engine = curves_.engine();
    QString message = QStringLiteral("Нет позиции: ноги или рынок не подходят друг к другу");
    if (!engine || !showPositionPrintPreview(this, document_->path(), *engine, curves_.date(),
                                             chart_->chart(), message)) {
        showMessageBox(this, message, kCaption);
    }
}

void PositionWindow::print() {
    refreshNow();
    const auto& engine = curves_.engine();
    if (!engine) {
        showMessageBox(this, QStringLiteral("Нет позиции: ноги или рынок не подходят друг к другу"),
                       kCaption);
        return;
    }
    QString message;
    if (printPositionWithDialog(this, document_->path(), *engine, curves_.date(), chart_->chart(),
                                message)) {
        status_->setText(QStringLiteral("Позиция напечатана"));
    } else if (!message.isEmpty()) {
        showMessageBox(this, message, kCaption);
    }
}

// The table with the focus: all the legs (their table selects one cell, the one being edited),
// or the dates x prices, its selected cells or all of them (it copies itself on Ctrl+C).
void PositionWindow::copyTable() {
    if (holdsFocus(table_->tableView())) {
        table_->copy();
    } else if (holdsFocus(*legsTable_)) {
        copyTableToClipboard(*legsModel_, nullptr);
    }
}

void PositionWindow::updateCopyAction() {
    if (QAction* copy = action(QStringLiteral("copy"))) {
        copy->setEnabled(holdsFocus(table_->tableView()) || holdsFocus(*legsTable_));
    }
}

}  // namespace velmora
