#include "gui/app/first_frame.h"

#include <memory>

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace velmora {
namespace {

constexpr int kLatestMilliseconds = 1000;

// Watches the window's expose events; the expose that shows the window is painted and flushed
// before the event returns, so the action runs from the event loop right after it.
class FirstExpose final : public QObject {
public:
    explicit FirstExpose(std::shared_ptr<std::function<void()>> action)
        : action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            QTimer::singleShot(0, [action = action_] { runOnce(*action); });
            deleteLater();
        }
        return false;
    }

public:
    static void runOnce(std::function<void()>& action) {
        if (action) {
            const std::function<void()> once = std::move(action);
            action = nullptr;
            once();
        }
    }

private:
    std::shared_ptr<std::function<void()>> action_;
};

}  // namespace

void afterFirstFrame(QWidget& window, std::function<void()> action) {
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    if (QWindow* handle = window.windowHandle()) {
        auto* watcher = new FirstExpose(shared);
        watcher->setParent(handle);
        handle->installEventFilter(watcher);
    }
    QTimer::singleShot(kLatestMilliseconds, &window, [shared] { FirstExpose::runOnce(*shared); });
}

}  // namespace velmora
