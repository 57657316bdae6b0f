#include "position/parallel_runs.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora {
namespace {

// One call's runs: handed out by index, the caller waiting until all are done.
struct Batch {
    const std::function<void(std::size_t)>* job = nullptr;
    std::size_t count = 0;
    std::size_t next = 0;  // the first run not handed out yet
    std::size_t done = 0;
};

// Worker threads started once and kept for the life of the program, so that a call costs a
// wake-up rather than a thread's start and join. Every call's thread takes runs of its own batch
// too, so a call finishes even while every worker is busy with another one, and a run may itself
// call forEachRun. One lock guards the queue and the counts: the runs are few and long.
class WorkerPool {
public:
    // The program's pool. It is never destroyed: a worker may still wait on it while the
    // program's statics are destroyed at exit, and the operating system ends the threads.
    static WorkerPool& instance() {
        static WorkerPool* const pool = new WorkerPool();
        return *pool;
    }

    // Runs job(0) .. job(count - 1), on this thread and up to `helpers` workers.
    void run(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& job) {
        Batch batch{&job, count};
        {
            std::unique_lock lock(mutex_);
            startWorkers(helpers);
            batches_.push_back(&batch);
        }
        for (std::size_t k = 0; k < helpers; ++k) {
            wake_.notify_one();
        }
        std::unique_lock lock(mutex_);
        while (batch.next < batch.count) {
            const std::size_t i = batch.next++;
            if (batch.next == batch.count) {
                forget(batch);
            }
            lock.unlock();
            job(i);
            lock.lock();
            ++batch.done;
        }
        finished_.wait(lock, [&] { return batch.done == batch.count; });
    }

private:
    WorkerPool() = default;

    // Starts workers until there are `wanted`, as far as the system lets it.
    void startWorkers(std::size_t wanted) {
        while (threads_.size() < wanted) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                return;  // fewer helpers: the callers do the rest themselves
            }
        }
    }

    void forget(const Batch& batch) {
        batches_.erase(std::find(batches_.begin(), batches_.end(), &batch));
    }

    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return !batches_.empty(); });
            Batch& batch = *batches_.front();
            const std::size_t i = batch.next++;
            if (batch.next == batch.count) {
                forget(batch);
            }
            lock.unlock();
            (*batch.job)(i);
            lock.lock();
            if (++batch.done == batch.count) {
                finished_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;      // a batch has runs to hand out
    std::condition_variable finished_;  // a batch's last run is done
    std::deque<Batch*> batches_;        // those with runs not handed out yet, oldest first
    std::vector<std::thread> threads_;
};

}  // namespace

void forEachRun(std::size_t count, std::size_t values,
                const std::function<void(std::size_t, std::size_t)>& run) {
    const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1U);
    const std::size_t workers = std::min({cores, values / kValuesPerWorker, count});
    if (workers < 2) {
        run(0, count);
        return;
    }
    const std::function<void(std::size_t)> part = [&](std::size_t k) {
        const std::size_t begin = count / workers * k + count % workers * k / workers;
        const std::size_t end = count / workers * (k + 1) + count % workers * (k + 1) / workers;
        run(begin, end);
    };
    WorkerPool::instance().run(workers, workers - 1, part);
}

}  // namespace velmora
