/*
 * Turns presses of two arrow buttons, and arrow keys where enabled, into steps of an integer
 * position. Clicks and keys both end in step(), which announces the step, takes its start value
 * from the buddy's text or the held position, and clamps the result into the range. The buddy's
 * keys arrive through an event filter that setBuddy() installs.
 */
#include "gui/widgets/up_down.h"

#include <algorithm>
#include <cstdint>

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "platform/text.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // A click on an arrow leaves the keyboard focus where it was, for instance in the buddy edit.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    return button;
}

}  // namespace

UpDownControl::UpDownControl(Orientation orientation, QWidget* parent)
    : QWidget(parent),
      orientation_(orientation),
      increase_(
          arrowButton(orientation == Orientation::vertical ? Qt::UpArrow : Qt::RightArrow, this)),
      decrease_(
          arrowButton(orientation == Orientation::vertical ? Qt::DownArrow : Qt::LeftArrow, this)) {
    setFocusPolicy(Qt::NoFocus);
    connect(increase_, &QToolButton::clicked, this, [this] { step(1); });
    connect(decrease_, &QToolButton::clicked, this, [this] { step(-1); });
    placeArrows();
}

void UpDownControl::setBuddy(QWidget* buddy, bool alignRight) {
    if (buddy_ != nullptr) {
        buddy_->removeEventFilter(this);
    }
    buddy_ = buddy;
    if (buddy_ == nullptr) {
        return;
    }
    buddy_->installEventFilter(this);
    if (alignRight) {
        const QRect area = buddy_->geometry();
        // The control takes no more than the buddy has. With a buddy 100 wide at x = 10 and a
        // control 16 wide, the buddy keeps 84 and the control goes to x = 94. Both rectangles are
        // in parent coordinates, so the two widgets need the same parent to line up.
        const int ownWidth = std::min(width(), area.width());
        buddy_->setGeometry(area.x(), area.y(), area.width() - ownWidth, area.height());
        setGeometry(area.x() + area.width() - ownWidth, area.y(), ownWidth, area.height());
    }
}

void UpDownControl::setArrowKeys(bool on) {
    arrowKeys_ = on;
    // With a buddy the keys come through the event filter; alone, the control must be able to take
    // the focus to receive them.
    if (buddy_ == nullptr) {
        setFocusPolicy(on ? Qt::ClickFocus : Qt::NoFocus);
    }
}

void UpDownControl::setRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
}

void UpDownControl::setPosition(int position) {
    if (position_ != position) {
        position_ = position;
        Q_EMIT positionChanged(position_);
    }
}

int UpDownControl::buddyPosition() const {
    const auto* edit = qobject_cast<const QLineEdit*>(buddy_.data());
    if (!setBuddyInt_ || edit == nullptr) {
        return position_;
    }
    const std::u16string text = readControlText(edit->text());
    // One leading minus is skipped. Empty text and a lone "-" have no digit left and do not count
    // as numbers.
    const std::size_t digits = !text.empty() && text.front() == u'-' ? 1 : 0;
    const bool isNumber =
        text.size() > digits &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                    [](char16_t c) { return c >= u'0' && c <= u'9'; });
    // Not a number: step from the position the control holds.
    return isNumber ? readInteger(text) : position_;
}

void UpDownControl::step(int delta) {
    const int sign = delta > 0 ? 1 : -1;
    // Emitted before the range and the buddy are read, so a directly connected slot can still
    // change them for this step.
    Q_EMIT stepped(sign);
    // The bounds may come in either order: setRange(100, 0) steps between 0 and 100, and the
    // increase arrow still adds one.
    const int low = std::min(lower_, upper_);
    const int high = std::max(lower_, upper_);
    const int from = buddyPosition();
    // A buddy number beyond the range is brought to the nearer end of it.
    const std::int64_t moved =
        std::clamp(from, low, high) == from ? std::int64_t{from} + sign : from;
    // With the range 0 to 100, a step of +1 takes 5 to 6 and leaves 100 at 100, while 250 drops
    // the step and becomes 100. The 64-bit sum keeps INT_MAX + 1 from overflowing.
    setPosition(static_cast<int>(std::clamp<std::int64_t>(moved, low, high)));
    // Written even when the position stayed the same, so that a buddy text out of range or not a
    // number is replaced.
    if (auto* edit = qobject_cast<QLineEdit*>(buddy_.data()); setBuddyInt_ && edit != nullptr) {
        edit->setText(toQString(formatInteger(position_)));
    }
}

bool UpDownControl::stepForKey(int key) {
    if (!arrowKeys_) {
        return false;
    }
    if (key == Qt::Key_Up || (orientation_ == Orientation::horizontal && key == Qt::Key_Right)) {
        step(1);
        return true;
    }
    if (key == Qt::Key_Down || (orientation_ == Orientation::horizontal && key == Qt::Key_Left)) {
        step(-1);
        return true;
    }
    return false;
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    // Left and Right stay with the buddy even for a horizontal control, so that an edit can still
    // move its cursor.
    if (watched == buddy_ && event->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up ||
         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down)) {
        return stepForKey(static_cast<QKeyEvent*>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownControl::keyPressEvent(QKeyEvent* event) {
    if (!stepForKey(event->key())) {
        QWidget::keyPressEvent(event);
    }
}

void UpDownControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeArrows();
}

void UpDownControl::placeArrows() {
    const int w = width();
    const int h = height();
    if (orientation_ == Orientation::vertical) {
        increase_->setGeometry(0, 0, w, h / 2);
        // The second button takes the spare pixel of an odd height: 25 is split into 12 and 13.
        decrease_->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        decrease_->setGeometry(0, 0, w / 2, h);
        increase_->setGeometry(w / 2, 0, w - w / 2, h);
    }
}

}  // namespace velmora
