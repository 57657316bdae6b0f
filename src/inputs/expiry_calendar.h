#pragma once

#include <array>
#include <string>

#include "platform/system_time.h"

namespace velmora {

// One quarterly expiry: the 12th of March, June, September or December at 00:00:00.000
// (day of week 0), with its label such as "Март, 2006".
struct ExpiryEntry {
    SYSTEMTIME date;
    std::u16string label;
};

using ExpiryCalendar = std::array<ExpiryEntry, 5>;

// The one calendar of the run.
ExpiryCalendar& expiryCalendar();

// Fills expiryCalendar() with the next five expiries strictly after `now`, in order.
void buildExpiryCalendar(const SYSTEMTIME& now);

}  // namespace velmora
