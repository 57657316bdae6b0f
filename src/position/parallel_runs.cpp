/*
 * Splits the index range into near-equal consecutive runs and returns only after all are done.
 */
#include "position/parallel_runs.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora {

void forEachRun(std::size_t count, std::size_t values,
                const std::function<void(std::size_t, std::size_t)>& run) {
    const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1U);
    const std::size_t workers = std::min({cores, values / kValuesPerWorker, count});
    if (workers < 2) {
        run(0, count);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(workers);
    std::size_t begin = 0;
    for (std::size_t k = 1; k <= workers; ++k) {
        // Quotient and remainder are scaled apart so that count * k is never formed. Ten items on
        // three workers end at 3, 6 and 10.
        const std::size_t end = count / workers * k + count % workers * k / workers;
        try {
            threads.emplace_back(std::cref(run), begin, end);
        } catch (const std::system_error&) {
            run(begin, end);
        }
        begin = end;
    }
    // The threads hold references to run, so they must finish before this returns.
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace velmora
