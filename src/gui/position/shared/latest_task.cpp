/*
 * Keeps one slot for the next task and one pool thread that empties it; the mutex guards the slot
 * and the running flag.
 */
#include "gui/position/shared/latest_task.h"

#include <utility>

namespace velmora {

LatestTaskRunner::LatestTaskRunner() {
    pool_.setMaxThreadCount(1);
}

LatestTaskRunner::~LatestTaskRunner() {
    pool_.waitForDone();
}

void LatestTaskRunner::post(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    waiting_ = std::move(task);  // a task still waiting is superseded
    if (!running_) {
        running_ = true;
        pool_.start([this] { drain(); });
    }
}

void LatestTaskRunner::dropWaiting() {
    const std::lock_guard lock(mutex_);
    waiting_ = nullptr;
}

void LatestTaskRunner::waitForDone() {
    pool_.waitForDone();
}

// The worker takes the waiting task until none is left.
void LatestTaskRunner::drain() {
    while (true) {
        std::function<void()> task;
        {
            const std::lock_guard lock(mutex_);
            if (!waiting_) {
                // Cleared under the lock that found the slot empty, so a post coming next starts a
                // new drain instead of leaving its task stranded.
                running_ = false;
                return;
            }
            task = std::exchange(waiting_, nullptr);
        }
        // Run outside the lock, so post can replace the waiting task meanwhile.
        task();
    }
}

}  // namespace velmora
