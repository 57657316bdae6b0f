/*
 * Fills and shows a table of the reader's messages for one import, without blocking the owner
 * window. The dialog is built on the first call and stays a child of the owner; later calls find
 * it by its object name and refill it, so no pointer to it is kept here.
 */
#include "gui/position/chain/skipped_rows_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/position/chain/import_controller.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

QDialog* makeDialog(QWidget& owner) {
    auto* dialog = new QDialog(&owner);
    dialog->setObjectName(QStringLiteral("skippedRowsDialog"));
    dialog->setWindowTitle(
        QCoreApplication::translate("PositionWindow", "Импорт рынка: пропущенные строки"));
    auto* layout = new QVBoxLayout(dialog);
    auto* what = new QLabel(dialog);
    what->setObjectName(QStringLiteral("skippedSummary"));
    what->setWordWrap(true);
    auto* table = new QTableWidget(0, 2, dialog);
    table->setObjectName(QStringLiteral("skippedTable"));
    table->setHorizontalHeaderLabels(
        {QCoreApplication::translate("PositionWindow", "Строка"),
         QCoreApplication::translate("PositionWindow", "Что и почему")});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->button(QDialogButtonBox::Close)
        ->setText(QCoreApplication::translate("PositionWindow", "Закрыть"));
    // The Close button has the reject role, so its click arrives as rejected. Hiding instead of
    // deleting leaves the child in place for the next showSkippedRows to find.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::hide);
    layout->addWidget(what);
    layout->addWidget(table, 1);
    layout->addWidget(buttons);
    dialog->resize(720, 420);
    return dialog;
}

}  // namespace

void showSkippedRows(QWidget& owner, const ChainImport& import) {
    auto* dialog =
        owner.findChild<QDialog*>(QStringLiteral("skippedRowsDialog"), Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) {
        dialog = makeDialog(owner);
    }
    // Neither lookup is checked for null: both names must stay the same as those set in
    // makeDialog.
    dialog->findChild<QLabel*>(QStringLiteral("skippedSummary"))->setText(importStatus(import));
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("skippedTable"));
    const std::vector<ChainMessage>& messages = import.reading.messages;
    // A shorter list drops the surplus rows with their items, and setItem below replaces the cells
    // that remain, so nothing of an earlier import is left in the table.
    table->setRowCount(static_cast<int>(messages.size()));
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const ChainMessage& m = messages[i];
        const int row = static_cast<int>(i);
        auto* line =
            new QTableWidgetItem(m.line > 0 ? QString::number(m.line) : QStringLiteral("—"));
        line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 0, line);
        table->setItem(row, 1, new QTableWidgetItem(toQString(m.text)));
    }
    table->resizeColumnToContents(0);
    dialog->show();
    dialog->raise();
}

}  // namespace velmora
