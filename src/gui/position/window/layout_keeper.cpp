#include "gui/position/window/layout_keeper.h"

#include <algorithm>

#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

#include "gui/position/document/position_document.h"
#include "gui/position/legs/legs_table.h"
#include "gui/position/panels/summary_form.h"
#include "gui/position/table/profit_table_tab.h"
#include "gui/position/window/window_settings.h"

namespace velmora {
namespace {

// The legs dock's room by default: every leg, with room for a few at least; at most what leaves
// the window this much for its menu bar, status line, chart, scenario and tabs, but room for this
// many legs whatever the height, within a share of a short window's.
constexpr int kLeastLegRows = 3;
constexpr int kKeptLegRows = 8;
constexpr int kLeastRestHeight = 500;
constexpr double kShortWindowLegsShare = 0.25;
constexpr int kLeastLegsHeight = 110;
// The least height of the chart above the tabs, and of the tabs below it.
constexpr int kLeastChartPane = 160;
constexpr int kLeastTabPane = 80;
// The share of the height a table or the greeks get until the user moves the splitter.
constexpr double kWideTabShare = 0.55;

}  // namespace

LayoutKeeper::LayoutKeeper(Parts parts) : parts_(parts) {}

void LayoutKeeper::restoreTableSettings() {
    const TableSettings stored = readWindowSettings().table;
    if (stored.priceCount) {
        parts_.table.setPriceCount(*stored.priceCount);
    }
    if (stored.datesBetween) {
        parts_.table.setDatesBetween(*stored.datesBetween);
    }
    if (!stored.dateList.isEmpty()) {
        parts_.table.setDateList(stored.dateList);
    }
}

void LayoutKeeper::restore() {
    const WindowSettings stored = readWindowSettings();
    if (!stored.geometry.isEmpty()) {
        parts_.window.restoreGeometry(stored.geometry);
    }
    if (!stored.state.isEmpty()) {
        layoutStored_ = parts_.window.restoreState(stored.state);
    }
    tabHeights_ = stored.tabHeights;
    currentTab_ = stored.tab;
    {
        const QSignalBlocker quiet(&parts_.tabs);
        parts_.tabs.setCurrentIndex(currentTab_);
    }
    if (!stored.splitters.isEmpty()) {
        splitterPlaced_ = parts_.splitter.restoreState(QByteArray::fromBase64(stored.splitters));
    }
}

void LayoutKeeper::save() {
    if (splitterPlaced_) {
        tabHeights_[static_cast<std::size_t>(currentTab_)] = parts_.splitter.sizes().value(1);
    }
    WindowLayout layout;
    layout.geometry = parts_.window.saveGeometry();
    layout.state = parts_.window.saveState();
    layout.splitters = parts_.splitter.saveState().toBase64();
    layout.tab = currentTab_;
    layout.tabHeights = tabHeights_;
    layout.table.priceCount = parts_.table.priceCount();
    layout.table.datesBetween = parts_.table.datesBetween();
    layout.table.dateList = parts_.table.dateList();
    writeWindowLayout(layout);
}

void LayoutKeeper::shown() {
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

void LayoutKeeper::resized() {
    if (shownOnce_) {
        fitLegsDock();
    }
}

void LayoutKeeper::pressed() {
    layoutStored_ = true;
}

void LayoutKeeper::positionOpened() {
    if (shownOnce_) {
        fitLegsDock();
    }
}

void LayoutKeeper::tabChanged(int index) {
    if (splitterPlaced_ && currentTab_ >= 0 && currentTab_ < static_cast<int>(tabHeights_.size())) {
        tabHeights_[static_cast<std::size_t>(currentTab_)] = parts_.splitter.sizes().value(1);
    }
    currentTab_ = std::clamp(index, 0, static_cast<int>(tabHeights_.size()) - 1);
    if (splitterPlaced_) {
        placeSplitter();
    }
}

// The summary's rows at their height; a table or the greeks about half the window's.
int LayoutKeeper::defaultTabHeight(int tab) const {
    if (tab == 0) {
        return parts_.tabs.tabBar()->sizeHint().height() + parts_.summary.sizeHint().height() + 12;
    }
    const QList<int> sizes = parts_.splitter.sizes();
    return static_cast<int>((sizes.value(0) + sizes.value(1)) * kWideTabShare);
}

void LayoutKeeper::placeSplitter() {
    const QList<int> sizes = parts_.splitter.sizes();
    const int total = std::max(sizes.value(0) + sizes.value(1), parts_.splitter.height());
    const int stored = tabHeights_[static_cast<std::size_t>(currentTab_)];
    int height = stored > 0 ? stored : defaultTabHeight(currentTab_);
    height = std::min(height, total - std::min(kLeastChartPane, total / 2));
    height = std::max(height, std::min(kLeastTabPane, total / 2));
    parts_.splitter.setSizes({total - height, height});
}

// Until the user moves it, the legs dock is as high as its legs need: all of them where the window
// keeps kLeastRestHeight for the rest (a 20-leg book at 1080 pixels), at least kKeptLegRows (8 at
// 800 pixels) within a share of a shorter window, and room for kLeastLegRows.
void LayoutKeeper::fitLegsDock() {
    QDockWidget& legs = parts_.legsDock;
    if (layoutStored_ || legs.isFloating()) {
        return;
    }
    const LegsTable& table = parts_.legsTable;
    const int count = static_cast<int>(parts_.document.position().legs.size());
    const int row = table.verticalHeader()->defaultSectionSize();
    const QWidget* panel = legs.widget();
    // The dock's title, the buttons, the totals row and the margins: all but the table's rows.
    const int around =
        legs.height() - panel->height() + panel->sizeHint().height() - table.sizeHint().height() +
        table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth() +
        (table.horizontalScrollBar()->isVisible() ? table.horizontalScrollBar()->sizeHint().height()
                                                  : 0);
    const auto forRows = [around, row](int rows) { return around + rows * row; };
    const int height = parts_.window.height();
    const int kept = std::min(forRows(std::min(count, kKeptLegRows)),
                              static_cast<int>(height * kShortWindowLegsShare));
    const int most = std::max(height - kLeastRestHeight, kept);
    const int wanted =
        std::max(std::min(forRows(std::max(count, kLeastLegRows)), most), kLeastLegsHeight);
    if (wanted != legsHeight_) {
        legsHeight_ = wanted;
        parts_.window.resizeDocks({&legs}, {wanted}, Qt::Vertical);
    }
}

}  // namespace velmora
