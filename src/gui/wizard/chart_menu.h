#pragma once

#include <functional>

#include <QObject>
#include <QPoint>

#include "platform/canvas.h"

class QAction;
class QMenu;
class QWidget;

namespace velmora {

class ChartSurface;
class PageView;

// The context menu of the payoff chart page's chart: "Сводка..." shows the summary box,
// "Кривая на дату истечения" draws the expiry curve beside the date curve and remembers the
// choice, "Копировать" (also Ctrl+C) puts the curve on the clipboard as a table. A right click on
// the chart opens it under the pointer; the Menu key and Shift+F10 open it over the chart. Given
// `openAsPosition`, "Открыть как позицию" closes the wizard (as its OK does, the combination
// kept) and then runs it.
class ChartMenu final : public QObject {
public:
    ChartMenu(QWidget& page, PageView& view, ChartSurface& surface, PixelRect chart,
              std::function<void()> openAsPosition = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(const char* text);
    // Opens the menu at `at`, a point of the page.
    void popup(QPoint at);
    void popupOverChart();

    QWidget& page_;
    PageView& view_;
    ChartSurface& surface_;
    PixelRect chart_;
    QMenu* menu_;
};

}  // namespace velmora
