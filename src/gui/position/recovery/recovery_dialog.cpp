/*
 * Asks about the recovery copies in one modal window and gathers the user's decisions without
 * touching a file. Each row carries its index in the caller's list, and the buttons turn the
 * selected rows into such indices. A change of selection runs follow, which sets what the buttons
 * allow. Removals add up in the choice while rows are left, and a restore closes the window.
 * askAboutCopies hands the choice back however the window was closed, and the caller then acts on
 * the files.
 */
#include "gui/position/recovery/recovery_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/widgets/modal_run.h"

namespace velmora {
namespace {

// The index in the caller's entries, not the row number: with three copies, removing the top row
// brings up a row that still carries 1, so the numbering holds through removals.
constexpr int kIndexRole = Qt::UserRole;
constexpr int kReadableRole = Qt::UserRole + 1;

QString headingOf(const std::vector<RecoveryEntry>& entries) {
    if (entries.size() == 1) {
        // A single copy is named in the question itself, or called damaged when it cannot be read;
        // with several, the heading gives their number and the rows carry the names.
        const RecoveryEntry& only = entries.front();
        return only.readable
                   ? QCoreApplication::translate("PositionWindow",
                                                 "Восстановить несохранённые изменения %1?")
                         .arg(only.name)
                   : QCoreApplication::translate(
                         "PositionWindow",
                         "Копия несохранённой позиции повреждена и не может быть восстановлена.");
    }
    return QCoreApplication::translate(
               "PositionWindow",
               "Velmora закрылась, не сохранив изменения: копий %1. Восстановите одну, "
               "удалите лишние; остальные останутся до следующего запуска.")
        .arg(entries.size());
}

QPushButton* button(QDialog& dialog, QHBoxLayout& row, const QString& text, const char* name) {
    auto* b = new QPushButton(text, &dialog);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter could press a
    // focused removal button. follow makes the restore button the default instead.
    b->setAutoDefault(false);
    row.addWidget(b);
    return b;
}

// The list and its buttons, the choice kept as the user makes it.
class CopiesDialog final : public QDialog {
public:
    CopiesDialog(QWidget* parent, const std::vector<RecoveryEntry>& entries) : QDialog(parent) {
        setObjectName(QStringLiteral("recoveryQuestion"));
        setWindowTitle(QCoreApplication::translate("PositionWindow", "Velmora — восстановление"));
        auto* layout = new QVBoxLayout(this);
        auto* heading = new QLabel(headingOf(entries), this);
        heading->setObjectName(QStringLiteral("recoveryText"));
        heading->setWordWrap(true);
        layout->addWidget(heading);

        list_ = new QTreeWidget(this);
        list_->setObjectName(QStringLiteral("recoveryCopies"));
        list_->setRootIsDecorated(false);
        list_->setUniformRowHeights(true);
        list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list_->setHeaderLabels(
            {QCoreApplication::translate("PositionWindow", "Копия"),
             QCoreApplication::translate("PositionWindow", "Сделана"),
             QCoreApplication::translate("PositionWindow", "Файл или что не так")});
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const RecoveryEntry& e = entries[i];
            auto* item = new QTreeWidgetItem({e.name, e.moment, e.details});
            item->setData(0, kIndexRole, static_cast<int>(i));
            item->setData(0, kReadableRole, e.readable);
            item->setToolTip(2, e.details);
            items << item;
        }
        list_->addTopLevelItems(items);
        // Sized to the contents once (from the first rows), not again at every removal.
        list_->header()->setStretchLastSection(true);
        list_->resizeColumnToContents(0);
        list_->resizeColumnToContents(1);
        layout->addWidget(list_);

        auto* row = new QHBoxLayout;
        restore_ = button(
            *this, *row, QCoreApplication::translate("PositionWindow", "&Восстановить"), "restore");
        remove_ = button(*this, *row, QCoreApplication::translate("PositionWindow", "&Удалить"),
                         "remove");
        QPushButton* removeAll =
            button(*this, *row, QCoreApplication::translate("PositionWindow", "Удалить &все"),
                   "removeAll");
        // With one copy «Удалить» already does the same.
        removeAll->setVisible(entries.size() > 1);
        row->addStretch();
        QPushButton* later =
            button(*this, *row, QCoreApplication::translate("PositionWindow", "&Позже"), "later");
        layout->addLayout(row);

        connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { follow(); });
        connect(list_, &QTreeWidget::itemActivated, this, [this] {
            // Going through the button lets its enabled state guard this way in too: activating a
            // damaged copy does nothing.
            if (restore_->isEnabled()) {
                restore_->click();
            }
        });
        connect(restore_, &QPushButton::clicked, this, [this] {
            // constFirst needs a selected row, and there is one: follow enables this button just
            // when a single readable row is selected.
            choice_.restore = list_->selectedItems().constFirst()->data(0, kIndexRole).toInt();
            accept();
        });
        connect(remove_, &QPushButton::clicked, this, [this] { removeChosen(false); });
        connect(removeAll, &QPushButton::clicked, this, [this] { removeChosen(true); });
        // Rejecting leaves choice_ as it is, so copies removed before «Позже» or Esc are still
        // returned as removed, with restore at -1.
        connect(later, &QPushButton::clicked, this, &QDialog::reject);

        // The newest copy that can be restored is chosen to begin with.
        QTreeWidgetItem* first = list_->topLevelItem(0);
        // When no row is readable, the top one stays chosen: it can be removed at once but not
        // restored. There is a top row, as askAboutCopies opens no window for an empty list.
        for (int i = 0; i < list_->topLevelItemCount(); ++i) {
            if (list_->topLevelItem(i)->data(0, kReadableRole).toBool()) {
                first = list_->topLevelItem(i);
                break;
            }
        }
        list_->setCurrentItem(first);
        follow();
        list_->setFocus();
        resize(720, entries.size() > 1 ? 420 : 220);
    }

    const RecoveryChoice& choice() const { return choice_; }

private:
    // Restoring takes exactly one readable row, removing takes one or more of either kind. The
    // default follows the enabled state, so Enter does not aim at a restore that is not possible.
    void follow() {
        const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
        restore_->setEnabled(chosen.size() == 1 && chosen.front()->data(0, kReadableRole).toBool());
        remove_->setEnabled(!chosen.isEmpty());
        restore_->setDefault(restore_->isEnabled());
    }

    // Records the indices and takes the rows away; the files stay until the window has closed.
    // Since the rows are gone, a copy marked as removed can no longer be chosen to restore.
    void removeChosen(bool all) {
        QList<QTreeWidgetItem*> gone;
        if (all) {
            for (int i = 0; i < list_->topLevelItemCount(); ++i) {
                gone << list_->topLevelItem(i);
            }
        } else {
            gone = list_->selectedItems();
        }
        // The indices are read before the items are deleted below, as they live in the items.
        for (QTreeWidgetItem* item : gone) {
            choice_.removed.push_back(item->data(0, kIndexRole).toInt());
        }
        {
            const QSignalBlocker quiet(list_);  // the buttons follow once, not at every row
            if (gone.size() == list_->topLevelItemCount()) {
                list_->clear();
            } else {
                // Deleting a tree item also takes it out of its tree.
                qDeleteAll(gone);
            }
        }
        // Nothing is left to ask about, so the window closes itself; restore is still -1.
        if (list_->topLevelItemCount() == 0) {
            accept();
            return;
        }
        follow();
    }

    QTreeWidget* list_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* remove_ = nullptr;
    RecoveryChoice choice_;
};

}  // namespace

RecoveryChoice askAboutCopies(QWidget* parent, const std::vector<RecoveryEntry>& entries) {
    if (entries.empty()) {
        return {};
    }
    CopiesDialog dialog(parent, entries);
    // The dialog's result is not needed: the choice alone tells a restore (an index from 0) from
    // none (-1).
    runModal(dialog);
    return dialog.choice();
}

}  // namespace velmora
