/*
 * Turns a position that cannot be valued into readable messages, each pairing a field's path with
 * a reason. Small predicates judge single values and return the reason or nothing; the market and
 * leg checks call them, attach the path and append to one shared list. A bad field does not end
 * the pass, so one call can report problems in the market, the model settings and the legs
 * together. Checks that compare dates first make sure the dates are real, and the lists of
 * expiries and legs are examined only up to their size limits.
 */
#include "position/position_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/text.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/smile_check.h"

namespace velmora {
namespace {

std::u16string number(std::int64_t value) {
    return formatInteger(value);
}

std::u16string dateText(const SYSTEMTIME& date) {
    return fromAscii(isoDate(date));
}

// Appends nothing when the check found no problem, so callers can pass a predicate's result
// straight in and the messages keep the order of the calls.
void add(std::vector<std::u16string>& out, std::string_view path,
         const std::optional<std::u16string>& problem) {
    if (problem) {
        out.push_back(fieldMessage(path, *problem));
    }
}

// Compares the expiry's midnight with "now", ignoring any time of day in the expiry. Equality
// counts as passed: an expiry on 12 March has passed at 12 March 00:00, but not at 11 March 23:59.
// When either moment is not real the answer is false, so an invalid "now" is reported under its
// own field and not again as an expired date.
bool passed(const SYSTEMTIME& expiry, const SYSTEMTIME& now) {
    const SYSTEMTIME midnight{expiry.year, expiry.month, 0, expiry.day, 0, 0, 0, 0};
    return isRealMoment(now) && isRealMoment(midnight) && compareMoments(midnight, now) <= 0;
}

// A leg on an expiry that the market does not hold. On the quarterly calendar the leg's date is
// named against the five quarterly expiries, as the calendar's legs always were.
std::optional<std::u16string> legExpiryProblem(const Market& market, bool quarterly,
                                               const SYSTEMTIME& expiry) {
    // Must come first, since the later steps compare the date and write it out as text.
    if (!isRealMoment(expiry) || (quarterly && !isQuarterlyExpiryDate(expiry))) {
        return quarterly ? say(VELMORA_TR("Position",
                                          "не дата квартальной экспирации (12 марта, "
                                          "июня, сентября или декабря)"))
                         : say(VELMORA_TR("Position", "нет такой даты"));
    }
    // A date the market lists is accepted here even if it has passed; expiryDateProblem reports
    // that against the market's expiry instead.
    if (expiryIndex(market, expiry)) {
        return std::nullopt;
    }
    // Tested before the range message below, so that an expired date gets the more specific
    // reason.
    if (passed(expiry, market.now)) {
        return say(VELMORA_TR("Position", "экспирация ")) + dateText(expiry) +
               say(VELMORA_TR("Position", " уже прошла (now: ")) +
               fromAscii(isoDateTime(market.now)) + u")";
    }
    // With no expiries there is no first or last date to quote, and front() and back() on an empty
    // vector would be undefined.
    if (market.expiries.empty()) {
        return fill(say(VELMORA_TR("Position", "экспирации %1 нет на рынке")), {dateText(expiry)});
    }
    return say(VELMORA_TR("Position", "экспирация ")) + dateText(expiry) +
           (quarterly ? say(VELMORA_TR("Position", " не входит в пять ближайших (с "))
                      : say(VELMORA_TR("Position", " не из экспираций рынка (с "))) +
           dateText(market.expiries.front().date) + say(VELMORA_TR("Position", " по ")) +
           dateText(market.expiries.back().date) + u")";
}

// The expiry's date: a real date at 00:00, after "now" and after the expiry before it.
std::optional<std::u16string> expiryDateProblem(const Market& market, std::size_t i) {
    const SYSTEMTIME& date = market.expiries[i].date;
    // The time must be exactly midnight, so a real date at 10:00 gets the same message as an
    // impossible one.
    if (!isRealMoment(date) || date.hour != 0 || date.minute != 0 || date.second != 0 ||
        date.millisecond != 0) {
        return say(VELMORA_TR("Position", "нужна дата ГГГГ-ММ-ДД"));
    }
    if (passed(date, market.now)) {
        return say(VELMORA_TR("Position", "экспирация ")) + dateText(date) +
               say(VELMORA_TR("Position", " уже прошла (now: ")) +
               fromAscii(isoDateTime(market.now)) + u")";
    }
    // Comparing with the previous neighbour alone is enough for strictly increasing dates. An
    // unreal neighbour is skipped because it has its own message. A repeat counts as a duplicate
    // only when adjacent: for June, September, June the third date is reported as earlier than the
    // one before it.
    if (i > 0 && isRealMoment(market.expiries[i - 1].date)) {
        const int order = compareMoments(date, market.expiries[i - 1].date);
        if (order == 0) {
            return say(VELMORA_TR("Position", "эта экспирация уже указана"));
        }
        if (order < 0) {
            return say(VELMORA_TR("Position",
                                  "экспирации идут по возрастанию дат: эта раньше предыдущей"));
        }
    }
    return std::nullopt;
}

void checkMarket(const Market& market, std::vector<std::u16string>& out) {
    add(out, "now", nowProblem(market.now));
    add(out, "rate", rateProblem(market.rate));
    add(out, "futuresPrice", positiveProblem(market.futuresPrice));
    add(out, "volatility", volatilityProblem(market.volatility));
    add(out, "multiplier", positiveProblem(market.multiplier));
    // An enum variable can hold a value outside its named ones, for example after a cast, so the
    // style is tested explicitly.
    if (market.style != OptionStyle::premium && market.style != OptionStyle::margined) {
        out.push_back(
            fieldMessage("style", say(VELMORA_TR("Position", "нужно «premium» или «margined»"))));
    }
    add(out, "expiries", expiryCountProblem(market.expiries.size()));
    // Limits the output for an oversized list: 30 expiries give one message about the count, and
    // only the first 24 are examined one by one.
    const std::size_t shown = std::min(market.expiries.size(), kMaxMarketExpiries);
    for (std::size_t i = 0; i < shown; ++i) {
        const ExpiryMarket& expiry = market.expiries[i];
        const std::string path = "expiries[" + indexText(i) + "]";
        add(out, path + ".date", expiryDateProblem(market, i));
        add(out, path + ".futuresPrice", positiveProblem(expiry.futuresPrice));
        add(out, path + ".volatility", volatilityProblem(expiry.volatility));
        if (expiry.smile) {
            // The check names the smile's field at fault, which smilePath joins to this expiry's
            // path.
            if (const auto problem = smileProblem(*expiry.smile)) {
                out.push_back(fieldMessage(smilePath(path, problem->field), problem->reason));
            }
        }
    }
}

void checkLeg(const Market& market, bool quarterly, const PositionLeg& leg, std::size_t i,
              std::vector<std::u16string>& out) {
    // The strike and entry rules depend on the kind, so an unknown kind ends this leg's checks
    // with a single message.
    if (leg.kind != LegKind::call && leg.kind != LegKind::put && leg.kind != LegKind::future) {
        out.push_back(fieldMessage(
            legPath(i, "kind"), say(VELMORA_TR("Position", "нужно «call», «put» или «future»"))));
        return;
    }
    add(out, legPath(i, "expiry"), legExpiryProblem(market, quarterly, leg.expiry));
    if (leg.kind == LegKind::future) {
        // NaN compares unequal to 0, so it is refused here as well.
        if (leg.strike != 0.0) {
            out.push_back(fieldMessage(legPath(i, "strike"),
                                       say(VELMORA_TR("Position", "у фьючерса нет страйка"))));
        }
    } else {
        add(out, legPath(i, "strike"), strikeProblem(leg.strike));
    }
    add(out, legPath(i, "quantity"), quantityProblem(leg.quantity));
    // An absent entry or volatility means a default is used, so only a value that is present is
    // checked.
    if (leg.entry) {
        add(out, legPath(i, "entry"), entryProblem(leg.kind, *leg.entry));
    }
    if (leg.volatility) {
        add(out, legPath(i, "volatility"), volatilityProblem(*leg.volatility));
    }
}

}  // namespace

std::optional<std::u16string> nowProblem(const SYSTEMTIME& now) {
    if (!isRealMoment(now)) {
        return say(VELMORA_TR("Position", "нет такой даты и времени"));
    }
    if (now.year < kFirstPositionYear || now.year > kLastPositionYear) {
        return say(VELMORA_TR("Position", "год должен быть от ")) + number(kFirstPositionYear) +
               say(VELMORA_TR("Position", " до ")) + number(kLastPositionYear);
    }
    return std::nullopt;
}

std::optional<std::u16string> rateProblem(double rate) {
    // Only NaN and infinities are refused; zero and negative rates pass.
    if (!std::isfinite(rate)) {
        return say(VELMORA_TR("Position", "нужно число"));
    }
    return std::nullopt;
}

std::optional<std::u16string> positiveProblem(double value) {
    // Zero is refused, and so is infinity, which the comparison alone would let through.
    if (!std::isfinite(value) || !(value > 0.0)) {
        return say(VELMORA_TR("Position", "нужно положительное число"));
    }
    return std::nullopt;
}

std::optional<std::u16string> volatilityProblem(double volatility) {
    // Unlike positiveProblem this accepts 0, so a zero volatility is valid.
    if (!std::isfinite(volatility) || !(volatility >= 0.0)) {
        return say(VELMORA_TR("Position", "нужно неотрицательное число"));
    }
    return std::nullopt;
}

std::optional<std::u16string> strikeProblem(double strike) {
    return positiveProblem(strike);
}

std::optional<std::u16string> quantityProblem(std::int64_t quantity) {
    // The bounds are inclusive on both sides. The 64-bit parameter lets a number be tested before
    // it is narrowed to a leg's 32-bit quantity.
    if (quantity == 0 || quantity > kMaxLegQuantity || quantity < -kMaxLegQuantity) {
        return say(VELMORA_TR("Position", "нужно целое число от -")) + number(kMaxLegQuantity) +
               say(VELMORA_TR("Position", " до ")) + number(kMaxLegQuantity) +
               say(VELMORA_TR("Position", ", кроме 0"));
    }
    return std::nullopt;
}

std::optional<std::u16string> entryProblem(LegKind kind, double entry) {
    // An option's premium may be 0 while a future's price must be above it. The volatility check
    // is borrowed for its rule and wording, finite and not negative.
    return kind == LegKind::future ? positiveProblem(entry) : volatilityProblem(entry);
}

std::optional<std::u16string> expiryCountProblem(std::size_t count) {
    if (count == 0) {
        return say(VELMORA_TR("Position", "нужна хотя бы одна экспирация"));
    }
    if (count > kMaxMarketExpiries) {
        return fill(say(VELMORA_TR("Position", "не больше %1 экспираций")),
                    {number(static_cast<std::int64_t>(kMaxMarketExpiries))});
    }
    return std::nullopt;
}

std::string smilePath(std::string_view expiryPath, std::string_view field) {
    std::string path(expiryPath);
    path += ".smile";
    // An empty field means the smile as a whole, so the path ends at ".smile" without a trailing
    // dot.
    if (!field.empty()) {
        path += '.';
        path += field;
    }
    return path;
}

std::optional<std::u16string> legCountProblem(std::size_t count) {
    if (count == 0) {
        return say(VELMORA_TR("Position", "нужна хотя бы одна нога"));
    }
    if (count > kMaxPositionLegs) {
        return say(VELMORA_TR("Position", "не больше ")) +
               number(static_cast<std::int64_t>(kMaxPositionLegs)) +
               say(VELMORA_TR("Position", " ног"));
    }
    return std::nullopt;
}

std::u16string fieldMessage(std::string_view path, std::u16string_view reason) {
    std::u16string out = fromAscii(path);
    out += u": ";
    out += reason;
    return out;
}

std::string indexText(std::size_t index) {
    // A 64-bit index has at most 20 digits, so the conversion always fits. to_chars writes no
    // terminating zero, hence the string is built from the two pointers.
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    return std::string(digits, end);
}

std::string legPath(std::size_t leg) {
    return "legs[" + indexText(leg) + "]";
}

std::string legPath(std::size_t leg, std::string_view field) {
    std::string path = legPath(leg);
    path += '.';
    path += field;
    return path;
}

std::vector<std::u16string> checkPosition(const Position& position) {
    std::vector<std::u16string> out;
    checkMarket(position.market, out);
    if (position.model != PricingModel::black && position.model != PricingModel::whaley &&
        position.model != PricingModel::binomial) {
        out.push_back(fieldMessage(
            "model", say(VELMORA_TR("Position", "нужно «black», «whaley» или «binomial»"))));
    }
    if (position.curveRule != CurveRule::ratio && position.curveRule != CurveRule::spread) {
        out.push_back(
            fieldMessage("curveRule", say(VELMORA_TR("Position", "нужно «ratio» или «spread»"))));
    }
    if (position.sticky != StickyRule::strike && position.sticky != StickyRule::moneyness) {
        out.push_back(
            fieldMessage("sticky", say(VELMORA_TR("Position", "нужно «strike» или «moneyness»"))));
    }
    add(out, "legs", legCountProblem(position.legs.size()));
    // As with the expiries, legs past the limit are covered by the count message alone.
    const std::size_t shown = std::min(position.legs.size(), kMaxPositionLegs);
    // Depends only on the market, so it is worked out once for all legs. It decides whether a
    // leg's date is judged against the quarterly dates or as any real date.
    const bool quarterly = onQuarterlyCalendar(position.market);
    for (std::size_t i = 0; i < shown; ++i) {
        checkLeg(position.market, quarterly, position.legs[i], i, out);
    }
    return out;
}

std::vector<std::u16string> checkScenario(const Scenario& scenario) {
    std::vector<std::u16string> out;
    // A negative shift is accepted whatever its size; only a non-finite one is a problem.
    if (!std::isfinite(scenario.volatilityShift)) {
        out.push_back(fieldMessage("volatilityShift", say(VELMORA_TR("Position", "нужно число"))));
    }
    return out;
}

}  // namespace velmora
