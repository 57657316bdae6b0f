#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QTimer>

#include "gui/position/document/file_controller.h"
#include "gui/position/panels/analysis_runner.h"
#include "gui/position/panels/chart_runner.h"
#include "gui/position/panels/position_curves.h"
#include "gui/position/recovery/recovery.h"
#include "gui/position/window/layout_keeper.h"
#include "gui/position/window/position_actions.h"
#include "position/position.h"

class QDockWidget;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QSplitter;
class QTabWidget;

namespace velmora {

class ChainTab;
class ExportController;
class ImportController;
class MarketImport;
class GreeksTab;
class LegCommands;
class LegsModel;
class LegsPanel;
class LegsTable;
class MarketPanel;
class PositionDocument;
class PriceChartView;
class ProfitTableTab;
class ScenarioPanel;
class SmileTab;
class SummaryForm;
class TabLinks;

// The desktop window of a position: the chart of its profit at now, at the chosen date and at
// the front expiry over the futures price, the scenario's sliders above it and the summary's
// tabs below; the legs table and the market in docks. Every edit goes through the document's
// undo stack; the chart, the legs' figures and the summary follow each change, recomputing only
// what it touched (a date step: the date curve, the figures and the summary).
//
// The window builds its parts and wires them: its menus' actions (PositionActions), the files
// (FileController), the commands on the legs (LegCommands), the exports and the printout
// (ExportController), the layout it keeps (LayoutKeeper) and the tabs that follow the chart
// (TabLinks).
class PositionWindow final : public QMainWindow {
    Q_OBJECT

public:
    using PositionSource = FileController::PositionSource;

    explicit PositionWindow(PositionSource newPosition, QWidget* parent = nullptr);
    ~PositionWindow() override;

    PositionDocument& document() const { return *document_; }
    LegsModel& legsModel() const { return *legsModel_; }
    LegsTable& legsTable() const;
    MarketPanel& marketPanel() const { return *market_; }
    ScenarioPanel& scenarioPanel() const { return *scenario_; }
    PriceChartView& chartView() const { return *chart_; }
    SummaryForm& summary() const { return *summary_; }
    ProfitTableTab& profitTable() const { return *table_; }
    GreeksTab& greeksTab() const { return *greeks_; }
    SmileTab& smileTab() const { return *smile_; }
    ChainTab& chainTab() const { return *chain_; }
    // The last chain imported into the market, which the chain's tabs show.
    MarketImport& marketImport() const { return *imported_; }
    // The import of a chain: the file asked for, dropped, or read again.
    ImportController& imports() const { return *imports_; }
    QTabWidget& tabs() const { return *tabs_; }
    // The window's commands.
    const PositionActions& actions() const { return actions_; }
    // Its files: new, open, save, and the question before unsaved changes are set aside.
    FileController& files() { return files_; }
    // What keeps the unsaved changes through a kill.
    RecoveryWriter& recovery() { return recovery_; }
    // The status line's text.
    QString statusText() const;
    // The price last chosen in the table or on a greek's chart, marked on the chart; none until
    // one is chosen, and again after another position is opened.
    std::optional<double> chosenPrice() const { return chosenPrice_; }
    const PositionCurves& curves() const { return curves_; }
    // The message under the legs table; empty when there is none.
    QString legsProblem() const;

    // A change of the document is shown at once; a step of the scenario waits for the event
    // loop, so that a dragged slider's steps come as one. This does it now, on the window's thread.
    void refreshNow();
    // The summary is analysed off the window's thread, and so are the chart, the legs' figures,
    // the tab shown below and an imported chain under the binomial model; this waits until all
    // show the present state.
    void finishSummary();
    // Whether the chart and the legs' figures, or the table or the greeks shown, or a chain's
    // market or its quotes' figures, are being computed off the window's thread.
    bool computing() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildCentral();
    void buildDocks();
    void buildParts();
    void connectParts();
    void connectFileActions();
    void connectEditActions();
    void connectViewActions();
    void noteForRecovery();
    void updateTitle();
    void updateLegActions();
    void choosePrice(double price, const QString& status);
    void showImportOnSmile();

    enum Dirty { kPosition = 1, kDate = 2 };
    void schedule(int parts);
    void refresh();
    // What a refresh of `parts` computes, from the window's present state: the chart's curves
    // and the legs' figures, on the window's thread or off it.
    std::function<ChartResult()> refreshWork(int parts) const;
    // Off the window's thread, where the binomial model's values take longer than a frame.
    void postRefresh(int parts);
    void chartDone(const ChartResult& result);
    // What the computed state changes on screen.
    void applyRefresh(const ChartResult& result);
    void showChart();
    void showSummary();
    void summaryDone(const SummaryResult& result);

    PositionDocument* document_;
    LegsModel* legsModel_;
    MarketImport* imported_;
    RecoveryWriter recovery_;
    FileController files_;
    LegsPanel* legs_ = nullptr;
    QDockWidget* legsDock_ = nullptr;
    QDockWidget* marketDock_ = nullptr;
    MarketPanel* market_ = nullptr;
    ScenarioPanel* scenario_ = nullptr;
    PriceChartView* chart_ = nullptr;
    SummaryForm* summary_ = nullptr;
    ProfitTableTab* table_ = nullptr;
    GreeksTab* greeks_ = nullptr;
    SmileTab* smile_ = nullptr;
    bool smileHasImport_ = true;  // the smile tab shows the last import's points (or none)
    ChainTab* chain_ = nullptr;
    ImportController* imports_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QLabel* status_ = nullptr;
    PositionActions actions_;
    std::unique_ptr<LegCommands> legCommands_;
    std::unique_ptr<ExportController> exports_;
    std::unique_ptr<LayoutKeeper> layout_;
    std::unique_ptr<TabLinks> tabLinks_;
    PositionCurves curves_;
    AnalysisRunner runner_;
    QTimer refreshTimer_;
    ChartRunner chartRunner_;
    int generation_ = 0;   // of the latest state asked for; a result of an older one is dropped
    int postedParts_ = 0;  // the parts asked off the window's thread since the last result
    int dirty_ = 0;
    bool freshDate_ = false;  // a position was opened: the chosen date starts halfway again
    std::optional<double> chosenPrice_;
};

}  // namespace velmora
