/*
 * Turns the texts of the command line, with stored settings and defaults behind them, into the
 * parameters of one run. The moment comes first, because the expiry calendar is made from it; then
 * an expiry is chosen from that calendar, and the remaining texts are read against both. Each step
 * that can fail returns false with a message that names the option concerned, and the steps after
 * it are not run. The rate can also be read without the rest, through the same fallback and the
 * same message.
 */
#include "cli/run_inputs.h"

#include <array>
#include <cmath>

#include "cli/output_text.h"
#include "inputs/calc_params.h"
#include "inputs/expiry_calendar.h"
#include "inputs/input_messages.h"
#include "inputs/settings_store.h"
#include "platform/clock.h"
#include "platform/label_prefix.h"
#include "platform/text.h"
#include "platform/words.h"
#include "pricing/day_count.h"

namespace velmora::cli {
namespace {

constexpr SourceText kBadTodayText = VELMORA_TR("Cli", "Текущая дата задана неверно!");
constexpr SourceText kNoExpiryText = VELMORA_TR("Cli", "Нет такой даты истечения");

// `count` decimal digits at `text[at]`; -1 when any is not a digit or the text is too short.
int digitsAt(std::u16string_view text, std::size_t at, std::size_t count) {
    // The length test comes before the loop so that no index passes the end. For "2027-03" with at
    // 5 and count 2, 7 < 7 is false, and the digits 0 and 3 give 3.
    if (text.size() < at + count) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return -1;
        }
        // "2027" grows as 2, 20, 202, 2027. The callers here ask for two or four digits, which fit
        // an int; ten or more might not.
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

// Narrows a part that is already known not to be negative: the -1 of digitsAt would become 65535
// here.
std::uint16_t field(int value) {
    return static_cast<std::uint16_t>(value);
}

// An empty text passes, since it holds no other character; what to make of it is left to the code
// that reads the text.
bool isAllDigits(std::u16string_view text) {
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// "YYYY-MM": the entry of that year and month.
int findExpiryMonth(const ExpiryCalendar& calendar, std::u16string_view text) {
    // Any other form gives -1, which lets chooseExpiry go on and try the text as a label.
    if (text.size() != 7 || text[4] != u'-') {
        return -1;
    }
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    for (std::size_t i = 0; i < calendar.size(); ++i) {
        // A part that was not digits is -1 and equals no year or month of the calendar, so it
        // needs no test of its own. The first match wins.
        if (calendar[i].date.year == year && calendar[i].date.month == month) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Lists the choices for the error message in calendar order, worded by expiryText, with "; "
// between entries only.
std::u16string calendarLabels(const ExpiryCalendar& calendar) {
    std::u16string labels;
    for (const ExpiryEntry& entry : calendar) {
        labels += (labels.empty() ? u"" : u"; ") + expiryText(entry);
    }
    return labels;
}

// The expiry the run uses: the one --expiry names, else the stored label as the page selects it
// (the first entry when it is not offered).
bool chooseExpiry(const ExpiryCalendar& calendar, const std::optional<std::u16string>& expiry,
                  std::size_t& index, std::u16string& error) {
    if (!expiry) {
        const int stored = findExpiryLabel(calendar, readSetting(kSettingExpiry, u""));
        // A stored label that is not in this calendar is no error, unlike an expiry typed on the
        // command line.
        index = stored < 0 ? 0 : static_cast<std::size_t>(stored);
        return true;
    }
    // The typed text is tried as year and month, then as a calendar label, then as a shown label;
    // each try runs only when the one before found nothing.
    const std::u16string_view typed = firstTextUnits(*expiry);
    int found = findExpiryMonth(calendar, typed);
    if (found < 0) {
        found = findExpiryLabel(calendar, typed);
    }
    if (found < 0) {
        // An English run also takes the labels as it shows them ("March, 2027", "sep").
        ExpiryCalendar shown = calendar;
        // Only the copy is relabelled, so the run's calendar keeps its own labels. The copy has
        // the same order, so an index found in it also fits the original.
        for (ExpiryEntry& entry : shown) {
            entry.label = expiryText(entry);
        }
        found = findExpiryLabel(shown, typed);
    }
    if (found < 0) {
        // `index` is left untouched here; the caller must not use it after false.
        error = say(kNoExpiryText) + u": «" + std::u16string(typed) +
                say(VELMORA_TR("Cli", "». Есть: ")) + calendarLabels(calendar) + u" (--expiry)";
        return false;
    }
    index = static_cast<std::size_t>(found);
    return true;
}

// An option given as an empty text still counts as given: it is passed on as it is and does not
// fall back to the setting.
std::u16string fieldText(const std::optional<std::u16string>& given, std::u16string_view setting,
                         std::u16string_view defaultText) {
    return given ? std::u16string(firstTextUnits(*given)) : readSetting(setting, defaultText);
}

std::u16string_view optionOf(ParamsField field) {
    switch (field) {
        case ParamsField::rate: return u"--rate";
        case ParamsField::volatility: return u"--volatility";
        case ParamsField::strikeStep: return u"--step";
        case ParamsField::strikeCount: return u"--count";
        case ParamsField::none: break;
    }
    return u"";
}

std::u16string badParameters(std::u16string_view option) {
    return say(kBadParametersText) + u" (" + std::u16string(option) + u")";
}

}  // namespace

// The length is tested first, so the indexes 4 and 7 exist when they are read. Ten characters
// leave the time at 00:00; sixteen must also have the T and the colon.
std::optional<SYSTEMTIME> parseDateTime(std::u16string_view text) {
    if ((text.size() != 10 && text.size() != 16) || text[4] != u'-' || text[7] != u'-') {
        return std::nullopt;
    }
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    int hour = 0;
    int minute = 0;
    if (text.size() == 16) {
        if (text[10] != u'T' || text[13] != u':') {
            return std::nullopt;
        }
        hour = digitsAt(text, 11, 2);
        minute = digitsAt(text, 14, 2);
    }
    // Catches every -1 from digitsAt before the casts below; a year of -1 falls under the 1601
    // limit.
    if (year < 1601 || month < 0 || day < 0 || hour < 0 || minute < 0) {
        return std::nullopt;
    }
    SYSTEMTIME moment;
    moment.year = field(year);
    moment.month = field(month);
    moment.day = field(day);
    moment.hour = field(hour);
    moment.minute = field(minute);
    std::uint64_t ticks = 0;
    // The conversion serves only as a check of the calendar, and its ticks are dropped.
    // "2027-02-30" passes all the digit tests and is refused here.
    if (!systemTimeToFileTime(moment, ticks)) {
        return std::nullopt;
    }
    return moment;
}

// `now` is written only on success, from the option or from a single reading of the clock.
bool fixNow(const std::optional<std::u16string>& today, SYSTEMTIME& now, std::u16string& error) {
    if (today) {
        const std::optional<SYSTEMTIME> given = parseDateTime(*today);
        if (!given) {
            error = say(kBadTodayText) + u" (--today)";
            return false;
        }
        now = *given;
    } else {
        now = localNow();
    }
    return true;
}

bool readRunRate(const std::optional<std::u16string>& rate, double& value, std::u16string& error) {
    const std::u16string text = fieldText(rate, kSettingRate, kDefaultRate);
    // A rate the page takes but that is no finite number (1e999) discounts nothing.
    if (!readWholeDecimal(text, value) || !std::isfinite(value)) {
        error = badParameters(optionOf(ParamsField::rate));
        return false;
    }
    return true;
}

bool readRunInputs(const InputTexts& texts, RunInputs& inputs, std::u16string& error) {
    const SettingsSnapshot stored;  // every field from one reading of the settings file
    Calculation& calculation = inputs.calculation;
    if (!fixNow(texts.today, calculation.now, error)) {
        return false;
    }
    // The order matters from here: the calendar needs the moment, the index needs the calendar,
    // and inputs.expiry() below needs both.
    calculation.calendar = makeExpiryCalendar(calculation.now);
    if (!chooseExpiry(calculation.calendar, texts.expiry, inputs.expiryIndex, error)) {
        return false;
    }
    // The count edit takes digits only: a text with anything else could not have been typed.
    if (texts.strikeCount && !isAllDigits(firstTextUnits(*texts.strikeCount))) {
        error = badParameters(u"--count");
        return false;
    }
    const std::u16string price = fieldText(texts.price, kSettingPrice, kDefaultPrice);
    const std::u16string rate = fieldText(texts.rate, kSettingRate, kDefaultRate);
    const std::u16string volatility =
        fieldText(texts.volatility, kSettingVolatility, kDefaultVolatility);
    const std::u16string step = fieldText(texts.strikeStep, kSettingStrikeStep, kDefaultStrikeStep);
    const std::u16string count =
        fieldText(texts.strikeCount, kSettingStrikeCount, kDefaultStrikeCount);
    // The result names the field that was refused, and optionOf turns it into the option to show;
    // `none` means that the parameters are ready to use.
    const ParamsField failed = readCalcParams(calculation.params, price, rate, volatility, step,
                                              count, inputs.expiry(), calculation.now);
    if (failed != ParamsField::none) {
        error = badParameters(optionOf(failed));
        return false;
    }
    return true;
}

}  // namespace velmora::cli
