#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/system_time.h"

namespace velmora {

// One quarterly expiry: the 12th of March, June, September or December at 00:00:00.000
// (day of week 0), with its label such as "Март, 2006".
struct ExpiryEntry {
    SYSTEMTIME date;
    std::u16string label;
};

using ExpiryCalendar = std::array<ExpiryEntry, 5>;

// The next five expiries strictly after `now`, in order.
ExpiryCalendar makeExpiryCalendar(const SYSTEMTIME& now);

// The one calendar of the window.
ExpiryCalendar& expiryCalendar();

// Fills expiryCalendar() with makeExpiryCalendar(now).
void buildExpiryCalendar(const SYSTEMTIME& now);

// The entry's label as the run's language words it ("March, 2006"), for the lists and reports
// that show it; the label itself stays Russian, as the settings store it and the command line's
// data writes it.
std::u16string expiryText(const ExpiryEntry& entry);

// The calendar entry that the parameters page selects for a label: the prefix search of the
// expiry list from entry 0; -1 when no entry begins with it.
int findExpiryLabel(const ExpiryCalendar& calendar, std::u16string_view prefix);

}  // namespace velmora
