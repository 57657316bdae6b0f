#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace velmora {

// The device's up-down control: a pair of arrow buttons. Each press of an arrow (and, with arrow
// keys enabled, Up or Down in the buddy) is one step of +1 (up, or right when horizontal) or -1.
// Every step is reported by stepped(), also at the ends of the range; with a number buddy the
// control then reads the buddy's number, moves it by the step within the range and writes it back.
class UpDownControl final : public QWidget {
    Q_OBJECT

public:
    enum class Orientation { vertical, horizontal };

    explicit UpDownControl(Orientation orientation, QWidget* parent = nullptr);

    Orientation orientation() const { return orientation_; }

    // The buddy window. With `alignRight` the control takes the buddy's height and its right edge,
    // and the buddy gives up the control's width.
    void setBuddy(QWidget* buddy, bool alignRight);
    QWidget* buddy() const { return buddy_; }

    // Writes every new position into a line-edit buddy as a decimal number.
    void setSetBuddyInt(bool on) { setBuddyInt_ = on; }
    // Up and Down pressed in the buddy (or in the control itself) step it.
    void setArrowKeys(bool on);

    // UDM_SETRANGE; the position is not moved into the range until the next step.
    void setRange(int lower, int upper);
    int lower() const { return lower_; }
    int upper() const { return upper_; }
    int position() const { return position_; }
    void setPosition(int position);

    // One press of an arrow: +1 or -1.
    void step(int delta);

Q_SIGNALS:
    // Sent for every step before the position moves: only the sign of `delta` carries meaning.
    void stepped(int delta);
    void positionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int buddyPosition() const;
    void placeArrows();
    bool stepForKey(int key);

    Orientation orientation_;
    QToolButton* increase_;
    QToolButton* decrease_;
    QPointer<QWidget> buddy_;
    bool setBuddyInt_ = false;
    bool arrowKeys_ = false;
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
};

}  // namespace velmora
