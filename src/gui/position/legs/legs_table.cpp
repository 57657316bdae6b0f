/*
 * Shows the legs in a spreadsheet-like grid: a delegate supplies the editors and draws lines
 * between expiries, and the table handles keys and column widths. Typed or chosen text goes from
 * the delegate's setModelData() to the model, and closeEditor() then asks the model whether it was
 * refused before moving down. Widths start from fitColumns(), which records what each column
 * needs; spreadColumns() shares out the rest on each resize until the user drags a column. Two
 * flags tell the table's own resizing from the user's.
 */
#include "gui/position/legs/legs_table.h"

#include <QCoreApplication>
#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include "gui/position/document/position_document.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/shared/position_texts.h"
#include "position/dates.h"

namespace velmora {
namespace {

constexpr int kGroupLine = 2;

// Lists for the expiry (the market's) and the kind; a line edit for the numbers.
class LegDelegate final : public QStyledItemDelegate {
public:
    // The document is held by reference, for the market's expiries and the legs' grouping, and
    // must outlive the delegate.
    LegDelegate(const PositionDocument& document, QObject* parent)
        : QStyledItemDelegate(parent), document_(document) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const auto column = static_cast<LegColumn>(index.column());
        if (column == LegColumn::expiry || column == LegColumn::kind) {
            auto* list = new QComboBox(parent);
            list->addItems(choices(column));
            list->setFrame(false);
            return list;
        }
        // The model's edit text is a string in each column, for which Qt's default editor is a
        // line edit.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setMaxLength(31);
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            // The match is by text, which works because choices() writes dates and kinds with the
            // same functions as the model's cells.
            list->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // A list's column as wide as the list needs to show its longest choice beside its arrow, so
    // that fitting the columns to their contents leaves room for the editor.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const auto column = static_cast<LegColumn>(index.column());
        if (column == LegColumn::expiry || column == LegColumn::kind) {
            size.setWidth(std::max(size.width(), listWidth(option, choices(column))));
        }
        return size;
    }

    // An editor never narrower than it needs to show its text whole, even in a column the user
    // made narrower: it then reaches over the next cell while it is open.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        if (qobject_cast<QComboBox*>(editor) != nullptr) {
            const int needed = editor->sizeHint().width();
            if (editor->width() < needed) {
                editor->resize(needed, editor->height());
            }
        }
    }

    // A line over the first leg of each expiry after the first: the legs grouped by expiry.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is painted first, as its background would otherwise cover the line.
        QStyledItemDelegate::paint(painter, option, index);
        const std::vector<PositionLeg>& legs = document_.position().legs;
        const auto row = static_cast<std::size_t>(index.row());
        // Each leg is compared with the one above it: expiries March, March, June draw one line,
        // over the third row. Legs of one expiry that do not stand together would be parted by
        // lines as well. The test against legs.size() is needed because the legs are read from the
        // document, whose count can differ from the table's during a change.
        if (row > 0 && row < legs.size() &&
            compareMoments(legs[row].expiry, legs[row - 1].expiry) != 0) {
            painter->fillRect(
                QRect(option.rect.left(), option.rect.top(), option.rect.width(), kGroupLine),
                option.palette.color(QPalette::Mid));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            // A choice reaches the model as its text, so it takes the same path through setData()
            // as a typed number.
            model->setData(index, list->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // The width of a frameless list showing the widest of `items`, as the style draws it.
    static int listWidth(const QStyleOptionViewItem& option, const QStringList& items) {
        int text = 0;
        for (const QString& item : items) {
            text = std::max(text, option.fontMetrics.horizontalAdvance(item));
        }
        const QWidget* widget = option.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        // Describes a list that does not exist yet, so the font and the missing frame must match
        // what createEditor() sets up, or the column would be fitted to a different width. The
        // style then adds its arrow and margins to the text's width.
        QStyleOptionComboBox box;
        box.fontMetrics = option.fontMetrics;
        box.frame = false;
        return style
            ->sizeFromContents(QStyle::CT_ComboBox, &box, QSize(text, option.fontMetrics.height()),
                               widget)
            .width();
    }

    QStringList choices(LegColumn column) const {
        QStringList items;
        if (column == LegColumn::kind) {
            for (const LegKind kind : {LegKind::call, LegKind::put, LegKind::future}) {
                items << kindText(kind);
            }
            return items;
        }
        // Read from the document on each call, so a list opened after the market changed offers
        // the new expiries.
        for (const ExpiryMarket& expiry : document_.position().market.expiries) {
            items << dateText(expiry.date);
        }
        return items;
    }

    const PositionDocument& document_;
};

}  // namespace

LegsTable::LegsTable(LegsModel& model, const PositionDocument& document, QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(QStringLiteral("legsTable"));
    setAccessibleName(QCoreApplication::translate("PositionWindow", "Ноги"));
    setModel(&model_);
    // The view does not take ownership of a delegate; the parent passed here is what deletes it.
    setItemDelegate(new LegDelegate(document, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    // Fitted to the contents when the legs change (resizeColumnsToContents), not at every date
    // step.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // The header sends this signal for widths set by code as well, so spreading_ has to be true
    // around these; what remains is the user's drag, after which the widths are left alone.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!spreading_) {
            userWidths_ = true;
        }
    });
}

// Measures what each column needs, at least least[column] where given: contents of 60 pixels under
// a total of 75 give 75. It also ends the user's own widths, so the columns fill the table again.
// A hidden column measures 0 and gets the least alone, so a column shown later needs a new fit.
void LegsTable::fitColumns(const std::vector<int>& least) {
    spreading_ = true;
    resizeColumnsToContents();
    fitted_.assign(static_cast<std::size_t>(model_.columnCount()), 0);
    for (std::size_t column = 0; column < fitted_.size(); ++column) {
        const int c = static_cast<int>(column);
        fitted_[column] = std::max(columnWidth(c), column < least.size() ? least[column] : 0);
    }
    spreading_ = false;
    userWidths_ = false;
    // Called after both flags are reset, as it returns at once while userWidths_ is true.
    spreadColumns();
}

void LegsTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Starts again from the fitted widths, not from the present ones, so shares do not pile up
    // over many resizes.
    spreadColumns();
}

// The room left of the table's width goes in equal parts to the columns shown.
void LegsTable::spreadColumns() {
    // Nothing is spread before the first fitColumns(), nor once the user has set a width.
    if (userWidths_ || fitted_.empty()) {
        return;
    }
    int used = 0;
    int shown = 0;
    for (std::size_t column = 0; column < fitted_.size(); ++column) {
        if (!isColumnHidden(static_cast<int>(column))) {
            used += fitted_[column];
            ++shown;
        }
    }
    if (shown == 0) {
        return;
    }
    // Columns wider than the table together leave nothing to share: they keep their fitted widths
    // and the view scrolls.
    const int spare = std::max(viewport()->width() - used, 0);
    spreading_ = true;
    int k = 0;
    for (int column = 0; column < static_cast<int>(fitted_.size()); ++column) {
        if (isColumnHidden(column)) {
            continue;
        }
        // The remainder goes out one pixel at a time to the first columns shown, so the row ends
        // exactly at the edge: 103 spare pixels over three columns are shared as 35, 34 and 34.
        const int share = spare / shown + (k++ < spare % shown ? 1 : 0);
        setColumnWidth(column, fitted_[static_cast<std::size_t>(column)] + share);
    }
    spreading_ = false;
}

int LegsTable::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

// Keeps the current column, or takes the first when no cell is current. A row outside the table
// leaves the selection as it was.
void LegsTable::selectRow(int row) {
    if (row < 0 || row >= model_.rowCount()) {
        return;
    }
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model_.index(row, column));
}

void LegsTable::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so it has to count as a plain key.
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    // Keys pressed while an editor is open go on to the base class.
    if (plain && state() != QAbstractItemView::EditingState) {
        const QModelIndex current = currentIndex();
        switch (event->key()) {
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
                if (current.isValid() && (current.flags() & Qt::ItemIsEditable)) {
                    // An empty text resets the entry and the volatility to what the market gives;
                    // for other fields setData() decides as for any typed text. The key is
                    // accepted even on a computed cell, so it does not open an editor or travel
                    // further.
                    model_.setData(current, QString(), Qt::EditRole);
                }
                event->accept();
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                moveDown();
                event->accept();
                return;
            default: break;
        }
    }
    QTableView::keyPressEvent(event);
}

// Enter in an editor takes the value and moves down, as a spreadsheet does.
void LegsTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Qt gives this hint when Enter closes the editor, after the value was committed, so
    // refusedCell() already reflects the outcome. A refused value keeps the user on its cell; Tab
    // and Escape come with other hints and do not move down here.
    if (hint == QAbstractItemDelegate::SubmitModelCache && !model_.refusedCell()) {
        moveDown();
    }
}

void LegsTable::moveDown() {
    const QModelIndex current = currentIndex();
    // On the last row the current cell stays where it is.
    if (current.isValid() && current.row() + 1 < model_.rowCount()) {
        setCurrentIndex(model_.index(current.row() + 1, current.column()));
    }
}

}  // namespace velmora
