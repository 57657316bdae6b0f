#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "gui/position/shared/latest_result.h"
#include "gui/position/shared/recompute_when_shown.h"
#include "platform/system_time.h"
#include "position/engine.h"
#include "position/profit_grid.h"
#include "position/profit_map.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace velmora {

class HeatLegend;
class ProfitTableView;
class ProfitTableModel;

// The "Таблица" tab of the position window: the position's profit over dates x prices as a heat
// map. The rows are now, each expiry that holds a leg and a number of dates spread between (or a
// list the user types); the columns are futures prices evenly over the price range given (their
// number adjustable). Each cell is the profit in money under the engine's scenario, coloured on
// the scale shown below the table; the row of now and the column nearest the current front
// futures price are framed.
//
// The window feeds it through the setters whenever the market, the model, the volatility shift or
// the chart's visible range change. While the tab is hidden it only notes that the table is out of
// date, and computes it when shown or asked for its numbers. Under the binomial model it is
// computed off the window's thread (its value curves at the table's dates take longer than a
// frame), the latest request winning; until it comes the table of the state before is veiled as
// being worked out, and a click on it chooses nothing.
class ProfitTableTab final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDefaultDatesBetween = 10;
    static constexpr int kDefaultPriceCount = 21;
    static constexpr int kMaxPriceCount = 1000;

    explicit ProfitTableTab(QWidget* parent = nullptr);
    ~ProfitTableTab() override;

    // The position and scenario to value (an engine holds both).
    void setEngine(const PositionEngine& engine);
    // No position to value: an empty table, and `why` in the message line.
    void clearEngine(const QString& why = QString());
    // The futures prices of the columns, from `low` to `high` (the chart's visible range); until
    // one is given, a quarter of the front price either side of it.
    void setPriceRange(double low, double high);
    // The number of columns, 2 to kMaxPriceCount; the number of dates between now and the last
    // expiry, 0 to kMaxDatesBetween. Each also sets its field.
    void setPriceCount(int count);
    void setDatesBetween(int count);
    // The rows from a list of dates as readDateList reads it, as if typed into its field and
    // applied; an empty list goes back to now, the expiries and the dates between. False when an
    // entry cannot be a row: its message shows, and the table keeps the rows it had.
    bool setDateList(const QString& text);
    // What the user set, for the window to remember: the counts and the list in use (empty: the
    // dates by rule).
    int priceCount() const { return priceCount_; }
    int datesBetween() const { return datesBetween_; }
    QString dateList() const { return dateList_; }

    // Whether the table to show is being computed off the window's thread; finishComputing waits
    // until it is shown.
    bool computing() const { return results_.busy(); }
    void finishComputing() { results_.finish(); }

    // The table as it stands (computed now if it was out of date, waiting for one computed off
    // the window's thread).
    const ProfitGrid& grid();
    const ProfitTableModel& model();
    QTableView& tableView();
    HeatLegend& legend();
    // The message line: why the typed dates or the position cannot be used; empty when all is well.
    QString message() const;

    // The selected cells, or the whole table when none is, as tab-separated text with the prices
    // and dates as headers, every number in its shortest round-trip form; copy() puts it on the
    // clipboard (as Ctrl+C in the table does).
    QString copyText();
    void copy();
    // The whole table as CSV to `path`, the file replaced atomically (the export menu's entry).
    // False with the reason in `message`; a file there is then as it was.
    bool exportCsv(const QString& path, QString& message);

Q_SIGNALS:
    // A click on a cell, or Enter on the current one: its row's date and its column's price.
    void cellClicked(const SYSTEMTIME& date, double price);
    // The number of prices, of the dates between, or the list in use changed.
    void settingsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A table computed, or why there is none.
    struct Table {
        std::optional<ProfitMap> map;
        std::vector<std::u16string> messages;
    };

    // Computed now if out of date, and waited for when computed off the window's thread.
    void current();
    void recompute();
    void showTable(Table&& table);
    void showNoTable(const QString& why);
    void showNote(double front, bool priceMarked);
    int leastColumnWidth() const;
    void fitColumns();
    void showMessage(const QString& text);
    void applyDateList();
    void chooseCell(const QModelIndex& index);

    std::optional<PositionEngine> engine_;
    QString noEngineWhy_;
    std::optional<double> low_;
    std::optional<double> high_;
    int priceCount_ = kDefaultPriceCount;
    int datesBetween_ = kDefaultDatesBetween;
    QString dateList_;  // the list in use; empty: the dates by rule
    int minimumColumnWidth_ = 0;

    ProfitTableModel* model_ = nullptr;
    ProfitTableView* view_ = nullptr;
    HeatLegend* legend_ = nullptr;
    QSpinBox* betweenField_ = nullptr;
    QSpinBox* pricesField_ = nullptr;
    QLineEdit* listField_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* note_ = nullptr;
    LatestResult<Table> results_{[this](Table&& table) { showTable(std::move(table)); }};
    RecomputeWhenShown current_{*this, [this] { recompute(); }};
};

}  // namespace velmora
