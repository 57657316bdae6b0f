#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_time.h"
#include "strategy/calculation.h"

namespace velmora::cli {

// The inputs as the command line gave them (UTF-16, as typed); an absent one takes what the
// parameters page would show: the stored text, else the page's default.
struct InputTexts {
    std::optional<std::u16string> price;
    std::optional<std::u16string> rate;
    std::optional<std::u16string> volatility;
    std::optional<std::u16string> strikeStep;
    std::optional<std::u16string> strikeCount;
    std::optional<std::u16string> expiry;
    std::optional<std::u16string> today;
};

// What a read gives: the run's calculation (the moment taken as now, the expiry calendar of that
// moment, the parameters read, and the combination a command builds on them) and the position of
// the chosen expiry. The window's calculation and the clock are never touched.
struct RunInputs {
    Calculation calculation;
    std::size_t expiryIndex = 0;

    const CalcParams& params() const { return calculation.params; }
    const SYSTEMTIME& now() const { return calculation.now; }
    const ExpiryEntry& expiry() const { return calculation.calendar[expiryIndex]; }
};

// "YYYY-MM-DD" (at 00:00) or "YYYY-MM-DDTHH:MM" of the years 1601 to 9999; none when the text has
// another form or names no real date-time.
std::optional<SYSTEMTIME> parseDateTime(std::u16string_view text);

// The moment of the run: --today, else the clock read once, so that every part of the run sees
// the same now. False, with the message, for a --today that is no date-time.
bool fixNow(const std::optional<std::u16string>& today, SYSTEMTIME& now, std::u16string& error);

// The rate of the run: --rate, else the stored text of the page's Rf, else its default, read as
// the page reads it. False, with the page's message and the option, for a text it refuses or
// one that is no finite number.
bool readRunRate(const std::optional<std::u16string>& rate, double& value, std::u16string& error);

// fixNow, the expiry calendar of that moment, the chosen expiry and the five texts read into the
// run's parameters by readCalcParams as the parameters page reads them. The caller keeps the
// settings read-only. False, with the message the window shows and the option it concerns, when a
// text is refused or the expiry names none of the five.
bool readRunInputs(const InputTexts& texts, RunInputs& inputs, std::u16string& error);

}  // namespace velmora::cli
