/*
 * Carries out the wizard rules' requests on a page of Qt widgets, addressing each control by its
 * template id. Most methods go through control(), which finds the widget and checks its kind; a
 * control of another kind makes a setter do nothing and a getter return a neutral value. List
 * changes made here are silent, while text and check changes still emit Qt's signals. Messages and
 * chart redraws go to the owner window and the callback given at construction.
 */
#include "gui/wizard/qt_page_view.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <QSignalBlocker>

#include "gui/widgets/dialog_builder.h"
#include "gui/widgets/message_box.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

std::uint16_t field(int value) {
    return static_cast<std::uint16_t>(value);
}

// A bordered value cell shows its whole number: where the page's font would cut the text, the
// cell takes the largest smaller size that fits (down to 5 points).
void fitCellText(QLabel& cell) {
    if (cell.frameShape() == QFrame::NoFrame || cell.parentWidget() == nullptr) {
        return;
    }
    // Starting from the page's font, not the cell's own, lets a shorter text grow back to full
    // size after a long one had shrunk it.
    QFont font = cell.parentWidget()->font();
    const QFontMetrics pageMetrics(font);
    // A negative indent means automatic, which for a framed QLabel is half the width of an "x": 7
    // pixels wide gives an indent of 3. A cell 60 wide inside its frame, with no margin, then has
    // room for 57.
    const int indent =
        cell.indent() < 0 ? pageMetrics.horizontalAdvance(QLatin1Char('x')) / 2 : cell.indent();
    const int room = cell.contentsRect().width() - 2 * cell.margin() - indent;
    // A 9 point font is tried at 9, 8.5, 8 and so on, and at 5 the loop stops even if the text is
    // still too wide. A font sized in pixels reports a point size of -1, so it is never reduced.
    while (QFontMetrics(font).horizontalAdvance(cell.text()) > room && font.pointSizeF() > 5.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    cell.setFont(font);
}

}  // namespace

QtPageView::QtPageView(QWidget* page, QWidget* messageOwner, Redraw redraw)
    : page_(page),
      messageOwner_(messageOwner != nullptr ? messageOwner : page),
      redraw_(std::move(redraw)) {}

// The rules reach a control by the ids of the page's template; the kind decides what a message
// does, as the device's controls answered only the messages of their class. An id the page does not
// have is a fault of the program.
template <typename Control>
Control* QtPageView::control(int id) const {
    if (page_ == nullptr) {
        return nullptr;
    }
    // The assertion accepts a control of any kind, while the typed search below can still return
    // null. text() and setText() rely on that to try one kind after another.
    Q_ASSERT_X(findControl(*page_, id) != nullptr, "QtPageView",
               "the page has no control of this id");
    return findControl<Control>(*page_, id);
}

std::u16string QtPageView::text(int id) const {
    if (const auto* edit = control<QLineEdit>(id)) {
        return readControlText(edit->text());
    }
    if (const auto* label = control<QLabel>(id)) {
        return readControlText(label->text());
    }
    if (const auto* button = control<QAbstractButton>(id)) {
        return readControlText(button->text());
    }
    return {};
}

void QtPageView::setText(int id, std::u16string_view text) {
    if (auto* edit = control<QLineEdit>(id)) {
        edit->setText(toQString(text));
        // setText() leaves the cursor at the end, which would scroll a long text to its tail;
        // position 0 shows its beginning.
        edit->setCursorPosition(0);
    } else if (auto* label = control<QLabel>(id)) {
        label->setText(toQString(text));
        fitCellText(*label);
    } else if (auto* button = control<QAbstractButton>(id)) {
        button->setText(toQString(text));
    }
}

void QtPageView::showControl(int id, bool shown) {
    if (auto* widget = control<QWidget>(id)) {
        widget->setVisible(shown);
    }
}

void QtPageView::enableControl(int id, bool enabled) {
    if (auto* widget = control<QWidget>(id)) {
        widget->setEnabled(enabled);
    }
}

void QtPageView::focusControl(int id) {
    if (auto* widget = control<QWidget>(id)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

bool QtPageView::isChecked(int id) const {
    const auto* button = control<QAbstractButton>(id);
    return button != nullptr && button->isChecked();
}

void QtPageView::setChecked(int id, bool checked) {
    if (auto* button = control<QAbstractButton>(id)) {
        // This emits toggled on a change but not clicked, so only handlers of toggled run. The
        // checked button of an exclusive group cannot be unchecked this way; check another one
        // instead.
        button->setChecked(checked);
    }
}

void QtPageView::listReset(int id) {
    if (auto* list = control<QListWidget>(id)) {
        // Blocked signals keep selection handlers from running while the rules clear, fill or
        // select in the list.
        const QSignalBlocker quiet(list);
        list->clear();
    }
}

int QtPageView::listAdd(int id, std::u16string_view text) {
    auto* list = control<QListWidget>(id);
    if (list == nullptr) {
        return -1;
    }
    const QSignalBlocker quiet(list);
    list->addItem(toQString(text));
    // The new item's index, to be passed to listSetData(): the third item gets 2. This holds only
    // while the list is unsorted, as a sorted one may insert the item elsewhere.
    return list->count() - 1;
}

void QtPageView::listSetData(int id, int index, std::uint32_t data) {
    auto* list = control<QListWidget>(id);
    if (list != nullptr && list->item(index) != nullptr) {
        list->item(index)->setData(Qt::UserRole, QVariant::fromValue(data));
    }
}

void QtPageView::listSelect(int id, int index) {
    if (auto* list = control<QListWidget>(id)) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(index);
    }
}

int QtPageView::listSelection(int id) const {
    const auto* list = control<QListWidget>(id);
    // No current row and no such list both give -1.
    return list != nullptr ? list->currentRow() : -1;
}

std::u16string QtPageView::listText(int id, int index) const {
    const auto* list = control<QListWidget>(id);
    if (list == nullptr || list->item(index) == nullptr) {
        return {};
    }
    return toU16(list->item(index)->text());
}

std::uint32_t QtPageView::listData(int id, int index) const {
    const auto* list = control<QListWidget>(id);
    if (list == nullptr || list->item(index) == nullptr) {
        // All bits set marks a missing list or item; an existing item that was given no data
        // yields 0 instead.
        return 0xFFFFFFFFU;
    }
    return list->item(index)->data(Qt::UserRole).value<std::uint32_t>();
}

SYSTEMTIME QtPageView::dateTime(int id) const {
    SYSTEMTIME time{};
    const auto* picker = control<QDateTimeEdit>(id);
    if (picker == nullptr) {
        return time;
    }
    const QDateTime value = picker->dateTime();
    time.year = field(value.date().year());
    time.month = field(value.date().month());
    // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME Sunday as 0 to Saturday as 6: 7 % 7 gives 0
    // and the other days keep their number.
    time.dayOfWeek = field(value.date().dayOfWeek() % 7);
    time.day = field(value.date().day());
    time.hour = field(value.time().hour());
    time.minute = field(value.time().minute());
    time.second = field(value.time().second());
    time.millisecond = field(value.time().msec());
    return time;
}

void QtPageView::setDateTime(int id, const SYSTEMTIME& value) {
    if (auto* picker = control<QDateTimeEdit>(id)) {
        // dayOfWeek is not read, as the date determines it. QDateTimeEdit ignores an invalid
        // value, so the all-zero time that dateTime() returns without a picker changes nothing
        // here.
        picker->setDateTime(
            QDateTime(QDate(value.year, value.month, value.day),
                      QTime(value.hour, value.minute, value.second, value.millisecond)));
    }
}

void QtPageView::showMessage(std::u16string_view text, std::u16string_view caption) {
    showMessageBox(messageOwner_, toQString(text), toQString(caption));
}

void QtPageView::redrawChart() {
    // The callback may be empty, and calling an empty std::function would throw. It runs before
    // update(), which only schedules the paint, so that paint already sees what the callback
    // changed.
    if (redraw_) {
        redraw_();
    }
    if (page_ != nullptr) {
        page_->update();
    }
}

void QtPageView::showPage(bool shown) {
    if (page_ != nullptr) {
        page_->setVisible(shown);
    }
}

}  // namespace velmora
