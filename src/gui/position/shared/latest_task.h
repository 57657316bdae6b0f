#pragma once

#include <functional>
#include <mutex>

#include <QThreadPool>

namespace velmora {

// Runs tasks one at a time on a worker thread of its own, in the order they come, except that a
// task still waiting while another runs is replaced by a newer one: the latest request wins, so
// that work following a dragged slider or a burst of edits keeps up with the last state at the
// pace the work allows. Tasks are posted and waited for on the owner's thread.
class LatestTaskRunner {
public:
    LatestTaskRunner();
    // Waits for the task that runs and for the one that waits.
    ~LatestTaskRunner();
    LatestTaskRunner(const LatestTaskRunner&) = delete;
    LatestTaskRunner& operator=(const LatestTaskRunner&) = delete;

    // Runs `task` on the worker: now when it is idle, else after the running task, in place of
    // any task that was waiting.
    void post(std::function<void()> task);
    // The waiting task, if any, is not run; the running one finishes.
    void dropWaiting();
    // Returns once no task runs or waits.
    void waitForDone();

private:
    void drain();

    QThreadPool pool_;
    std::mutex mutex_;
    std::function<void()> waiting_;
    bool running_ = false;
};

}  // namespace velmora
