#pragma once

#include <functional>

#include <QObject>
#include <QSize>
#include <QString>

class QWidget;

namespace velmora {

class LegsModel;
class LegsTable;
class PositionCurves;
class PositionDocument;
class PriceChartView;
class ProfitTableTab;

// The position window's exports and printout: the chart as PNG (at its size or at one the user
// chooses) and as SVG, the legs and the dates x prices table as CSV files beside the position's
// file, the print preview and the printout, and the copy of the table that has the focus. A
// failure is said in a message box over `owner` in the words of the function that failed; a file
// written is said in the status line.
class ExportController final : public QObject {
    Q_OBJECT

public:
    // What is exported: the window's parts, and its curves once brought up to date.
    struct Sources {
        const PositionDocument& document;
        PriceChartView& chart;
        ProfitTableTab& table;
        LegsTable& legsTable;
        LegsModel& legsModel;
        std::function<const PositionCurves&()> current;
    };

    ExportController(QWidget& owner, Sources sources);

    void exportChart(bool svg);
    // The chart as PNG at a size the user chooses.
    void exportChartSized();
    void exportLegs();
    void exportTable();
    void printPreview();
    void print();
    // The table with the focus to the clipboard: all the legs, or the dates x prices (the
    // selected cells, or all of them).
    void copyTable();
    // Whether a table that copyTable copies has the focus.
    bool canCopy() const;

Q_SIGNALS:
    // What the status line says of an export done.
    void status(const QString& text);

private:
    QString askForExport(const QString& title, const QString& what, const QString& suffix,
                         const QString& filter);
    void exported(bool written, const QString& path, const QString& message);
    // The window's curves brought up to date; none, with a message, when there is no position.
    const PositionCurves* positionCurves();

    QWidget& owner_;
    Sources parts_;
    QSize pictureSize_;  // the size last chosen for a PNG; empty: the chart's own
};

}  // namespace velmora
