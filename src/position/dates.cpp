/*
 * Converts between calendar date records, tick counts and ISO text. Whether a record is a real
 * moment is decided by its conversion to ticks in momentOf, which the checks, comparisons, day
 * arithmetic and text readers share. Day arithmetic goes from record to day number and back
 * through civilFromDays; reading text goes from digits to a record, which is handed out only once
 * that conversion accepts it. Failures come back as an empty optional, and no state is kept
 * between calls.
 */
#include "position/dates.h"

#include <charconv>

namespace velmora {
namespace {

// The count of a record, 0 for one that is no real moment.
std::uint64_t ticksOf(const SYSTEMTIME& time) {
    return momentOf(time).value_or(Moment{}).ticks;
}

// The civil date of day `days` of the count from 1 March 0000 (the inverse of the count the
// 1601 conversion uses).
SYSTEMTIME civilFromDays(std::int64_t days) {
    // Division here truncates towards zero, so `days` must not be negative; daysLater ensures it.
    // An era is 400 years, 146097 days. Day 584694 gives era 4, day of era 306, year of era 0,
    // shifted month 10 and day 1: 1601-01-01.
    const std::int64_t era = days / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365, or the last day of a leap year would fall
    // into the next year: day 1460 gives (1460 - 1) / 365 = 3, not 4, and ends as 29 February.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // Years are counted from March here, so January and February belong to the next civil year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    SYSTEMTIME out;
    out.year = static_cast<std::uint16_t>(year);
    out.month = static_cast<std::uint16_t>(month);
    out.day = static_cast<std::uint16_t>(day);
    return out;
}

// Day 0 of the civil count is 1 March 0000; 1601-01-01 lies 584694 days later.
constexpr std::int64_t kDaysTo1601 = 584694;
// 1601-01-01 .. 30827-12-31.
constexpr std::int64_t kLastDayOfCount = 10950599;

void appendNumber(std::string& text, unsigned value, std::size_t width) {
    char digits[8];
    char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    // Pads but never cuts: a year of five digits is written whole, and the readers below, which
    // take four, refuse it.
    if (length < width) {
        text.append(width - length, '0');
    }
    text.append(digits, end);
}

// Exactly `width` decimal digits at `pos`.
std::optional<std::uint16_t> digitsAt(std::string_view text, std::size_t pos, std::size_t width) {
    if (text.size() < pos + width) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    // The widths asked for are at most 4, so 9999 is the largest value and the cast loses nothing.
    return static_cast<std::uint16_t>(value);
}

bool hasAt(std::string_view text, std::size_t pos, char c) {
    return pos < text.size() && text[pos] == c;
}

}  // namespace

std::optional<Moment> momentOf(const SYSTEMTIME& time) {
    Moment moment;
    if (!systemTimeToFileTime(time, moment.ticks)) {
        return std::nullopt;
    }
    return moment;
}

std::int64_t daysApart(Moment a, Moment b) {
    // Compares day numbers, not elapsed hours, and takes the smaller from the larger, so the order
    // of the arguments does not matter.
    return a.day() < b.day() ? b.day() - a.day() : a.day() - b.day();
}

bool isRealMoment(const SYSTEMTIME& time) {
    return momentOf(time).has_value();
}

int compareMoments(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    // Two records that are not real compare as equal; isRealMoment tells them apart from real
    // ones.
    return compareFileTime(ticksOf(a), ticksOf(b));
}

std::optional<SYSTEMTIME> daysLater(const SYSTEMTIME& from, std::int64_t days) {
    // The time of day is left out, so only the date of `from` has to be real.
    const std::optional<Moment> start = momentOf(SYSTEMTIME{from.year, from.month, 0, from.day});
    if (!start) {
        return std::nullopt;
    }
    const std::int64_t day = start->day() + days;
    // `days` may be negative; a result before 1601-01-01 is refused here, before civilFromDays
    // sees it.
    if (day < 0 || day > kLastDayOfCount) {
        return std::nullopt;
    }
    return civilFromDays(day + kDaysTo1601);
}

bool isQuarterlyExpiryDate(const SYSTEMTIME& date) {
    // Month 0 also divides by 3, hence the lower bound. The year is not looked at.
    return date.day == 12 && date.month % 3 == 0 && date.month >= 3 && date.month <= 12;
}

std::string isoDate(const SYSTEMTIME& date) {
    std::string text;
    appendNumber(text, date.year, 4);
    text += '-';
    appendNumber(text, date.month, 2);
    text += '-';
    appendNumber(text, date.day, 2);
    return text;
}

std::string isoDateTime(const SYSTEMTIME& time) {
    std::string text = isoDate(time);
    text += 'T';
    appendNumber(text, time.hour, 2);
    text += ':';
    appendNumber(text, time.minute, 2);
    text += ':';
    appendNumber(text, time.second, 2);
    if (time.millisecond != 0) {
        text += '.';
        appendNumber(text, time.millisecond, 3);
    }
    return text;
}

std::optional<SYSTEMTIME> readIsoDate(std::string_view text) {
    // At ten characters the reader below takes none of its time branches.
    if (text.size() != 10) {
        return std::nullopt;
    }
    return readIsoDateTime(text);
}

std::optional<SYSTEMTIME> readIsoDateTime(std::string_view text) {
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    if (!year || !month || !day || !hasAt(text, 4, '-') || !hasAt(text, 7, '-')) {
        return std::nullopt;
    }
    SYSTEMTIME time{*year, *month, 0, *day, 0, 0, 0, 0};
    std::size_t end = 10;
    if (text.size() > 10) {
        const auto hour = digitsAt(text, 11, 2);
        const auto minute = digitsAt(text, 14, 2);
        if (!hasAt(text, 10, 'T') || !hour || !hasAt(text, 13, ':') || !minute) {
            return std::nullopt;
        }
        time.hour = *hour;
        time.minute = *minute;
        end = 16;
        if (text.size() > 16) {
            const auto second = digitsAt(text, 17, 2);
            if (!hasAt(text, 16, ':') || !second) {
                return std::nullopt;
            }
            time.second = *second;
            end = 19;
            if (text.size() > 19) {
                const auto millisecond = digitsAt(text, 20, 3);
                if (!hasAt(text, 19, '.') || !millisecond) {
                    return std::nullopt;
                }
                time.millisecond = *millisecond;
                end = 23;
            }
        }
    }
    // Accepted lengths are 10, 16, 19 and 23. Digits are not range-checked above: a month of 13
    // gets this far and is left to isRealMoment.
    if (end != text.size() || !isRealMoment(time)) {
        return std::nullopt;
    }
    return time;
}

}  // namespace velmora
