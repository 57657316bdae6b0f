/*
 * Samples a position's profit over a row of front prices at three moments: now, a chosen date and
 * the front expiry. positionState makes the engine and one shared price list, then the now and
 * expiry curves; dateState has to follow it, because it reads that engine and those prices to fill
 * the third curve. PositionCurves keeps the result as its state, and setPosition and setDate run
 * the same steps on it in place. Without an engine the prices and curves stay empty.
 */
#include "gui/position/panels/position_curves.h"

#include <algorithm>

#include "gui/position/shared/position_texts.h"
#include "platform/words.h"
#include "position/dates.h"
#include "position/price_range.h"
#include "position/profit_table.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

double frontStrike(const PositionEngine& engine, const ResolvedLeg& leg) {
    return engine.frontPriceFor(leg.expiry, leg.strike);
}

}  // namespace

ValueRange defaultPriceRange(const PositionEngine& engine) {
    const PriceSpan span = positionPriceRange(engine);
    // The negated test also catches a NaN bound. An empty span at 100 with a front price of 40
    // becomes 100 to 140; the floor of 1 keeps some width when the front price is tiny or zero.
    if (!(span.high > span.low)) {
        return {span.low, span.low + std::max(engine.frontPrice(), 1.0)};
    }
    return {span.low, span.high};
}

std::vector<double> curvePrices(const PositionEngine& engine, const ValueRange& range, int count) {
    std::vector<double> prices;
    prices.reserve(static_cast<std::size_t>(count) + engine.legs().size());
    for (int k = 0; k < count; ++k) {
        prices.push_back(gridPrice({range.low, range.high, count}, k));
    }
    for (const ResolvedLeg& leg : engine.legs()) {
        if (leg.kind == LegKind::future) {
            continue;
        }
        const double strike = frontStrike(engine, leg);
        // Strict bounds skip strikes at or beyond the ends, so the added prices do not widen the
        // range.
        if (strike > range.low && strike < range.high) {
            prices.push_back(strike);
        }
    }
    // unique drops only equal neighbours, so the sort must come first; a strike that falls exactly
    // on a grid price then stays once.
    std::sort(prices.begin(), prices.end());
    prices.erase(std::unique(prices.begin(), prices.end()), prices.end());
    // A price the spread rule leaves outside the range has no profit.
    std::erase_if(prices, [&engine](double x) { return !engine.inRange(x); });
    return prices;
}

std::vector<PayoffPoint> profitPoints(const PositionEngine& engine, const SYSTEMTIME& d,
                                      const std::vector<double>& prices) {
    std::vector<PayoffPoint> points;
    const std::optional<DateTerms> terms = engine.termsAt(d);
    if (!terms) {
        return points;
    }
    const std::vector<double> profits = profitCurve(engine, *terms, prices);
    points.reserve(prices.size());
    for (std::size_t i = 0; i < prices.size(); ++i) {
        points.push_back({prices[i], profits[i]});
    }
    return points;
}

PositionCurves::State PositionCurves::positionState(const Position& position,
                                                    const Scenario& scenario) {
    State s;
    s.engine = PositionEngine::make(position, scenario, s.messages);
    if (s.engine) {
        s.prices = curvePrices(*s.engine, defaultPriceRange(*s.engine), kPriceCount);
        s.now = profitPoints(*s.engine, s.engine->now(), s.prices);
        s.expiry = profitPoints(*s.engine, s.engine->frontExpiryDate(), s.prices);
    }
    return s;
}

void PositionCurves::dateState(State& s, const SYSTEMTIME& date) {
    // The argument may be s.date itself, as when setPosition calls setDate, so it is read once
    // here, before any clamping.
    s.date = date;
    // With no engine there are no bounds to hold the date to; it is kept as given for the next
    // position that does make one.
    if (!s.engine) {
        return;
    }
    if (!isRealMoment(s.date) || compareMoments(s.date, s.engine->now()) < 0) {
        s.date = s.engine->now();
    } else if (compareMoments(s.date, s.engine->lastExpiryDate()) > 0) {
        s.date = s.engine->lastExpiryDate();
    }
    s.atDate = profitPoints(*s.engine, s.date, s.prices);
}

bool PositionCurves::setPosition(const Position& position, const Scenario& scenario,
                                 std::vector<std::u16string>& messages) {
    State s = positionState(position, scenario);
    // The chosen date is carried over before state_ is replaced, so it outlives a position without
    // an engine. That failure still replaces the state, which drops the old curves.
    s.date = state_.date;
    if (!s.engine) {
        messages = std::move(s.messages);
        state_ = std::move(s);
        return false;
    }
    state_ = std::move(s);
    setDate(state_.date);
    return true;
}

void PositionCurves::setDate(const SYSTEMTIME& date) {
    dateState(state_, date);
}

std::vector<double> zeroCrossings(const std::vector<PayoffPoint>& points) {
    std::vector<double> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PayoffPoint& p = points[i];
        // A point on zero reports itself, and the sign test below skips pairs that end on zero, so
        // a touch is not counted from both sides.
        if (p.y == 0.0) {
            if (out.empty() || out.back() != p.x) {
                out.push_back(p.x);
            }
        } else if (i + 1 < points.size()) {
            const PayoffPoint& q = points[i + 1];
            if (q.y != 0.0 && (p.y < 0.0) != (q.y < 0.0)) {
                // Opposite signs keep the divisor from being zero. From (100, -20) to (110, 30)
                // the crossing is 100 + 10 * (-20 / -50) = 104.
                out.push_back(p.x + (q.x - p.x) * (p.y / (p.y - q.y)));
            }
        }
    }
    return out;
}

SYSTEMTIME PositionCurves::expiryDate() const {
    return state_.engine ? state_.engine->frontExpiryDate() : SYSTEMTIME{};
}

std::vector<ChartCurve> PositionCurves::chartCurves() const {
    std::vector<ChartCurve> curves;
    if (!state_.engine) {
        return curves;
    }
    curves.push_back({say(VELMORA_TR("PositionWindow", "Сейчас")), kNowCurveColour, state_.now});
    curves.push_back({say(VELMORA_TR("PositionWindow", "На дату ")) + toU16(dateText(state_.date)),
                      kDateCurveColour, state_.atDate});
    ChartCurve expiry{
        say(VELMORA_TR("PositionWindow", "На истечение ")) + toU16(dateText(expiryDate())),
        kExpiryCurveColour, state_.expiry};
    expiry.style = LineStyle::dashed;
    curves.push_back(std::move(expiry));
    return curves;
}

}  // namespace velmora
