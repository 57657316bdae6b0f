/*
 * Builds the dates at which the profit table values a position, either spread by count or read
 * from a typed list, and writes such dates back as text. A typed list is cut into entries at
 * separators; each entry becomes a moment or a message, and the first failure ends the reading.
 * Both ways finish in orderByDay, so the rows come out ascending with one per day. The engine
 * supplies the present moment and the last expiry that bound typed dates, and the present moment
 * keeps its time of day while typed dates stand at 00:00.
 */
#include "position/table_dates.h"

#include <algorithm>
#include <optional>

#include "platform/language.h"
#include "platform/text.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/profit_table.h"

namespace velmora {
namespace {

// An entry is quoted in a message up to this many units.
constexpr std::size_t kQuotedUnits = 20;
// "+N" takes at most this many digits (some 270 years).
constexpr std::size_t kMostDayDigits = 5;

// Points, hyphens and plus signs are not separators, because they belong to the entries
// themselves.
bool isSeparator(char16_t c) {
    return c == u',' || c == u';' || c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' ||
           c == u'\u00A0';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Covers the 32 capitals from U+0410 to U+042F, whose small letters lie 0x20 further on. Other
// units, Ё among them, pass unchanged; the word compared here has none.
char16_t lowerCyrillic(char16_t c) {
    return c >= u'\u0410' && c <= u'\u042F' ? static_cast<char16_t>(c + 0x20) : c;
}

char16_t lowerLatin(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
}

// "сейчас", or "now" as an English run writes it: a list typed or stored in either language
// reads in both.
bool isNowWord(std::u16string_view entry) {
    constexpr std::u16string_view kNow = u"сейчас";
    constexpr std::u16string_view kEnglishNow = u"now";
    const auto lower = [](char16_t a) { return lowerLatin(lowerCyrillic(a)); };
    // Only the entry is lowered, so the words above must be in small letters. Comparing lengths
    // first refuses a mere beginning of a word and keeps std::equal inside both texts.
    const auto same = [&](std::u16string_view word) {
        return entry.size() == word.size() &&
               std::equal(entry.begin(), entry.end(), word.begin(),
                          [&](char16_t a, char16_t b) { return lower(a) == b; });
    };
    return same(kNow) || same(kEnglishNow);
}

// The digits of `text` from `pos` to the first other unit, at least `least` and at most `most`
// of them; `pos` moves past them.
std::optional<std::uint32_t> digitsFrom(std::u16string_view text, std::size_t& pos,
                                        std::size_t least, std::size_t most) {
    // The callers ask for at most five digits, so the value cannot overflow 32 bits.
    std::uint32_t value = 0;
    std::size_t count = 0;
    while (pos < text.size() && isDigit(text[pos]) && count < most) {
        value = value * 10 + static_cast<std::uint32_t>(text[pos] - u'0');
        ++pos;
        ++count;
    }
    // A digit left over means the number is too long, not that the next field begins: "123" read
    // with at most 2 digits gives none, not 12.
    if (count < least || (pos < text.size() && isDigit(text[pos]))) {
        return std::nullopt;
    }
    return value;
}

// Moves past the unit only when it matches, so a failed test leaves the position where it was.
bool takes(std::u16string_view text, std::size_t& pos, char16_t c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// The calendar date an entry writes (it may not exist), or none when it writes no date.
std::optional<SYSTEMTIME> writtenDate(std::u16string_view entry) {
    std::size_t pos = 0;
    SYSTEMTIME date{};
    // Ten units with a hyphen in the fifth place mark the year-first form. "12.03.2025" is also
    // ten long but has a digit there, so it goes to the other branch.
    if (entry.size() == 10 && entry[4] == u'-') {  // ГГГГ-ММ-ДД
        // Each call moves pos for the next one, so these lines must keep the order in which the
        // date is written. They run on after a failure, and the single test below catches it.
        const auto year = digitsFrom(entry, pos, 4, 4);
        const bool dash = takes(entry, pos, u'-');
        const auto month = digitsFrom(entry, pos, 2, 2);
        const bool dash2 = takes(entry, pos, u'-');
        const auto day = digitsFrom(entry, pos, 2, 2);
        if (!year || !dash || !month || !dash2 || !day) {
            return std::nullopt;
        }
        date.year = static_cast<std::uint16_t>(*year);
        date.month = static_cast<std::uint16_t>(*month);
        date.day = static_cast<std::uint16_t>(*day);
    } else {  // ДД.ММ.ГГГГ
        const auto day = digitsFrom(entry, pos, 1, 2);
        const bool dot = takes(entry, pos, u'.');
        const auto month = digitsFrom(entry, pos, 1, 2);
        const bool dot2 = takes(entry, pos, u'.');
        const auto year = digitsFrom(entry, pos, 4, 4);
        if (!day || !dot || !month || !dot2 || !year) {
            return std::nullopt;
        }
        date.year = static_cast<std::uint16_t>(*year);
        date.month = static_cast<std::uint16_t>(*month);
        date.day = static_cast<std::uint16_t>(*day);
    }
    // Refuses whatever follows a complete date: "1.2.2025x" stops at 8 of 9 units.
    if (pos != entry.size()) {
        return std::nullopt;
    }
    return date;
}

std::u16string quoted(std::u16string_view entry) {
    std::u16string text = u"«";
    // An entry of exactly 20 units is quoted whole; a longer one keeps its first 20 and gains an
    // ellipsis.
    if (entry.size() > kQuotedUnits) {
        text += entry.substr(0, kQuotedUnits);
        text += u"…";
    } else {
        text += entry;
    }
    return text + u"»";
}

// Pads to two places, 7 becoming "07"; only the last two decimal digits of a value are written.
void appendTwoDigits(std::u16string& text, unsigned value) {
    text.push_back(static_cast<char16_t>(u'0' + value / 10 % 10));
    text.push_back(static_cast<char16_t>(u'0' + value % 10));
}

// The day of a moment, as shortDateText writes it without the time of day.
std::u16string dayText(const SYSTEMTIME& date) {
    // With the clock fields at zero the moment counts as midnight, which is what makes
    // shortDateText leave out the time.
    SYSTEMTIME day{date.year, date.month, 0, date.day, 0, 0, 0, 0};
    return shortDateText(day);
}

bool earlier(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return compareMoments(a, b) < 0;
}

// In order, each day once (the earliest moment of a day kept: now before its day's start).
void orderByDay(std::vector<SYSTEMTIME>& dates) {
    // Sorting by moment puts one day's moments side by side with the earliest first, and
    // std::unique keeps the first of each run. Of 10:15 and 18:00 on one day, 10:15 stays.
    std::stable_sort(dates.begin(), dates.end(), earlier);
    dates.erase(
        std::unique(dates.begin(), dates.end(),
                    [](const SYSTEMTIME& a, const SYSTEMTIME& b) { return sameDate(a, b); }),
        dates.end());
}

// The row of one entry, or the message why it cannot be one.
std::optional<SYSTEMTIME> entryDate(const PositionEngine& engine, std::u16string_view entry,
                                    std::u16string& message) {
    const SYSTEMTIME& now = engine.now();
    std::optional<SYSTEMTIME> date;
    if (isNowWord(entry)) {
        return now;
    }
    // front() needs an entry that is not empty; readDateList passes only entries with at least one
    // unit.
    if (entry.front() == u'+') {
        std::size_t pos = 1;
        const auto days = digitsFrom(entry, pos, 1, kMostDayDigits);
        // "+", "+5x" and "+123456" fail this test and leave the date unset, so they get the
        // general message below that the entry is no date.
        if (days && pos == entry.size()) {
            if (*days == 0) {
                return now;
            }
            // No result here is reported as a day beyond the last expiry, the same answer the
            // comparison further down gives.
            date = daysLater(now, *days);
            if (!date) {
                message = quoted(entry) +
                          say(VELMORA_TR("Position", ": позже последнего истечения (")) +
                          dayText(engine.lastExpiryDate()) + u")";
                return std::nullopt;
            }
        }
    } else {
        date = writtenDate(entry);
        // writtenDate checks only the shape, so 31.02.2025 gets this far and is told that the day
        // does not exist, not that it is no date.
        if (date && !isRealMoment(*date)) {
            message = quoted(entry) + say(VELMORA_TR("Position", ": такого дня нет"));
            return std::nullopt;
        }
    }
    if (!date) {
        message = quoted(entry) +
                  say(VELMORA_TR(
                      "Position",
                      ": не дата; пишите ДД.ММ.ГГГГ, ГГГГ-ММ-ДД, +дни от сегодня или «сейчас»"));
        return std::nullopt;
    }
    // Must come before the test for past dates: today's date stands at 00:00, earlier than now,
    // and would be refused as past.
    if (sameDate(*date, now)) {
        return now;
    }
    if (compareMoments(*date, now) < 0) {
        message = quoted(entry) + say(VELMORA_TR("Position", ": раньше сегодняшнего дня (")) +
                  dayText(now) + u")";
        return std::nullopt;
    }
    // Moments are compared, not days. With a last expiry on 12.06.2025 at 18:00, the entry
    // 12.06.2025 means 00:00 and passes, while 13.06.2025 is refused.
    if (compareMoments(*date, engine.lastExpiryDate()) > 0) {
        message = quoted(entry) + say(VELMORA_TR("Position", ": позже последнего истечения (")) +
                  dayText(engine.lastExpiryDate()) + u")";
        return std::nullopt;
    }
    return date;
}

}  // namespace

std::vector<SYSTEMTIME> tableDates(const PositionEngine& engine, std::int32_t between) {
    // The count is held in range before 2 is added for the two ends, now and the last expiry, so
    // the request runs from 2 to 502 dates.
    between = std::clamp(between, 0, kMaxDatesBetween);
    std::vector<SYSTEMTIME> dates = evenlySpacedDates(engine, between + 2);
    // Legs that share an expiry push its date several times; orderByDay brings them down to one.
    for (const ResolvedLeg& leg : engine.legs()) {
        dates.push_back(engine.position().market.expiries[leg.expiry].date);
    }
    orderByDay(dates);
    return dates;
}

bool readDateList(const PositionEngine& engine, std::u16string_view text,
                  std::vector<SYSTEMTIME>& dates, std::u16string& message) {
    text = text.substr(0, std::min(text.size(), kMaxDateListUnits));
    // Dates are gathered apart from the caller's list, which therefore stays as it was if a later
    // entry fails.
    std::vector<SYSTEMTIME> found;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Separators are skipped one at a time, so a run of them, as in "; ", makes no empty
        // entry.
        if (isSeparator(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !isSeparator(text[end])) {
            ++end;
        }
        const std::optional<SYSTEMTIME> date =
            entryDate(engine, text.substr(pos, end - pos), message);
        // entryDate has already set the message for this entry.
        if (!date) {
            return false;
        }
        found.push_back(*date);
        pos = end;
    }
    // Reached by an empty text and also by one made of separators alone.
    if (found.empty()) {
        message = say(VELMORA_TR("Position", "Список дат пуст: впишите хотя бы одну дату"));
        return false;
    }
    // The order of typing does not matter, and "+1" next to tomorrow's date written out gives one
    // row.
    orderByDay(found);
    dates = std::move(found);
    return true;
}

std::u16string shortDateText(const SYSTEMTIME& date) {
    std::u16string text;
    // An English run writes the day as ISO does (2025-03-12), as its window does; the list reads
    // either form back.
    if (language() == Language::english) {
        text += formatInteger(date.year);
        text += u'-';
        appendTwoDigits(text, date.month);
        text += u'-';
        appendTwoDigits(text, date.day);
    } else {
        appendTwoDigits(text, date.day);
        text += u'.';
        appendTwoDigits(text, date.month);
        text += u'.';
        text += formatInteger(date.year);
    }
    // Seconds are not written, so 10:15:30 reads "10:15".
    if (!isMidnight(date)) {
        text += u' ';
        appendTwoDigits(text, date.hour);
        text += u':';
        appendTwoDigits(text, date.minute);
    }
    return text;
}

std::u16string dateListText(const PositionEngine& engine, const std::vector<SYSTEMTIME>& dates) {
    std::u16string text;
    for (const SYSTEMTIME& date : dates) {
        if (!text.empty()) {
            text += u"; ";
        }
        // The word is used only for the exact present moment; another moment of the same day is
        // written as a date. isNowWord reads the word back to the engine's own now, with its time
        // of day.
        text += compareMoments(date, engine.now()) == 0 ? say(VELMORA_TR("Position", "сейчас"))
                                                        : shortDateText(date);
    }
    return text;
}

}  // namespace velmora
