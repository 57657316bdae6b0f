/*
 * Stacks the legs table, its totals row and a line for problems, and settles the question about an
 * unusual volatility between the model and the user. The model signals such a value without taking
 * it; the panel asks, then either sets the value again under the role that skips the question or
 * reopens the cell's editor. Column widths pass through here too, as the table must leave room for
 * the totals.
 */
#include "gui/position/legs/legs_panel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/legs/legs_totals.h"
#include "gui/position/shared/percent_question.h"

namespace velmora {

LegsPanel::LegsPanel(LegsModel& model, const PositionDocument& document, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    table_ = new LegsTable(model, document, this);
    totals_ = new LegsTotals(model, *table_, this);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("legsProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00020;"));
    problem_->hide();
    auto* rows = new QVBoxLayout();
    rows->setSpacing(0);  // the totals row right under the table's rows
    rows->addWidget(table_, 1);
    rows->addWidget(totals_);
    column->addLayout(rows, 1);
    column->addWidget(problem_);
    // Asked once the cell's editor has closed: take the typed volatility, or edit it again.
    connect(
        &model, &LegsModel::unusualPercent, this,
        [this, &model](int row, int at, const QString& typed) {
            const QString field =
                QCoreApplication::translate("PositionWindow", "Волатильность ноги %1").arg(row + 1);
            // Built when the question is asked, not when the signal was sent: the connection is
            // queued, and an index should not be held across changes of the model.
            const QModelIndex cell = model.index(row, at);
            if (takeUnusualPercent(this, field, typed)) {
                model.setData(cell, typed, LegsModel::kTakenRole);
                return;
            }
            // The text is kept before the editor opens, since the editor reads it at that moment.
            // Enter may already have moved the current cell down, so the selection is brought back
            // first.
            model.keepTyped(row, at, typed);
            table_->setCurrentIndex(cell);
            table_->edit(cell);
        },
        Qt::QueuedConnection);
}

void LegsPanel::addButtons(std::initializer_list<QAction*> actions) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QAction* action : actions) {
        auto* button = new QToolButton(row);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::NoFocus);  // the keys of the actions reach them
        layout->addWidget(button);
    }
    layout->addStretch();
    // Index 0 puts the row above the table; a second call would put its row above the first. The
    // member is named through this because the local layout hides it.
    static_cast<QVBoxLayout*>(this->layout())->insertWidget(0, row);
}

QString LegsPanel::problem() const {
    // A label counts as visible when its parents are too, so a hidden panel reports no problem
    // even if the label has a text.
    return problem_->isVisible() ? problem_->text() : QString();
}

// A total can be wider than any leg's figure in its column, so its width is passed as the least
// the column may have. The list is in column order, which is how the table reads it.
void LegsPanel::fitColumns() {
    std::vector<int> least;
    for (int column = 0; column < table_->model()->columnCount(); ++column) {
        least.push_back(totals_->widthFor(column));
    }
    table_->fitColumns(least);
}

void LegsPanel::showProblem(const QString& message) {
    problem_->setText(message);
    problem_->setVisible(!message.isEmpty());
}

}  // namespace velmora
