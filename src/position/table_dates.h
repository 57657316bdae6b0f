#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_time.h"
#include "position/engine.h"

namespace velmora {

// The rows of the profit table: the dates it values the position at.

// More than the days of the longest position's life: every day then is a row.
inline constexpr std::int32_t kMaxDatesBetween = 500;
// A typed list is read up to this many UTF-16 units (some 400 dates written in full).
inline constexpr std::size_t kMaxDateListUnits = 4096;

// Now, each expiry that holds a leg, and `between` dates spread evenly from now to the last leg's
// expiry (00:00 of whole days, as evenlySpacedDates spreads them), in order and one per day: a
// date falling on now's day or on an expiry is given once. `between` is held to
// 0..kMaxDatesBetween.
std::vector<SYSTEMTIME> tableDates(const PositionEngine& engine, std::int32_t between);

// The dates of a list the user typed: entries apart by commas, semicolons or white space, each
//   ДД.ММ.ГГГГ (Д.М.ГГГГ too)   the day, 00:00
//   ГГГГ-ММ-ДД                  the same
//   +N                          N whole days after today, 00:00 (+0 is now)
//   сейчас                      now
// A date on now's day is now itself (the day's start lies before it). They come back in order,
// each day once. True with the dates; false with one message in Russian on the first entry that
// cannot be a row (no date, a day that does not exist, before today, after the last leg's expiry)
// and on an empty list; `dates` is then untouched. The text is read up to kMaxDateListUnits
// units.
bool readDateList(const PositionEngine& engine, std::u16string_view text,
                  std::vector<SYSTEMTIME>& dates, std::u16string& message);

// "20.01.2025", and with the time of day when the moment is not at 00:00, "20.01.2025 10:00".
std::u16string shortDateText(const SYSTEMTIME& date);

// The dates as a list readDateList reads back: "сейчас; 12.03.2025; 12.06.2025".
std::u16string dateListText(const PositionEngine& engine, const std::vector<SYSTEMTIME>& dates);

}  // namespace velmora
