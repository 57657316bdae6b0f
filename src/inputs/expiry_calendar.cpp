/*
 * Computes the five upcoming quarterly expiries and their labels. makeExpiryCalendar steps a
 * candidate date forward by quarters until it lies after now, then records five in a row;
 * buildExpiryCalendar stores that result in the shared calendar. Labels are kept in Russian for
 * searching, while expiryText words the date anew for display.
 */
#include "inputs/expiry_calendar.h"

#include <vector>

#include "platform/label_prefix.h"
#include "platform/text.h"
#include "platform/words.h"

namespace velmora {
namespace {

// The month must be 3, 6, 9 or 12: 3 / 3 - 1 gives index 0 and 12 / 3 - 1 gives 3. January would
// index before the array.
const SourceText& monthWords(std::uint16_t month) {
    static constexpr SourceText kNames[4] = {
        VELMORA_TR("Expiry", "Март"), VELMORA_TR("Expiry", "Июнь"),
        VELMORA_TR("Expiry", "Сентябрь"), VELMORA_TR("Expiry", "Декабрь")};
    return kNames[month / 3 - 1];
}

std::u16string_view monthName(std::uint16_t month) {
    return monthWords(month).russian;
}

// now < candidate as points in time to the millisecond. A record that cannot be converted
// (a clock outside the calendar's years) counts as earlier, which ends the search at once.
bool isEarlier(const SYSTEMTIME& now, const SYSTEMTIME& candidate) {
    std::uint64_t nowCount = 0;
    std::uint64_t candidateCount = 0;
    if (!systemTimeToFileTime(now, nowCount) || !systemTimeToFileTime(candidate, candidateCount)) {
        return true;
    }
    return compareFileTime(nowCount, candidateCount) == -1;
}

void advanceQuarter(SYSTEMTIME& date) {
    const std::uint16_t month = date.month;
    // From September, 11 % 12 + 1 gives 12 and the year stays; from December, 14 % 12 + 1 gives 3
    // and 14 / 12 adds a year.
    date.month = static_cast<std::uint16_t>((month + 2) % 12 + 1);
    date.year = static_cast<std::uint16_t>(date.year + (month + 2) / 12);
}

}  // namespace

ExpiryCalendar& expiryCalendar() {
    static ExpiryCalendar calendar{};
    return calendar;
}

ExpiryCalendar makeExpiryCalendar(const SYSTEMTIME& now) {
    ExpiryCalendar calendar{};
    SYSTEMTIME candidate{};
    candidate.year = now.year;
    candidate.month = 3;
    candidate.day = 12;
    // An expiry equal to now counts as past, so midnight on 12 March moves on to June. A date late
    // in December takes four steps, to March of the next year.
    while (!isEarlier(now, candidate)) {
        advanceQuarter(candidate);
    }
    for (ExpiryEntry& entry : calendar) {
        entry.date = candidate;
        entry.label =
            std::u16string(monthName(candidate.month)) + u", " + formatInteger(candidate.year);
        advanceQuarter(candidate);
    }
    return calendar;
}

void buildExpiryCalendar(const SYSTEMTIME& now) {
    expiryCalendar() = makeExpiryCalendar(now);
}

int findExpiryLabel(const ExpiryCalendar& calendar, std::u16string_view prefix) {
    std::vector<std::u16string> labels;
    for (const ExpiryEntry& entry : calendar) {
        labels.push_back(entry.label);
    }
    return findLabelPrefix(labels, 0, prefix);
}

std::u16string expiryText(const ExpiryEntry& entry) {
    // Guards monthWords against a month it cannot index; zero is divisible by 3, hence the
    // separate lower bound.
    if (entry.date.month < 3 || entry.date.month > 12 || entry.date.month % 3 != 0) {
        return entry.label;
    }
    return say(monthWords(entry.date.month)) + u", " + formatInteger(entry.date.year);
}

}  // namespace velmora
