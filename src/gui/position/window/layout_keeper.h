#pragma once

#include <array>

#include "gui/position/window/window_settings.h"

class QDockWidget;
class QMainWindow;
class QSplitter;
class QTabWidget;

namespace velmora {

class LegsTable;
class PositionDocument;
class ProfitTableTab;
class SummaryForm;

// The layout the position window keeps: its geometry and its docks, the splitter between the
// chart and the tabs below it with the height each tab was given, the tab shown and the table
// tab's settings, stored between runs; and, until the user moves a dock, the legs dock's height
// as the legs need it (all of a 20-leg book in a window 1080 pixels high, 8 legs at 800).
class LayoutKeeper {
public:
    // The window and the parts whose layout is kept.
    struct Parts {
        QMainWindow& window;
        QSplitter& splitter;
        QTabWidget& tabs;
        QDockWidget& legsDock;
        const LegsTable& legsTable;
        const PositionDocument& document;
        const SummaryForm& summary;
        ProfitTableTab& table;
    };

    // The legs dock's height by default.
    static constexpr int kLegsHeight = 200;

    explicit LayoutKeeper(Parts parts);

    // The table tab's stored settings, before there is a position: typed dates are kept whatever
    // position comes (one they do not fit shows the dates by rule and says why).
    void restoreTableSettings();
    // The stored geometry, docks, splitter, tab shown and each tab's height.
    void restore();
    // The same stored, with the table tab's settings.
    void save();

    // The window is shown: the first time without a stored layout, the legs get a share of a
    // short window's height, the summary's tab the height of its rows (another tab about half
    // the height) and the chart the rest.
    void shown();
    void resized();
    // A press on the window itself, between its parts, is on a dock's separator: from then on the
    // docks have the heights the user gives them.
    void pressed();
    // Another position is open, or its legs are more or fewer: the legs dock fits its legs.
    void positionOpened();
    // Another tab is shown below the chart, at the height it was given.
    void tabChanged(int index);

private:
    void placeSplitter();
    void fitLegsDock();
    int defaultTabHeight(int tab) const;

    Parts parts_;
    bool splitterPlaced_ = false;
    bool layoutStored_ =
        false;  // the docks as the user left or moved them, not by the window's size
    bool shownOnce_ = false;
    int legsHeight_ = kLegsHeight;  // the legs dock's height as the window last chose it
    int currentTab_ = 0;
    // The height of the tabs below the chart for each tab, as the user left it; 0: by default.
    std::array<int, kPositionTabs> tabHeights_{};
};

}  // namespace velmora
