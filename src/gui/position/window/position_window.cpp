#include "gui/position/window/position_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/position/chain/chain_tab.h"
#include "gui/position/chain/import_controller.h"
#include "gui/position/chain/market_import.h"
#include "gui/position/document/position_document.h"
#include "gui/position/export/export_controller.h"
#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/legs/leg_commands.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/legs/legs_panel.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/cone_bands.h"
#include "gui/position/panels/market_panel.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/panels/summary_form.h"
#include "gui/position/shared/position_figures.h"
#include "gui/position/shared/position_texts.h"
#include "gui/position/smile/smile_tab.h"
#include "gui/position/table/profit_table_tab.h"
#include "gui/position/window/menu_keys.h"
#include "gui/position/window/tab_links.h"
#include "gui/position/window/undo_keys.h"
#include "gui/position/window/window_settings.h"
#include "platform/words.h"
#include "position/dates.h"
#include "pricing/day_count.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// The price chosen in the table or on a greek's chart: a dark cyan apart from the chart's colours.
constexpr Rgb kChosenPriceColour{0, 128, 128};

// A default chosen date: halfway from now to the front expiry.
SYSTEMTIME halfwayDate(const PositionEngine& engine) {
    const std::int64_t days = daysBetween(engine.frontExpiryDate(), engine.now());
    return days >= 2 ? daysLater(engine.now(), days / 2).value_or(engine.now()) : engine.now();
}

// A tab's page that scrolls when the window is too short for it.
QScrollArea* scrolling(QWidget* page, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// A dock that can be moved, floated and closed (Вид shows it again).
QDockWidget* dock(const QString& title, const QString& name, QWidget* contents,
                  QMainWindow* window) {
    auto* dock = new QDockWidget(title, window);
    dock->setObjectName(name);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                      QDockWidget::DockWidgetClosable);
    dock->setWidget(contents);
    return dock;
}

// One local file: a chain to import (a position file is opened with Файл → Открыть).
QString droppedChain(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile()) {
        return {};
    }
    const QString path = data->urls().front().toLocalFile();
    return QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0
               ? QString()
               : path;
}

}  // namespace

PositionWindow::PositionWindow(PositionSource newPosition, QWidget* parent)
    : QMainWindow(parent),
      document_(new PositionDocument(this)),
      legsModel_(new LegsModel(*document_, this)),
      imported_(new MarketImport(this)),
      files_(*document_, recovery_, std::move(newPosition), *this) {
    setObjectName(QStringLiteral("positionWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &PositionWindow::refresh);
    connect(&runner_, &AnalysisRunner::done, this, &PositionWindow::summaryDone);
    connect(&chartRunner_, &ChartRunner::done, this, &PositionWindow::chartDone);

    buildCentral();
    buildDocks();
    actions_ = addPositionMenus(*this, document_->undoStack(), {legsDock_, marketDock_});
    buildParts();
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    statusBar()->addWidget(status_, 1);
    statusBar()->addPermanentWidget(&imports_->skippedButton());
    connectParts();
    connectFileActions();
    connectEditActions();
    connectViewActions();
    layout_->restoreTableSettings();
    new UndoKeys(*this, {actions_.undo, actions_.redo});
    new MenuKeys(*this);

    files_.startOver();  // computed from the event loop while the window is not shown
    resize(1280, 800);
    layout_->restore();
    files_.keepRecentFiles(*actions_.recentFiles);
}

// The child widgets are destroyed after this window's members, its parts among them: what they
// say on the way (the table's current cell going away) must not reach a window that is no longer
// one.
PositionWindow::~PositionWindow() {
    refreshTimer_.stop();
    disconnect(qApp, nullptr, this, nullptr);
    for (QObject* sender : std::initializer_list<QObject*>{
             legsModel_, legs_->table().selectionModel(), document_, scenario_, &runner_,
             &chartRunner_, &recovery_, &files_, exports_.get(), tabLinks_.get(), tabs_, imports_,
             chain_}) {
        disconnect(sender, nullptr, this, nullptr);
    }
}

void PositionWindow::buildCentral() {
    scenario_ = new ScenarioPanel(this);
    chart_ = new PriceChartView(this);
    chart_->setObjectName(QStringLiteral("chart"));
    summary_ = new SummaryForm(this);
    table_ = new ProfitTableTab(this);
    table_->setObjectName(QStringLiteral("profitTable"));
    greeks_ = new GreeksTab(this);
    greeks_->setObjectName(QStringLiteral("greeks"));
    smile_ = new SmileTab(this);
    smile_->setObjectName(QStringLiteral("smile"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    // The summary and the table scroll when the window is too short for them; the greeks' charts
    // take the room there is.
    tabs_->addTab(scrolling(summary_, this),
                  QCoreApplication::translate("PositionWindow", "Сводка"));
    tabs_->addTab(scrolling(table_, this),
                  QCoreApplication::translate("PositionWindow", "Таблица"));
    tabs_->addTab(greeks_, QCoreApplication::translate("PositionWindow", "Греки"));
    tabs_->addTab(smile_, QCoreApplication::translate("PositionWindow", "Улыбка"));
    chain_ = new ChainTab(*document_, *imported_, this);
    chain_->setObjectName(QStringLiteral("chain"));
    tabs_->addTab(chain_, QCoreApplication::translate("PositionWindow", "Цепочка"));

    auto* top = new QWidget(this);
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scenario_);
    column->addWidget(chart_, 1);
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("chartSplitter"));
    splitter_->addWidget(top);
    splitter_->addWidget(tabs_);
    // A new size of the window goes to the chart: the tab below keeps the height it has.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    splitter_->setChildrenCollapsible(false);
    setCentralWidget(splitter_);
}

void PositionWindow::buildDocks() {
    legs_ = new LegsPanel(*legsModel_, *document_, this);
    legsDock_ = dock(QCoreApplication::translate("PositionWindow", "Ноги"),
                     QStringLiteral("legsDock"), legs_, this);
    addDockWidget(Qt::BottomDockWidgetArea, legsDock_);

    market_ = new MarketPanel(*document_, this);
    QScrollArea* scroll = scrolling(market_, this);
    scroll->setMinimumWidth(market_->minimumSizeHint().width());
    marketDock_ = dock(QCoreApplication::translate("PositionWindow", "Рынок"),
                       QStringLiteral("marketDock"), scroll, this);
    addDockWidget(Qt::RightDockWidgetArea, marketDock_);
    resizeDocks({legsDock_}, {LayoutKeeper::kLegsHeight}, Qt::Vertical);
    resizeDocks({marketDock_}, {std::max(market_->minimumSizeHint().width() + 24, 260)},
                Qt::Horizontal);
}

void PositionWindow::buildParts() {
    legs_->addButtons({actions_.addLeg, actions_.duplicateLeg, actions_.removeLeg,
                       actions_.moveLegUp, actions_.moveLegDown});
    legCommands_ = std::make_unique<LegCommands>(*document_, *legs_);
    exports_ = std::make_unique<ExportController>(
        *this, ExportController::Sources{*document_, *chart_, *table_, legs_->table(), *legsModel_,
                                         [this]() -> const PositionCurves& {
                                             refreshNow();
                                             return curves_;
                                         }});
    layout_ = std::make_unique<LayoutKeeper>(LayoutKeeper::Parts{
        *this, *splitter_, *tabs_, *legsDock_, legs_->table(), *document_, *summary_, *table_});
    tabLinks_ = std::make_unique<TabLinks>(*chart_, *table_, *greeks_, *scenario_, curves_);
    imports_ = new ImportController(*document_, *imported_, *this);
    market_->followImport(*imported_);
    // A chain file dropped anywhere on the window is imported into its market.
    setAcceptDrops(true);
}

void PositionWindow::connectParts() {
    // Another position is shown whole before the window is painted again: its chart, its legs'
    // figures, its title and its summary (greyed until its analysis comes) change together.
    // Under the tree the chart's values come off the window's thread: until they do, the chart
    // of the state before is veiled as being worked out and the summary is greyed.
    connect(document_, &PositionDocument::positionReplaced, this, [this] { freshDate_ = true; });
    // A window not shown (being built, or closed) waits for the event loop: a file opened next
    // would make the work useless.
    connect(document_, &PositionDocument::positionChanged, this, [this] {
        if (isVisible()) {
            refreshTimer_.stop();
            dirty_ |= kPosition;
            refresh();
        } else {
            schedule(kPosition);
        }
    });
    connect(document_, &PositionDocument::titleChanged, this, &PositionWindow::updateTitle);
    connect(document_, &PositionDocument::positionChanged, this,
            [this] { smile_->setPosition(document_->position()); });
    // Unsaved changes are copied for a start after a kill; none left, the copy goes.
    connect(document_, &PositionDocument::positionChanged, this, &PositionWindow::noteForRecovery);
    connect(document_, &PositionDocument::titleChanged, this, &PositionWindow::noteForRecovery);
    connect(&recovery_, &RecoveryWriter::failed, this, [this](const QString& message) {
        status_->setText(QCoreApplication::translate("PositionWindow",
                                                     "Копия для восстановления не записана: ") +
                         message);
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { recovery_.finish(); });
    connect(scenario_, &ScenarioPanel::dateChanged, this, [this] { schedule(kDate); });
    connect(scenario_, &ScenarioPanel::volatilityShiftChanged, this,
            [this] { schedule(kPosition); });
    connect(legsModel_, &LegsModel::refused, legs_, &LegsPanel::showProblem);
    connect(legs_->table().selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PositionWindow::updateLegActions);
    connect(legsModel_, &QAbstractItemModel::modelReset, this, &PositionWindow::updateLegActions);
    // More legs or fewer: the dock fits them, until the user gives it a height.
    connect(legsModel_, &QAbstractItemModel::modelReset, this,
            [this] { layout_->positionOpened(); });
    connect(&files_, &FileController::status, status_, &QLabel::setText);
    connect(exports_.get(), &ExportController::status, status_, &QLabel::setText);
    connect(imports_, &ImportController::status, status_, &QLabel::setText);
    connect(chain_, &ChainTab::status, status_, &QLabel::setText);
    connect(market_, &MarketPanel::fitChosen, imports_, &ImportController::refit);
    connect(tabLinks_.get(), &TabLinks::priceChosen, this, &PositionWindow::choosePrice);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        layout_->tabChanged(index);
        showImportOnSmile();
    });
    connect(imported_, &MarketImport::changed, this, [this] {
        smileHasImport_ = false;
        showImportOnSmile();
    });
    connect(imported_, &MarketImport::figuresSolved, this, &PositionWindow::showImportOnSmile);
}

// The smile tab takes the last import's points from the figures the chain tab shows too, solved
// once for both and only when one of them is shown: an import under the binomial tree does not
// wait for quotes no tab shows. Under the tree they are solved off the window's thread, the
// chart veiled until they come.
void PositionWindow::showImportOnSmile() {
    if (smileHasImport_ || tabs_->currentWidget() != smile_) {
        return;
    }
    const std::optional<ChainImport>& last = imported_->last();
    if (!last) {
        smileHasImport_ = true;
        smile_->clearChain();
        return;
    }
    const std::vector<ExpiryFigures>* figures = imported_->solvedFigures();
    if (figures == nullptr) {
        smile_->showSolving();
        return;
    }
    smileHasImport_ = true;
    smile_->setChain(last->chain(), *figures, last->terms);
}

void PositionWindow::connectFileActions() {
    connect(actions_.newFile, &QAction::triggered, this, [this] { files_.newFile(); });
    connect(actions_.open, &QAction::triggered, this, [this] { files_.openFile(); });
    connect(actions_.save, &QAction::triggered, this, [this] { files_.save(); });
    connect(actions_.saveAs, &QAction::triggered, this, [this] { files_.saveAs(); });
    ExportController* exports = exports_.get();
    connect(actions_.exportPng, &QAction::triggered, exports,
            [exports] { exports->exportChart(false); });
    connect(actions_.exportPngSized, &QAction::triggered, exports,
            &ExportController::exportChartSized);
    connect(actions_.exportSvg, &QAction::triggered, exports,
            [exports] { exports->exportChart(true); });
    connect(actions_.exportLegs, &QAction::triggered, exports, &ExportController::exportLegs);
    connect(actions_.exportTable, &QAction::triggered, exports, &ExportController::exportTable);
    connect(actions_.printPreview, &QAction::triggered, exports, &ExportController::printPreview);
    connect(actions_.print, &QAction::triggered, exports, &ExportController::print);
    connect(actions_.close, &QAction::triggered, this, [this] { close(); });
    connect(actions_.importMarket, &QAction::triggered, imports_, &ImportController::importFile);
    connect(actions_.reloadMarket, &QAction::triggered, imports_, &ImportController::reload);
}

void PositionWindow::connectEditActions() {
    connect(actions_.copy, &QAction::triggered, exports_.get(), &ExportController::copyTable);
    // Copy copies the table with the focus: there is none to copy while neither has it.
    connect(qApp, &QApplication::focusChanged, this,
            [this] { actions_.copy->setEnabled(exports_->canCopy()); });
    actions_.copy->setEnabled(exports_->canCopy());
    LegCommands* legs = legCommands_.get();
    connect(actions_.addLeg, &QAction::triggered, this, [legs] { legs->add(); });
    connect(actions_.duplicateLeg, &QAction::triggered, this, [legs] { legs->duplicate(); });
    connect(actions_.removeLeg, &QAction::triggered, this, [legs] { legs->remove(); });
    connect(actions_.moveLegUp, &QAction::triggered, this, [legs] { legs->move(-1); });
    connect(actions_.moveLegDown, &QAction::triggered, this, [legs] { legs->move(1); });
    connect(actions_.sortLegs, &QAction::triggered, this, [legs] { legs->sortByExpiry(); });
    connect(legs_->table().horizontalHeader(), &QHeaderView::sectionClicked, this,
            [legs](int column) {
                if (column == static_cast<int>(LegColumn::expiry)) {
                    legs->sortByExpiry();
                }
            });
}

void PositionWindow::connectViewActions() {
    connect(actions_.focusLegs, &QAction::triggered, this, [this] { legs_->table().setFocus(); });
    connect(actions_.focusMarket, &QAction::triggered, this,
            [this] { market_->nowEdit().setFocus(); });
    connect(actions_.focusScenario, &QAction::triggered, this,
            [this] { scenario_->dateSlider().setFocus(); });
    connect(actions_.focusChart, &QAction::triggered, this, [this] { chart_->setFocus(); });
    connect(actions_.focusSummary, &QAction::triggered, this, [this] {
        tabs_->setCurrentIndex(0);
        tabs_->setFocus();
    });
    connect(actions_.focusTable, &QAction::triggered, this, [this] {
        tabs_->setCurrentIndex(1);
        table_->tableView().setFocus();
    });
    connect(actions_.focusGreeks, &QAction::triggered, this, [this] {
        tabs_->setCurrentIndex(2);
        greeks_->view(GreekKind::delta).setFocus();
    });
    connect(actions_.focusSmile, &QAction::triggered, this, [this] {
        tabs_->setCurrentWidget(smile_);
        smile_->expiryChooser().setFocus();
    });
    connect(actions_.focusChain, &QAction::triggered, this, [this] {
        tabs_->setCurrentWidget(chain_);
        chain_->view().setFocus();
    });
    connect(actions_.resetChart, &QAction::triggered, chart_, &PriceChartView::resetView);
    actions_.showCone->setChecked(readConeShown());
    connect(actions_.showCone, &QAction::toggled, this, [this](bool shown) {
        writeConeShown(shown);
        showChart();
    });
}

LegsTable& PositionWindow::legsTable() const {
    return legs_->table();
}

QString PositionWindow::statusText() const {
    return status_->text();
}

QString PositionWindow::legsProblem() const {
    return legs_->problem();
}

void PositionWindow::noteForRecovery() {
    if (document_->isModified()) {
        recovery_.keep(document_->position(), document_->path(), document_->fileVersion());
    } else {
        recovery_.drop();
    }
}

void PositionWindow::updateTitle() {
    const QString path = document_->path();
    const QString name = path.isEmpty()
                             ? QCoreApplication::translate("PositionWindow", "Новая позиция")
                             : QFileInfo(path).fileName();
    setWindowTitle(name + QStringLiteral("[*] — Velmora"));
    setWindowModified(document_->isModified());
    setWindowFilePath(path);
}

void PositionWindow::updateLegActions() {
    const LegCommands::Allowed allowed = legCommands_->allowed();
    actions_.duplicateLeg->setEnabled(allowed.duplicate);
    actions_.removeLeg->setEnabled(allowed.remove);
    actions_.moveLegUp->setEnabled(allowed.moveUp);
    actions_.moveLegDown->setEnabled(allowed.moveDown);
    actions_.sortLegs->setEnabled(allowed.sort);
}

// A price chosen in the table or on a greek's chart is marked on the chart, and said.
void PositionWindow::choosePrice(double price, const QString& status) {
    chosenPrice_ = price;
    status_->setText(status);
    schedule(kDate);
}

void PositionWindow::schedule(int parts) {
    dirty_ |= parts;
    refreshTimer_.start();
}

void PositionWindow::refreshNow() {
    refreshTimer_.stop();
    const int parts = dirty_ | postedParts_ | kPosition;
    dirty_ = 0;
    postedParts_ = 0;
    ++generation_;  // what is computed off the window's thread meanwhile is of an older state
    applyRefresh(refreshWork(parts)());
}

void PositionWindow::refresh() {
    const int parts = dirty_;
    dirty_ = 0;
    if (parts == 0 && postedParts_ == 0) {
        return;  // done already, by refreshNow
    }
    if (document_->position().model == PricingModel::binomial) {
        postRefresh(parts);
        return;
    }
    // Fast enough on the window's thread: Black's values, and Whaley's from terms made once.
    // What was asked off it before and not shown yet is done here with the rest.
    const int all = parts | postedParts_;
    postedParts_ = 0;
    ++generation_;
    applyRefresh(refreshWork(all)());
}

// The work takes copies of what it reads, so that it can run while the window goes on: the
// position and its scenario, the chosen date, and for a new date alone the present curves.
std::function<ChartResult()> PositionWindow::refreshWork(int parts) const {
    const bool position = (parts & kPosition) != 0;
    return [parts, position, fresh = !curves_.engine() || freshDate_,
            positionNow = position ? document_->position() : Position{},
            scenario = Scenario{scenario_->volatilityShift()}, chosen = scenario_->date(),
            base = position ? PositionCurves::State{} : curves_.state()] {
        ChartResult r;
        r.parts = parts;
        r.fresh = fresh;
        r.curves = position ? PositionCurves::positionState(positionNow, scenario) : base;
        SYSTEMTIME date = chosen;
        if (position && r.curves.engine) {
            // As the scenario will hold it once it spans the new position's dates.
            const PositionEngine& engine = *r.curves.engine;
            date = ScenarioPanel::dateWithin(fresh ? halfwayDate(engine) : chosen, engine.now(),
                                             engine.lastExpiryDate());
        }
        PositionCurves::dateState(r.curves, date);
        if (r.curves.engine) {
            r.figures =
                legFigures(*r.curves.engine, r.curves.date).value_or(std::vector<LegFigures>{});
        }
        return r;
    };
}

void PositionWindow::postRefresh(int parts) {
    postedParts_ |= parts;
    // Nothing of the state before stays up as if it were this one's: the chart is veiled and the
    // summary waits greyed.
    if ((parts & kPosition) != 0) {
        chart_->setStale(true);
        summary_->showComputing();
    } else if (const auto& engine = curves_.engine()) {
        summary_->showComputing(*engine, scenario_->date());
    }
    const int generation = ++generation_;
    chartRunner_.request(generation, [work = refreshWork(postedParts_), generation] {
        ChartResult r = work();
        r.generation = generation;
        return r;
    });
}

void PositionWindow::chartDone(const ChartResult& result) {
    if (result.generation != generation_) {
        return;  // a later state was asked for since
    }
    postedParts_ = 0;
    applyRefresh(result);
}

void PositionWindow::applyRefresh(const ChartResult& result) {
    const bool position = (result.parts & kPosition) != 0;
    chart_->setStale(false);
    curves_.adopt(result.curves);
    if (position) {
        if (const auto& engine = curves_.engine()) {
            scenario_->setSpan(engine->now(), engine->lastExpiryDate());
            if (result.fresh) {
                scenario_->setDate(halfwayDate(*engine));
                chosenPrice_.reset();
                layout_->positionOpened();
            }
            freshDate_ = false;
        }
    }
    tabLinks_->feed(position);
    showChart();
    if (curves_.engine()) {
        legsModel_->setFigures(result.figures);
    }
    if (position) {
        legs_->fitColumns();
        summary_->showDayChange(legsModel_->hasDayChange(), legsModel_->dayChange().total);
    }
    showSummary();
    updateLegActions();
}

void PositionWindow::showChart() {
    chart_->setCurves(curves_.chartCurves());
    std::vector<PriceMarker> prices;
    std::vector<PointMarker> points;
    if (const auto& engine = curves_.engine()) {
        PriceMarker price;
        price.price = engine->frontPrice();
        price.name = say(VELMORA_TR("PositionWindow", "Фьючерс ")) +
                     toU16(shortNumber(engine->frontPrice()));
        prices.push_back(price);
        if (chosenPrice_) {
            PriceMarker chosen;
            chosen.price = *chosenPrice_;
            chosen.colour = kChosenPriceColour;
            chosen.style = LineStyle::dotted;
            chosen.name =
                say(VELMORA_TR("PositionWindow", "Выбрано ")) + toU16(shortNumber(*chosenPrice_));
            prices.push_back(chosen);
        }
        for (const double x : zeroCrossings(curves_.dateCurve())) {
            PointMarker mark;
            mark.at = {x, 0.0};
            mark.name = say(VELMORA_TR("PositionWindow", "Безубыточность"));
            points.push_back(mark);
        }
    }
    chart_->setPriceMarkers(std::move(prices));
    chart_->setPointMarkers(std::move(points));
    const auto& engine = curves_.engine();
    chart_->setPriceBands(actions_.showCone->isChecked() && engine
                              ? coneBands(*engine, curves_.date())
                              : std::vector<PriceBand>{});
}

void PositionWindow::showSummary() {
    if (const auto& engine = curves_.engine()) {
        summary_->showComputing(*engine, curves_.date());
        runner_.request(*engine, curves_.date());
    } else {
        summary_->clear(QCoreApplication::translate("PositionWindow", "нет позиции"));
    }
}

void PositionWindow::summaryDone(const SummaryResult& result) {
    if (result.engine && result.analysis) {
        summary_->showAnalysis(*result.engine, *result.analysis, result.greeks);
    }
}

void PositionWindow::finishSummary() {
    imports_->finish();  // the market solved from a chain is adopted, and then shown
    imported_->finishFigures();
    chartRunner_.finish();  // what it shows reaches the tabs, which may then compute
    table_->finishComputing();
    greeks_->finishComputing();
    runner_.finish();
}

bool PositionWindow::computing() const {
    return imports_->solving() || imported_->solvingFigures() || chartRunner_.busy() ||
           table_->computing() || greeks_->computing();
}

void PositionWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    layout_->shown();
}

bool PositionWindow::event(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        layout_->pressed();
    }
    return QMainWindow::event(event);
}

void PositionWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedChain(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void PositionWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedChain(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        imports_->importPath(path);
    }
}

void PositionWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layout_->resized();
}

void PositionWindow::closeEvent(QCloseEvent* event) {
    if (!files_.maySetAside()) {
        event->ignore();
        return;
    }
    layout_->save();
    event->accept();
    // What was set aside is gone: the next showing starts from a new position.
    files_.startOver();
}

}  // namespace velmora
