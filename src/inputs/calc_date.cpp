/*
 * Orders two date-times by converting both to 64-bit counts, and uses that order to range-check a
 * calculation date.
 */
#include "inputs/calc_date.h"

#include <cstdint>

namespace velmora {

int compareDateTimes(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    std::uint64_t countA = 0;
    std::uint64_t countB = 0;
    if (!systemTimeToFileTime(a, countA) || !systemTimeToFileTime(b, countB)) {
        return 2;
    }
    return compareFileTime(countA, countB);
}

bool isCalcDateValid(const SYSTEMTIME& calc, const SYSTEMTIME& now, const SYSTEMTIME& expiry) {
    const int sinceNow = compareDateTimes(calc, now);
    const int beforeExpiry = compareDateTimes(calc, expiry);
    // The result 2 matches neither pair, so an unreal date fails; a test of sinceNow >= 0 would
    // let it pass.
    return (sinceNow == 0 || sinceNow == 1) && (beforeExpiry == 0 || beforeExpiry == -1);
}

}  // namespace velmora
