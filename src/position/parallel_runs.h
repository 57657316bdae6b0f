#pragma once

#include <cstddef>
#include <functional>

namespace velmora {

// Leg values per worker below which a worker costs more than it saves, as the payoff curve
// counts them: a priced value takes some 60 ns.
inline constexpr std::size_t kValuesPerWorker = 4096;

// Calls run(begin, end) over consecutive runs that cover [0, count), with as many runs as the
// cores and the work allow (`values` leg values in all): one on this thread, the others on the
// program's worker threads, started at the first call that needs them and kept (a call costs a
// wake-up, not a thread's start); one run on this thread when that is fewer than two. Runs no
// worker takes, as when none can be started, are done here. Several threads may call at once,
// and a run may call again. Each item must depend on its index alone, so the result is the same
// however the items are split.
void forEachRun(std::size_t count, std::size_t values,
                const std::function<void(std::size_t, std::size_t)>& run);

}  // namespace velmora
