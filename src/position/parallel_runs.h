#pragma once

#include <cstddef>
#include <functional>

namespace velmora {

// Leg values per worker below which a thread costs more than it saves, as the payoff curve
// counts them: a priced value takes some 60 ns, a thread's start and join some 30 us.
inline constexpr std::size_t kValuesPerWorker = 4096;

// Calls run(begin, end) over consecutive runs that cover [0, count), each on its own worker
// thread while this thread waits, with as many workers as the cores and the work allow (`values`
// leg values in all); one run on this thread when that is fewer than two. A run whose thread
// cannot be started is done here. Each item must depend on its index alone, so the result is
// the same however the items are split.
void forEachRun(std::size_t count, std::size_t values,
                const std::function<void(std::size_t, std::size_t)>& run);

}  // namespace velmora
