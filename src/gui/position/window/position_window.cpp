#include "gui/position/window/position_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QScrollBar>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/position/greeks/greeks_tab.h"
#include "gui/position/legs/legs_model.h"
#include "gui/position/shared/position_figures.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/table/profit_table_tab.h"
#include "gui/position/panels/market_panel.h"
#include "gui/position/document/position_document.h"
#include "gui/position/shared/position_texts.h"
#include "gui/position/panels/price_chart_view.h"
#include "gui/position/panels/scenario_panel.h"
#include "gui/position/panels/summary_form.h"
#include "gui/position/window/window_settings.h"
#include "position/dates.h"
#include "position/greeks.h"
#include "pricing/day_count.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

QWidget* legButtons(QWidget* parent, const std::vector<QAction*>& actions) {
    auto* row = new QWidget(parent);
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
    return row;
}

// The legs dock's height by default, and the least of it in a short window.
constexpr int kLegsHeight = 200;
constexpr int kLeastLegsHeight = 110;
constexpr int kLeastLegRows = 3;
// The price chosen in the table or on a greek's chart: a dark cyan apart from the chart's colours.
constexpr Rgb kChosenPriceColour{0, 128, 128};

// A default chosen date: halfway from now to the front expiry.
SYSTEMTIME halfwayDate(const PositionEngine& engine) {
    const std::int64_t days = daysBetween(engine.frontExpiryDate(), engine.now());
    return days >= 2 ? daysLater(engine.now(), days / 2).value_or(engine.now()) : engine.now();
}

}  // namespace

PositionWindow::PositionWindow(PositionSource newPosition, QWidget* parent)
    : QMainWindow(parent),
      newPosition_(std::move(newPosition)),
      document_(new PositionDocument(this)),
      legsModel_(new LegsModel(*document_, this)) {
    setObjectName(QStringLiteral("positionWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &PositionWindow::refresh);
    connect(&runner_, &AnalysisRunner::done, this, &PositionWindow::summaryDone);

    buildCentral();
    buildDocks();
    buildMenus();
    auto* legsColumn = static_cast<QVBoxLayout*>(legsTable_->parentWidget()->layout());
    legsColumn->insertWidget(
        0, legButtons(legsTable_->parentWidget(),
                      {action(QStringLiteral("addLeg")), action(QStringLiteral("duplicateLeg")),
                       action(QStringLiteral("removeLeg")), action(QStringLiteral("moveLegUp")),
                       action(QStringLiteral("moveLegDown"))}));
    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);

    connect(document_, &PositionDocument::positionChanged, this, [this] { schedule(kPosition); });
    connect(document_, &PositionDocument::titleChanged, this, &PositionWindow::updateTitle);
    // Unsaved changes are copied for a start after a kill; none left, the copy goes.
    connect(document_, &PositionDocument::positionChanged, this, &PositionWindow::noteForRecovery);
    connect(document_, &PositionDocument::titleChanged, this, &PositionWindow::noteForRecovery);
    connect(&recovery_, &RecoveryWriter::failed, this, [this](const QString& message) {
        status_->setText(QStringLiteral("Копия для восстановления не записана: ") + message);
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { recovery_.finish(); });
    connect(scenario_, &ScenarioPanel::dateChanged, this, [this] { schedule(kDate); });
    connect(scenario_, &ScenarioPanel::volatilityShiftChanged, this,
            [this] { schedule(kPosition); });
    connect(legsModel_, &LegsModel::refused, this, [this](const QString& message) {
        legsProblem_->setText(message);
        legsProblem_->setVisible(!message.isEmpty());
    });
    connect(legsTable_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PositionWindow::updateLegActions);
    connect(legsModel_, &QAbstractItemModel::modelReset, this, &PositionWindow::updateLegActions);
    connectTabs();
    // Before there is a position: the typed dates are kept whatever position comes (one they do
    // not fit shows the dates by rule and says why).
    const TableSettings stored = readWindowSettings().table;
    if (stored.priceCount) {
        table_->setPriceCount(*stored.priceCount);
    }
    if (stored.datesBetween) {
        table_->setDatesBetween(*stored.datesBetween);
    }
    if (!stored.dateList.isEmpty()) {
        table_->setDateList(stored.dateList);
    }

    document_->reset(newPosition_(), QString(), true);
    resize(1280, 800);
    refreshNow();
    restoreLayout();
}

// The parts are destroyed after this window's own members: what they say on the way (the table's
// current cell going away) must not reach a window that is no longer one.
PositionWindow::~PositionWindow() {
    refreshTimer_.stop();
    disconnect(qApp, nullptr, this, nullptr);
    for (QObject* sender : std::initializer_list<QObject*>{
             legsModel_, legsTable_->selectionModel(), document_, scenario_, &runner_, chart_,
             table_, greeks_, tabs_, &recovery_}) {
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
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    // The summary and the table scroll when the window is too short for them; the greeks' charts
    // take the room there is.
    for (const auto& [page, name] : {std::pair<QWidget*, QString>{summary_, QStringLiteral("Сводка")},
                                     {table_, QStringLiteral("Таблица")}}) {
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tabs_->addTab(scroll, name);
    }
    tabs_->addTab(greeks_, QStringLiteral("Греки"));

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
    auto* legsPanel = new QWidget(this);
    auto* column = new QVBoxLayout(legsPanel);
    legsTable_ = new LegsTable(*legsModel_, *document_, legsPanel);
    legsProblem_ = new QLabel(legsPanel);
    legsProblem_->setObjectName(QStringLiteral("legsProblem"));
    legsProblem_->setWordWrap(true);
    legsProblem_->setStyleSheet(QStringLiteral("color: #b00020;"));
    legsProblem_->hide();
    column->addWidget(legsTable_, 1);
    column->addWidget(legsProblem_);

    auto* legs = new QDockWidget(QStringLiteral("Ноги"), this);
    legs->setObjectName(QStringLiteral("legsDock"));
    legs->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    legs->setWidget(legsPanel);
    addDockWidget(Qt::BottomDockWidgetArea, legs);

    market_ = new MarketPanel(*document_, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(market_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(market_->minimumSizeHint().width());
    auto* market = new QDockWidget(QStringLiteral("Рынок"), this);
    market->setObjectName(QStringLiteral("marketDock"));
    market->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    market->setWidget(scroll);
    addDockWidget(Qt::RightDockWidgetArea, market);
    resizeDocks({legs}, {kLegsHeight}, Qt::Vertical);
    legsHeight_ = kLegsHeight;
    resizeDocks({market}, {std::max(market_->minimumSizeHint().width() + 24, 260)}, Qt::Horizontal);
}

QString PositionWindow::legsProblem() const {
    return legsProblem_->isVisible() ? legsProblem_->text() : QString();
}

void PositionWindow::noteForRecovery() {
    if (document_->isModified()) {
        recovery_.keep(document_->position(), document_->path());
    } else {
        recovery_.drop();
    }
}

void PositionWindow::updateTitle() {
    const QString path = document_->path();
    const QString name = path.isEmpty() ? QStringLiteral("Новая позиция") : QFileInfo(path).fileName();
    setWindowTitle(name + QStringLiteral("[*] — Velmora"));
    setWindowModified(document_->isModified());
    setWindowFilePath(path);
}

void PositionWindow::schedule(int parts) {
    dirty_ |= parts;
    refreshTimer_.start();
}

void PositionWindow::refreshNow() {
    refreshTimer_.stop();
    dirty_ |= kPosition;
    refresh();
}

void PositionWindow::refresh() {
    const int parts = dirty_;
    dirty_ = 0;
    if ((parts & kPosition) != 0) {
        const bool first = !curves_.engine();
        std::vector<std::u16string> messages;
        curves_.setPosition(document_->position(),
                            Scenario{scenario_->volatilityShift()}, messages);
        if (const auto& engine = curves_.engine()) {
            scenario_->setSpan(engine->now(), engine->lastExpiryDate());
            if (first || freshDate_) {
                scenario_->setDate(halfwayDate(*engine));
                chosenPrice_.reset();
                if (shownOnce_) {
                    fitLegsDock();
                }
            }
            freshDate_ = false;
        }
    }
    curves_.setDate(scenario_->date());
    feedTabs(parts);
    showChart();
    if (const auto& engine = curves_.engine()) {
        legsModel_->setFigures(legFigures(*engine, curves_.date()).value_or(std::vector<LegFigures>{}));
    }
    if ((parts & kPosition) != 0) {
        legsTable_->resizeColumnsToContents();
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
        price.name = u"Фьючерс " + toU16(shortNumber(engine->frontPrice()));
        prices.push_back(price);
        if (chosenPrice_) {
            PriceMarker chosen;
            chosen.price = *chosenPrice_;
            chosen.colour = kChosenPriceColour;
            chosen.style = LineStyle::dotted;
            chosen.name = u"Выбрано " + toU16(shortNumber(*chosenPrice_));
            prices.push_back(chosen);
        }
        for (const double x : zeroCrossings(curves_.dateCurve())) {
            PointMarker mark;
            mark.at = {x, 0.0};
            mark.name = u"Безубыточность";
            points.push_back(mark);
        }
    }
    chart_->setPriceMarkers(std::move(prices));
    chart_->setPointMarkers(std::move(points));
}

void PositionWindow::showSummary() {
    if (const auto& engine = curves_.engine()) {
        runner_.request(*engine, curves_.date());
    } else {
        summary_->clear(QStringLiteral("нет позиции"));
    }
}

void PositionWindow::summaryDone(const SummaryResult& result) {
    if (result.engine && result.analysis) {
        summary_->showAnalysis(*result.engine, *result.analysis, result.greeks);
    }
}

void PositionWindow::finishSummary() {
    runner_.finish();
}

void PositionWindow::updateLegActions() {
    const int row = legsTable_->currentRow();
    const int count = static_cast<int>(document_->position().legs.size());
    action(QStringLiteral("duplicateLeg"))->setEnabled(row >= 0);
    action(QStringLiteral("removeLeg"))->setEnabled(row >= 0 && count > 1);
    action(QStringLiteral("moveLegUp"))->setEnabled(row > 0);
    action(QStringLiteral("moveLegDown"))->setEnabled(row >= 0 && row + 1 < count);
}

void PositionWindow::editLegs(std::vector<PositionLeg> legs, const QString& text, int current) {
    Position next = document_->position();
    next.legs = std::move(legs);
    const EditOutcome outcome = checked(next);
    if (!outcome.position) {
        legsProblem_->setText(outcome.problem);
        legsProblem_->show();
        return;
    }
    legsProblem_->hide();
    document_->edit(*outcome.position, text);
    legsTable_->selectRow(current);
}

void PositionWindow::addLeg() {
    std::vector<PositionLeg> legs = document_->position().legs;
    legs.push_back(newLeg(document_->position()));
    const int row = static_cast<int>(legs.size()) - 1;
    editLegs(std::move(legs), QStringLiteral("добавить ногу"), row);
    legsTable_->setFocus();
}

void PositionWindow::duplicateLeg() {
    const int row = legsTable_->currentRow();
    std::vector<PositionLeg> legs = document_->position().legs;
    if (row < 0 || row >= static_cast<int>(legs.size())) {
        return;
    }
    legs.insert(legs.begin() + row + 1, legs[static_cast<std::size_t>(row)]);
    editLegs(std::move(legs), QStringLiteral("копия ноги %1").arg(row + 1), row + 1);
}

void PositionWindow::removeLeg() {
    const int row = legsTable_->currentRow();
    std::vector<PositionLeg> legs = document_->position().legs;
    if (row < 0 || row >= static_cast<int>(legs.size())) {
        return;
    }
    if (legs.size() == 1) {
        legsProblem_->setText(QStringLiteral("Позиция должна содержать хотя бы одну ногу"));
        legsProblem_->show();
        return;
    }
    legs.erase(legs.begin() + row);
    const int next = std::min(row, static_cast<int>(legs.size()) - 1);
    editLegs(std::move(legs), QStringLiteral("удалить ногу %1").arg(row + 1), next);
}

void PositionWindow::moveLeg(int by) {
    const int row = legsTable_->currentRow();
    std::vector<PositionLeg> legs = document_->position().legs;
    const int to = row + by;
    if (row < 0 || to < 0 || to >= static_cast<int>(legs.size())) {
        return;
    }
    std::swap(legs[static_cast<std::size_t>(row)], legs[static_cast<std::size_t>(to)]);
    editLegs(std::move(legs), QStringLiteral("переместить ногу %1").arg(row + 1), to);
}

void PositionWindow::restoreLayout() {
    const WindowSettings stored = readWindowSettings();
    if (!stored.geometry.isEmpty()) {
        restoreGeometry(stored.geometry);
    }
    if (!stored.state.isEmpty()) {
        layoutStored_ = restoreState(stored.state);
    }
    tabHeights_ = stored.tabHeights;
    currentTab_ = stored.tab;
    {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(currentTab_);
    }
    if (!stored.splitters.isEmpty()) {
        splitterPlaced_ = splitter_->restoreState(QByteArray::fromBase64(stored.splitters));
    }
    fillRecentMenu();
}

void PositionWindow::saveLayout() {
    if (splitterPlaced_) {
        tabHeights_[static_cast<std::size_t>(currentTab_)] = splitter_->sizes().value(1);
    }
    WindowLayout layout;
    layout.geometry = saveGeometry();
    layout.state = saveState();
    layout.splitters = splitter_->saveState().toBase64();
    layout.tab = currentTab_;
    layout.tabHeights = tabHeights_;
    layout.table.priceCount = table_->priceCount();
    layout.table.datesBetween = table_->datesBetween();
    layout.table.dateList = table_->dateList();
    writeWindowLayout(layout);
}

// The first time the window is laid out without a stored layout, the legs get a share of a short
// window's height, the summary's tab the height of its rows (another tab about half the height)
// and the chart the rest.
void PositionWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        fitLegsDock();
    }
    if (splitterPlaced_) {
        return;
    }
    splitterPlaced_ = true;
    placeSplitter();
}

// A press on the window itself, between its parts, is on a dock's separator: from then on the
// docks have the heights the user gives them.
bool PositionWindow::event(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        layoutStored_ = true;
    }
    return QMainWindow::event(event);
}

void PositionWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (shownOnce_) {
        fitLegsDock();
    }
}

// Until the user moves it, the legs dock is as high as the legs need (room for three at least),
// and at most a quarter of a short window's height and kLegsHeight, so that the chart and the
// tabs keep their room.
void PositionWindow::fitLegsDock() {
    auto* legs = findChild<QDockWidget*>(QStringLiteral("legsDock"));
    if (layoutStored_ || legs == nullptr || legs->isFloating()) {
        return;
    }
    const int rows = std::max(static_cast<int>(document_->position().legs.size()), kLeastLegRows);
    const QWidget* panel = legs->widget();
    const int table = legsTable_->horizontalHeader()->sizeHint().height() +
                      rows * legsTable_->verticalHeader()->defaultSectionSize() +
                      legsTable_->horizontalScrollBar()->sizeHint().height() +
                      2 * legsTable_->frameWidth();
    const int needed = legs->height() - panel->height() + panel->sizeHint().height() -
                       legsTable_->sizeHint().height() + table;
    const int wanted =
        std::clamp(std::min(height() / 4, needed), kLeastLegsHeight, kLegsHeight);
    if (wanted != legsHeight_) {
        legsHeight_ = wanted;
        resizeDocks({legs}, {wanted}, Qt::Vertical);
    }
}

void PositionWindow::closeEvent(QCloseEvent* event) {
    if (!maySetAside()) {
        event->ignore();
        return;
    }
    saveLayout();
    event->accept();
    // What was set aside is gone: the next showing starts from a new position.
    freshDate_ = true;
    document_->reset(newPosition_(), QString(), true);
}

}  // namespace velmora
