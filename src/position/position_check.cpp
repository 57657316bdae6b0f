#include "position/position_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "inputs/expiry_calendar.h"
#include "platform/text.h"
#include "platform/words.h"
#include "position/dates.h"

namespace velmora {
namespace {

std::u16string number(std::int64_t value) {
    return formatInteger(value);
}

std::u16string dateText(const SYSTEMTIME& date) {
    return fromAscii(isoDate(date));
}

void add(std::vector<std::u16string>& out, std::string_view path,
         const std::optional<std::u16string>& problem) {
    if (problem) {
        out.push_back(fieldMessage(path, *problem));
    }
}

std::optional<std::u16string> legExpiryProblem(const Market& market, const SYSTEMTIME& expiry) {
    if (!isRealMoment(expiry) || !isQuarterlyExpiryDate(expiry)) {
        return say(VELMORA_TR(
            "Position", "не дата квартальной экспирации (12 марта, июня, сентября или декабря)"));
    }
    if (expiryIndex(market, expiry)) {
        return std::nullopt;
    }
    const SYSTEMTIME midnight{expiry.year, expiry.month, 0, expiry.day, 0, 0, 0, 0};
    if (isRealMoment(market.now) && compareMoments(midnight, market.now) <= 0) {
        return say(VELMORA_TR("Position", "экспирация ")) + dateText(expiry) +
               say(VELMORA_TR("Position", " уже прошла (now: ")) +
               fromAscii(isoDateTime(market.now)) + u")";
    }
    return say(VELMORA_TR("Position", "экспирация ")) + dateText(expiry) +
           say(VELMORA_TR("Position", " не входит в пять ближайших (с ")) +
           dateText(market.expiries.front().date) + say(VELMORA_TR("Position", " по ")) +
           dateText(market.expiries.back().date) + u")";
}

void checkMarket(const Market& market, std::vector<std::u16string>& out) {
    add(out, "now", nowProblem(market.now));
    add(out, "rate", rateProblem(market.rate));
    add(out, "futuresPrice", positiveProblem(market.futuresPrice));
    add(out, "volatility", volatilityProblem(market.volatility));
    add(out, "multiplier", positiveProblem(market.multiplier));
    if (!nowProblem(market.now)) {
        const ExpiryCalendar calendar = makeExpiryCalendar(market.now);
        for (std::size_t i = 0; i < calendar.size(); ++i) {
            if (!sameDate(calendar[i].date, market.expiries[i].date)) {
                out.push_back(fieldMessage(
                    "expiries",
                    say(VELMORA_TR("Position", "не те экспирации, что идут после now"))));
                break;
            }
        }
    }
    for (std::size_t i = 0; i < market.expiries.size(); ++i) {
        const std::string path = "expiries[" + indexText(i) + "]";
        add(out, path + ".futuresPrice", positiveProblem(market.expiries[i].futuresPrice));
        add(out, path + ".volatility", volatilityProblem(market.expiries[i].volatility));
    }
}

void checkLeg(const Market& market, const PositionLeg& leg, std::size_t i,
              std::vector<std::u16string>& out) {
    if (leg.kind != LegKind::call && leg.kind != LegKind::put && leg.kind != LegKind::future) {
        out.push_back(fieldMessage(
            legPath(i, "kind"), say(VELMORA_TR("Position", "нужно «call», «put» или «future»"))));
        return;
    }
    add(out, legPath(i, "expiry"), legExpiryProblem(market, leg.expiry));
    if (leg.kind == LegKind::future) {
        if (leg.strike != 0.0) {
            out.push_back(fieldMessage(legPath(i, "strike"),
                                       say(VELMORA_TR("Position", "у фьючерса нет страйка"))));
        }
    } else {
        add(out, legPath(i, "strike"), strikeProblem(leg.strike));
    }
    add(out, legPath(i, "quantity"), quantityProblem(leg.quantity));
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
    if (!std::isfinite(rate)) {
        return say(VELMORA_TR("Position", "нужно число"));
    }
    return std::nullopt;
}

std::optional<std::u16string> positiveProblem(double value) {
    if (!std::isfinite(value) || !(value > 0.0)) {
        return say(VELMORA_TR("Position", "нужно положительное число"));
    }
    return std::nullopt;
}

std::optional<std::u16string> volatilityProblem(double volatility) {
    if (!std::isfinite(volatility) || !(volatility >= 0.0)) {
        return say(VELMORA_TR("Position", "нужно неотрицательное число"));
    }
    return std::nullopt;
}

std::optional<std::u16string> strikeProblem(double strike) {
    return positiveProblem(strike);
}

std::optional<std::u16string> quantityProblem(std::int64_t quantity) {
    if (quantity == 0 || quantity > kMaxLegQuantity || quantity < -kMaxLegQuantity) {
        return say(VELMORA_TR("Position", "нужно целое число от -")) + number(kMaxLegQuantity) +
               say(VELMORA_TR("Position", " до ")) + number(kMaxLegQuantity) +
               say(VELMORA_TR("Position", ", кроме 0"));
    }
    return std::nullopt;
}

std::optional<std::u16string> entryProblem(LegKind kind, double entry) {
    return kind == LegKind::future ? positiveProblem(entry) : volatilityProblem(entry);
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
    add(out, "legs", legCountProblem(position.legs.size()));
    const std::size_t shown = std::min(position.legs.size(), kMaxPositionLegs);
    for (std::size_t i = 0; i < shown; ++i) {
        checkLeg(position.market, position.legs[i], i, out);
    }
    return out;
}

std::vector<std::u16string> checkScenario(const Scenario& scenario) {
    std::vector<std::u16string> out;
    if (!std::isfinite(scenario.volatilityShift)) {
        out.push_back(fieldMessage("volatilityShift", say(VELMORA_TR("Position", "нужно число"))));
    }
    return out;
}

}  // namespace velmora
