#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace velmora {

// What a tab of the window shows is computed only where it can be seen: a change while the tab is
// hidden only notes that its contents are out of date, and they are computed when the tab is
// shown, or before they are read.
class RecomputeWhenShown final : public QObject {
public:
    // Watches `tab` being shown; `recompute` computes what it shows from its present inputs.
    RecomputeWhenShown(QWidget& tab, std::function<void()> recompute);

    // The inputs changed: computed now when the tab is visible, else when it is shown or read.
    void changed();
    // Before what the tab shows is read: computed now if it is out of date.
    void ensureCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& tab_;
    std::function<void()> recompute_;
    bool stale_ = true;
};

}  // namespace velmora
