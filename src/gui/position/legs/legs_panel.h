#pragma once

#include <initializer_list>

#include <QString>
#include <QWidget>

class QAction;
class QLabel;

namespace velmora {

class LegsModel;
class LegsTable;
class LegsTotals;
class PositionDocument;

// The legs dock's contents: a row of buttons for the leg commands, the legs table with its totals
// row, and below them the message of a value or a command that was refused (hidden while there
// is none).
class LegsPanel final : public QWidget {
    Q_OBJECT

public:
    LegsPanel(LegsModel& model, const PositionDocument& document, QWidget* parent = nullptr);

    // The buttons above the table, one per action, in order; their keys reach them from anywhere
    // in the window, so the buttons take no focus.
    void addButtons(std::initializer_list<QAction*> actions);

    LegsTable& table() const { return *table_; }
    LegsTotals& totals() const { return *totals_; }
    // The message below the table; empty when there is none.
    QString problem() const;
    // The table's columns fitted to the legs and their totals, filling its width.
    void fitColumns();
    // Shows `message` below the table; an empty one hides the line.
    void showProblem(const QString& message);

private:
    LegsTable* table_;
    LegsTotals* totals_;
    QLabel* problem_;
};

}  // namespace velmora
