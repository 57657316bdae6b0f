#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QMainWindow>
#include <QSize>
#include <QTimer>

#include "gui/position/panels/analysis_runner.h"
#include "gui/position/panels/position_curves.h"
#include "gui/position/recovery/recovery.h"
#include "position/position.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;

namespace velmora {

class GreeksTab;
class LegsModel;
class LegsTable;
class MarketPanel;
class PositionDocument;
class PriceChartView;
class ProfitTableTab;
class ScenarioPanel;
class SummaryForm;

// The desktop window of a position: the chart of its profit at now, at the chosen date and at
// the front expiry over the futures price, the scenario's sliders above it and the summary's
// tabs below; the legs table and the market in docks. Every edit goes through the document's
// undo stack; the chart, the legs' figures and the summary follow each change, recomputing only
// what it touched (a date step: the date curve, the figures and the summary).
class PositionWindow final : public QMainWindow {
    Q_OBJECT

public:
    // Where a new position comes from (File > New, and a first start without a last file).
    using PositionSource = std::function<Position()>;

    explicit PositionWindow(PositionSource newPosition, QWidget* parent = nullptr);
    ~PositionWindow() override;

    PositionDocument& document() const { return *document_; }
    LegsModel& legsModel() const { return *legsModel_; }
    LegsTable& legsTable() const { return *legsTable_; }
    MarketPanel& marketPanel() const { return *market_; }
    ScenarioPanel& scenarioPanel() const { return *scenario_; }
    PriceChartView& chartView() const { return *chart_; }
    SummaryForm& summary() const { return *summary_; }
    ProfitTableTab& profitTable() const { return *table_; }
    GreeksTab& greeksTab() const { return *greeks_; }
    QTabWidget& tabs() const { return *tabs_; }
    // The status line's text.
    QString statusText() const;
    // The price last chosen in the table or on a greek's chart, marked on the chart; none until
    // one is chosen, and again after another position is opened.
    std::optional<double> chosenPrice() const { return chosenPrice_; }
    const PositionCurves& curves() const { return curves_; }
    // The message under the legs table; empty when there is none.
    QString legsProblem() const;

    // The window's actions by their object names ("open", "save", "undo", "addLeg", ...).
    QAction* action(const QString& name) const;

    // A new position from the source (unsaved changes are asked about first); false when the
    // user kept what is open.
    bool newFile();
    // Asks for a file and opens it.
    bool openFile();
    // Opens `path`: false, with the reader's messages shown and what is open kept, when it
    // cannot be read, or when the user kept unsaved changes.
    bool openPath(const QString& path);
    // Shows `position` as a new unsaved position (unsaved changes are asked about first).
    bool showUnsaved(const Position& position);
    // Shows the position of a recovery copy left by an earlier run at `path`, unsaved, with the
    // file it belongs to; the copy becomes this run's (unsaved changes are asked about first).
    bool restoreCopy(const RecoveryCopy& copy, const QString& path);
    // What keeps the unsaved changes through a kill.
    RecoveryWriter& recovery() { return recovery_; }
    bool save();
    bool saveAs();
    // Saves to `path` without asking; false with the messages shown when it fails.
    bool saveTo(const QString& path);
    // Whether what is open may be replaced or closed: true when nothing is unsaved or the user
    // saved it or let it go.
    bool maySetAside();

    // The recomputation waits for the event loop, so that a dragged slider's steps come as one;
    // this does it now.
    void refreshNow();
    // The summary is analysed off the window's thread; this waits until it shows the present state.
    void finishSummary();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool load(const QString& path, bool ask);
    void buildCentral();
    void buildDocks();
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildExportMenu(QMenu* fileMenu);
    QString askForExport(const QString& title, const QString& what, const QString& suffix,
                         const QString& filter);
    void exported(bool written, const QString& path, const QString& message);
    void exportChart(bool svg);
    void exportChartSized();
    void exportLegs();
    void exportTable();
    void printPreview();
    void print();
    void copyTable();
    void updateCopyAction();
    QAction* addAction(QMenu* menu, const QString& name, const QString& text,
                       const QKeySequence& keys, const std::function<void()>& run);
    void fillRecentMenu();
    void rememberFile(const QString& path);
    void restoreLayout();
    void saveLayout();
    void connectTabs();
    void tabChanged(int index);
    void placeSplitter();
    void fitLegsDock();
    int defaultTabHeight(int tab) const;
    void followVisibleRange(double low, double high);
    void chooseTableCell(const SYSTEMTIME& date, double price);
    void chooseGreeksPrice(double price);
    void feedTabs(int parts);
    void noteForRecovery();
    void updateTitle();
    void updateLegActions();

    void addLeg();
    void duplicateLeg();
    void removeLeg();
    void moveLeg(int by);
    void editLegs(std::vector<PositionLeg> legs, const QString& text, int current);

    enum Dirty { kPosition = 1, kDate = 2 };
    void schedule(int parts);
    void refresh();
    void showChart();
    void showSummary();
    void summaryDone(const SummaryResult& result);

    PositionSource newPosition_;
    PositionDocument* document_;
    LegsModel* legsModel_;
    LegsTable* legsTable_ = nullptr;
    QLabel* legsProblem_ = nullptr;
    MarketPanel* market_ = nullptr;
    ScenarioPanel* scenario_ = nullptr;
    PriceChartView* chart_ = nullptr;
    SummaryForm* summary_ = nullptr;
    ProfitTableTab* table_ = nullptr;
    GreeksTab* greeks_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QLabel* status_ = nullptr;
    PositionCurves curves_;
    QTimer refreshTimer_;
    AnalysisRunner runner_;
    RecoveryWriter recovery_;
    int dirty_ = 0;
    bool freshDate_ = false;  // a position was opened: the chosen date starts halfway again
    bool splitterPlaced_ = false;
    bool layoutStored_ = false;    // the docks as the user left or moved them, not by the window's size
    bool shownOnce_ = false;
    int legsHeight_ = 0;           // the legs dock's height as the window last chose it
    bool followingRange_ = false;  // a price window passed on, not chosen again
    int currentTab_ = 0;
    // The height of the tabs below the chart for each tab, as the user left it; 0: by default.
    std::array<int, 3> tabHeights_{};
    std::optional<double> chosenPrice_;
    QSize pictureSize_;  // the size last chosen for a PNG; empty: the chart's own
};

}  // namespace velmora
