/*
 * Counts days as the gap between two midnights in file-time ticks.
 */
#include "pricing/day_count.h"

namespace velmora {
namespace {

// With times kept, 23:00 to 01:00 the next day would count 0, not 1.
SYSTEMTIME atMidnight(SYSTEMTIME time) {
    time.hour = 0;
    time.minute = 0;
    time.second = 0;
    time.millisecond = 0;
    return time;
}

}  // namespace

std::int64_t daysBetween(SYSTEMTIME a, SYSTEMTIME b) {
    std::uint64_t countA = 0;
    std::uint64_t countB = 0;
    if (!systemTimeToFileTime(atMidnight(a), countA) ||
        !systemTimeToFileTime(atMidnight(b), countB)) {
        return 0;  // not a real date: no count to compare
    }
    // The counts are unsigned and would wrap if the larger were subtracted.
    const std::uint64_t diff =
        compareFileTime(countA, countB) < 0 ? countB - countA : countA - countB;
    return static_cast<std::int64_t>(diff / kFileTimeTicksPerDay);
}

}  // namespace velmora
