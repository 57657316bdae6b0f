// readCalcParams on any five texts, any expiry of a calendar built at any moment and any "now",
// against a small model of what it must store in the record and in the settings, in which order,
// and what it must return. The settings are kept in memory.
//
// Input: a flags byte (bit 0: the texts are UTF-16, else Latin-1; bit 1: the two date-times are
// taken as they come, else made into real dates), the expiry's position (mod 5), the moment the
// calendar is built and "now" (8 x 16 bits each), then the five texts, each a length byte (mod 32:
// the page hands over at most 31 units) and its units.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "inputs/calc_params.h"
#include "inputs/expiry_calendar.h"
#include "inputs/settings_store.h"
#include "platform/system_time.h"
#include "platform/text.h"
#include "pricing/day_count.h"
#include "support/memory_settings.h"

namespace velmora::fuzz {
namespace {

using Write = std::pair<std::u16string, std::u16string>;

struct Texts {
    std::u16string price, rate, volatility, strikeStep, strikeCount;
};

struct Outcome {
    ParamsField result = ParamsField::none;
    CalcParams params;
    std::vector<Write> writes;
};

// What the read must do, field by field in the fixed order, stopping at the first failure.
Outcome model(const Texts& t, const ExpiryEntry& expiry, const SYSTEMTIME& now,
              const CalcParams& before) {
    Outcome out{ParamsField::none, before, {}};
    CalcParams& p = out.params;
    p.price = readInteger(t.price);
    out.writes.emplace_back(kSettingPrice, t.price);
    if (!readWholeDecimal(t.rate, p.rate)) {
        out.result = ParamsField::rate;
        return out;
    }
    out.writes.emplace_back(kSettingRate, t.rate);
    if (!readWholeDecimal(t.volatility, p.volatility)) {
        out.result = ParamsField::volatility;
        return out;
    }
    out.writes.emplace_back(kSettingVolatility, t.volatility);
    p.strikeStep = readInteger(t.strikeStep);
    out.writes.emplace_back(kSettingStrikeStep, t.strikeStep);
    p.strikeCount = readInteger(t.strikeCount);
    out.writes.emplace_back(kSettingStrikeCount, t.strikeCount);
    if (p.strikeStep == 0) {
        out.result = ParamsField::strikeStep;
        return out;
    }
    // price / step - count / 2 > 0, both divisions truncating; 64 bits hold every case.
    const std::int64_t room = std::int64_t{p.price} / p.strikeStep - p.strikeCount / 2;
    if (room <= 0 || p.strikeCount > 100000) {
        out.result = ParamsField::strikeCount;
        return out;
    }
    p.expiryDate = expiry.date;
    p.yearsToExpiry = static_cast<double>(daysBetween(expiry.date, now)) * 0.0027397260273972603;
    out.writes.emplace_back(kSettingExpiry, expiry.label);
    return out;
}

bool sameTime(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.year == b.year && a.month == b.month && a.dayOfWeek == b.dayOfWeek && a.day == b.day &&
           a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
           a.millisecond == b.millisecond;
}

bool sameParams(const CalcParams& a, const CalcParams& b) {
    return a.price == b.price && sameBits(a.rate, b.rate) && sameBits(a.volatility, b.volatility) &&
           a.strikeStep == b.strikeStep && a.strikeCount == b.strikeCount &&
           sameBits(a.yearsToExpiry, b.yearsToExpiry) && sameTime(a.expiryDate, b.expiryDate);
}

SYSTEMTIME timeFrom(FuzzInput& input, bool asGiven) {
    SYSTEMTIME t{input.raw<std::uint16_t>(), input.raw<std::uint16_t>(), input.raw<std::uint16_t>(),
                 input.raw<std::uint16_t>(), input.raw<std::uint16_t>(), input.raw<std::uint16_t>(),
                 input.raw<std::uint16_t>(), input.raw<std::uint16_t>()};
    if (asGiven) {
        return t;
    }
    t.year = static_cast<std::uint16_t>(1601 + t.year % (30827 - 1601 + 1));
    t.month = static_cast<std::uint16_t>(1 + t.month % 12);
    t.dayOfWeek = static_cast<std::uint16_t>(t.dayOfWeek % 7);
    t.day = static_cast<std::uint16_t>(1 + t.day % 31);
    t.hour = static_cast<std::uint16_t>(t.hour % 24);
    t.minute = static_cast<std::uint16_t>(t.minute % 60);
    t.second = static_cast<std::uint16_t>(t.second % 60);
    t.millisecond = static_cast<std::uint16_t>(t.millisecond % 1000);
    std::uint64_t ticks = 0;
    if (!systemTimeToFileTime(t, ticks)) {
        t.day = 28;  // the 29th to 31st of a shorter month
    }
    return t;
}

// With a positive step and a strike or more, the grid sits around the price: for an even count
// the price lies between the two middle strikes, for an odd count the middle strike is the grid
// strike nearest to it, the upper one on a tie.
void checkGrid(const CalcParams& p) {
    const std::int64_t lowest = lowestStrike();
    const std::int64_t highest = highestStrike();
    if (p.strikeStep <= 0 || p.strikeCount < 1 || p.price <= 0) {
        return;
    }
    check(lowest > 0, "every strike of the grid is positive");
    check(highest == lowest + std::int64_t{p.strikeCount - 1} * p.strikeStep,
          "the grid's last strike");
    const std::int64_t step = p.strikeStep;
    const std::int64_t below = std::int64_t{p.price} / step * step;  // the grid strike at or below
    const std::int64_t half = p.strikeCount / 2;
    if (p.strikeCount % 2 == 0) {
        check(lowest + (half - 1) * step == below, "the price lies between the middle strikes");
    } else {
        const std::int64_t nearest = 2 * (p.price - below) < step ? below : below + step;
        check(lowest + half * step == nearest, "the middle strike is the one nearest the price");
    }
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    using namespace velmora::fuzz;
    FuzzInput input(data, size);
    const std::uint8_t flags = input.byte();
    const bool wide = (flags & 1) != 0;
    const bool timesAsGiven = (flags & 2) != 0;
    const std::size_t position = input.byte() % 5;
    const SYSTEMTIME built = timeFrom(input, timesAsGiven);
    const SYSTEMTIME now = timeFrom(input, timesAsGiven);
    Texts texts;
    for (std::u16string* text :
         {&texts.price, &texts.rate, &texts.volatility, &texts.strikeStep, &texts.strikeCount}) {
        *text = input.text(input.byte() % 32u, wide);
    }

    buildExpiryCalendar(built);
    const ExpiryEntry expiry = expiryCalendar()[position];
    // A record left by an earlier read, so that what a failed read must keep shows.
    const CalcParams before{7, 0.25, 0.5, 3, 5, 1.5, SYSTEMTIME{2001, 2, 3, 4, 5, 6, 7, 8}};
    calcParams() = before;
    test::MemorySettings settings;
    setSettingsBackendForTesting(&settings);
    const ParamsField result = readCalcParams(texts.price, texts.rate, texts.volatility,
                                              texts.strikeStep, texts.strikeCount, expiry, now);
    setSettingsBackendForTesting(nullptr);

    const Outcome expected = model(texts, expiry, now, before);
    check(result == expected.result, "readCalcParams returns the field the model fails at");
    check(settings.writes == expected.writes, "the settings written, in order, as given");
    check(sameParams(calcParams(), expected.params),
          "the record holds what the steps that ran set");
    if (result == ParamsField::none) {
        check(calcParams().yearsToExpiry >= 0.0, "the years to expiry are not negative");
        checkGrid(calcParams());
    }
    return 0;
}
