/*
 * Builds the context menu once, in the constructor, and wires its actions to the page's view, the
 * chart surface and the clipboard. An event filter on the page and two shortcuts open it, and both
 * routes end in popup(), which takes page coordinates. The summary and the copied table come from
 * the shared theCombination at the moment an action runs. Page, view and surface are held by
 * reference and must outlive the menu's use.
 */
#include "gui/wizard/chart_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include "gui/wizard/chart_surface.h"
#include "settings/qt_text.h"
#include "strategy/combination.h"
#include "wizard/chart_page.h"
#include "wizard/page_view.h"
#include "wizard/summary.h"

namespace velmora {
namespace {

void copyCurve() {
    QGuiApplication::clipboard()->setText(toQString(curveTableText(theCombination)));
}

}  // namespace

ChartMenu::ChartMenu(QWidget& page, PageView& view, ChartSurface& surface, PixelRect chart,
                     std::function<void()> openAsPosition)
    : QObject(&page),
      page_(page),
      view_(view),
      surface_(surface),
      chart_(chart),
      menu_(new QMenu(&page)) {
    connect(addAction(QT_TRANSLATE_NOOP("ChartMenu", "Сводка...")), &QAction::triggered, this,
            [this] {
                const SummaryBox box = summaryBox(theCombination);
                view_.showMessage(box.text, box.caption);
            });

    QAction* expiry = addAction(QT_TRANSLATE_NOOP("ChartMenu", "Кривая на дату истечения"));
    expiry->setCheckable(true);
    expiry->setChecked(expiryCurveSetting());
    // setChecked() does not emit triggered, so the stored choice is handed to the surface here;
    // before the surface's first layout this only sets its flag.
    surface_.showExpiryCurve(expiry->isChecked());
    connect(expiry, &QAction::triggered, this, [this](bool shown) {
        storeExpiryCurveSetting(shown);
        surface_.showExpiryCurve(shown);
    });

    // On the page as well, so that Ctrl+C works while the page is shown, wherever the focus is.
    QAction* copy = addAction(QT_TRANSLATE_NOOP("ChartMenu", "Копировать"));
    copy->setShortcut(QKeySequence::Copy);
    page.addAction(copy);
    connect(copy, &QAction::triggered, this, [] { copyCurve(); });

    if (openAsPosition) {
        menu_->addSeparator();
        connect(addAction(QT_TRANSLATE_NOOP("ChartMenu", "Открыть как позицию")),
                &QAction::triggered, this, [this, open = std::move(openAsPosition)] {
                    if (auto* wizard = qobject_cast<QDialog*>(page_.window())) {
                        wizard->accept();
                    }
                    // The timer's context is qApp, not this, and it holds its own copy of the
                    // callback, so the callback still runs if the wizard has destroyed this menu
                    // by then.
                    QTimer::singleShot(0, qApp, open);  // once the wizard's loop has ended
                });
    }

    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        connect(new QShortcut(keys, &page), &QShortcut::activated, this,
                [this] { popupOverChart(); });
    }
    page.installEventFilter(this);
}

QAction* ChartMenu::addAction(const char* text) {
    // QT_TRANSLATE_NOOP only marks the text; the lookup happens here and needs the same context
    // name.
    return menu_->addAction(QCoreApplication::translate("ChartMenu", text));
}

void ChartMenu::popup(QPoint at) {
    menu_->popup(page_.mapToGlobal(at));
}

void ChartMenu::popupOverChart() {
    popup(QPoint((chart_.left + chart_.right) / 2, (chart_.top + chart_.bottom) / 2));
}

// A right click inside the chart's rectangle; the greeks below it have no menu.
bool ChartMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &page_ || event->type() != QEvent::ContextMenu) {
        return false;
    }
    const auto* request = static_cast<QContextMenuEvent*>(event);
    const QPoint at = request->pos();
    if (request->reason() == QContextMenuEvent::Keyboard) {
        popupOverChart();
        return true;
    }
    // Right and bottom are exclusive: for a chart from 10 to 210, x = 209 opens the menu and x =
    // 210 leaves the event to the page.
    if (at.x() < chart_.left || at.x() >= chart_.right || at.y() < chart_.top ||
        at.y() >= chart_.bottom) {
        return false;
    }
    popup(at);
    return true;
}

}  // namespace velmora
