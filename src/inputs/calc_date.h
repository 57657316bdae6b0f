#pragma once

#include "platform/system_time.h"

namespace velmora {

// -1, 0, 1 as a is earlier than, equal to or later than b, to the millisecond; 2 when either is
// no real date-time.
int compareDateTimes(const SYSTEMTIME& a, const SYSTEMTIME& b);

// The calculation date check of the leg editor and the command line: now <= calc <= expiry, to
// the millisecond; false when any of the three is no real date-time.
bool isCalcDateValid(const SYSTEMTIME& calc, const SYSTEMTIME& now, const SYSTEMTIME& expiry);

}  // namespace velmora
