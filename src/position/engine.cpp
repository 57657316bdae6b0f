#include "position/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text.h"
#include "platform/words.h"
#include "position/binomial_curves.h"
#include "position/dates.h"
#include "position/fair_entry.h"
#include "position/leg_volatility.h"
#include "position/position_check.h"
#include "pricing/day_count.h"

namespace velmora {
namespace {

// The years the legs count from `from` to `expiry`: whole days times kYearsPerDay.
double yearsBetween(Moment from, Moment expiry) {
    return static_cast<double>(daysApart(expiry, from)) * kYearsPerDay;
}

// The value curves of legs' terms under the binomial model, one call for all; none for terms
// where the model needs none.
std::vector<std::shared_ptr<const BinomialCurve>> curvesFor(const std::vector<CurveTerms>& terms) {
    std::vector<CurveTerms> fitting;
    for (const CurveTerms& t : terms) {
        if (binomialCurveFits(t.r, t.T, t.sigma)) {
            fitting.push_back(t);
        }
    }
    const std::vector<std::shared_ptr<const BinomialCurve>> curves = binomialCurves(fitting);
    std::vector<std::shared_ptr<const BinomialCurve>> out(terms.size());
    for (std::size_t i = 0, k = 0; i < terms.size(); ++i) {
        if (binomialCurveFits(terms[i].r, terms[i].T, terms[i].sigma)) {
            out[i] = curves[k++];
        }
    }
    return out;
}

}  // namespace

double intrinsicValue(int isCall, double strike, double F) {
    if (isCall != 0) {
        return F > strike ? F - strike : 0.0;
    }
    return F < strike ? strike - F : 0.0;
}

std::optional<PositionEngine> PositionEngine::make(const Position& position,
                                                   const Scenario& scenario,
                                                   std::vector<std::u16string>& messages) {
    // Both checks run before either can refuse, so the user sees the problems of position and
    // scenario together. On success `messages` is left alone.
    std::vector<std::u16string> found = checkPosition(position);
    const std::vector<std::u16string> scenarioProblems = checkScenario(scenario);
    found.insert(found.end(), scenarioProblems.begin(), scenarioProblems.end());
    if (!found.empty()) {
        messages = std::move(found);
        return std::nullopt;
    }
    PositionEngine engine;
    engine.position_ = position;
    engine.scenario_ = scenario;
    engine.resolve();
    return engine;
}

void PositionEngine::resolve() {
    const Market& m = position_.market;
    // checkPosition has found now real, and the expiries real dates at 00:00 in increasing order.
    now_ = momentOf(m.now).value_or(Moment{});
    const ValuationTerms terms = valuationTerms(position_);
    valuationRate_ = modelRate(terms);
    valuationModel_ = styleModel(terms);
    const std::size_t count = m.expiries.size();
    expiries_.assign(count, Moment{});
    slopes_.assign(count, 0.0);
    offsets_.assign(count, 0.0);
    for (std::size_t e = 0; e < count; ++e) {
        expiries_[e] = momentOf(m.expiries[e].date).value_or(Moment{});
    }
    front_ = m.expiries.size();
    last_ = 0;
    for (const PositionLeg& leg : position_.legs) {
        const std::size_t e = *expiryIndex(m, leg.expiry);
        front_ = std::min(front_, e);
        last_ = std::max(last_, e);
    }
    const double frontF = m.expiries[front_].futuresPrice;
    rangeStart_ = 0.0;
    for (std::size_t e = 0; e < m.expiries.size(); ++e) {
        const double F = m.expiries[e].futuresPrice;
        const bool ratio = position_.curveRule == CurveRule::ratio;
        // F / F is exactly 1 and F - F exactly 0: the front expiry's price is x itself.
        slopes_[e] = ratio ? F / frontF : 1.0;
        offsets_[e] = ratio ? 0.0 : F - frontF;
    }
    legs_.clear();
    premium_ = 0.0;
    hasFutures_ = false;
    const std::vector<std::optional<double>> fairEntries = fairValuesNow();
    for (std::size_t i = 0; i < position_.legs.size(); ++i) {
        const PositionLeg& leg = position_.legs[i];
        ResolvedLeg r;
        r.kind = leg.kind;
        r.isCall = leg.kind == LegKind::call ? 1 : 0;
        r.expiry = *expiryIndex(m, leg.expiry);
        r.strike = leg.kind == LegKind::future ? 0.0 : leg.strike;
        r.quantity = static_cast<double>(leg.quantity);
        const ExpiryMarket& expiry = m.expiries[r.expiry];
        r.volatility = std::max(legVolatility(expiry, leg) + scenario_.volatilityShift, 0.0);
        r.followsPrice = followsPrice(position_, expiry, leg);
        // Without an entry, what the leg is worth today.
        if (leg.entry) {
            r.entry = *leg.entry;
        } else if (leg.kind == LegKind::future) {
            r.entry = expiry.futuresPrice;
        } else {
            r.entry = *fairEntries[i];
        }
        if (leg.kind == LegKind::future) {
            hasFutures_ = true;
        } else {
            premium_ = premium_ + r.quantity * r.entry;
        }
        // Under the spread rule an expiry priced below the front reaches 0 at x = F_front - F_i.
        rangeStart_ = std::max(rangeStart_, -offsets_[r.expiry]);
        legs_.push_back(r);
    }
}

// The model's value now at the unshifted volatility of every option leg without an entry: what
// the leg is worth today, valued as every other value of the position is (a binomial leg on its
// value curve), so that its profit now at the market's price is 0.
std::vector<std::optional<double>> PositionEngine::fairValuesNow() const {
    const Market& m = position_.market;
    std::vector<std::optional<double>> out(position_.legs.size());
    std::vector<CurveTerms> terms(position_.legs.size());
    for (std::size_t i = 0; i < position_.legs.size(); ++i) {
        const PositionLeg& leg = position_.legs[i];
        const std::size_t e = *expiryIndex(m, leg.expiry);
        terms[i] = {valuationRate_, yearsBetween(now_, expiries_[e]),
                    legVolatility(m.expiries[e], leg)};
    }
    std::vector<std::shared_ptr<const BinomialCurve>> curves(terms.size());
    if (valuationModel_ == PricingModel::binomial) {
        std::vector<CurveTerms> wanted;
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const PositionLeg& leg = position_.legs[i];
            wanted.push_back(leg.entry || leg.kind == LegKind::future ? CurveTerms{} : terms[i]);
        }
        curves = curvesFor(wanted);
    }
    for (std::size_t i = 0; i < position_.legs.size(); ++i) {
        const PositionLeg& leg = position_.legs[i];
        if (leg.entry || leg.kind == LegKind::future) {
            continue;
        }
        const double F = m.expiries[*expiryIndex(m, leg.expiry)].futuresPrice;
        const int isCall = leg.kind == LegKind::call ? 1 : 0;
        out[i] = curves[i] ? curves[i]->value(F, leg.strike, isCall)
                           : modelPrice(valuationModel_, F, leg.strike, valuationRate_, terms[i].T,
                                        terms[i].sigma, isCall);
    }
    return out;
}

bool PositionEngine::inRange(double x) const {
    // NaN fails the first comparison and infinity the second, so both are out of range.
    return x >= rangeStart_ && x <= std::numeric_limits<double>::max();
}

const SYSTEMTIME& PositionEngine::frontExpiryDate() const {
    return position_.market.expiries[front_].date;
}

const SYSTEMTIME& PositionEngine::lastExpiryDate() const {
    return position_.market.expiries[last_].date;
}

double PositionEngine::frontPrice() const {
    return position_.market.expiries[front_].futuresPrice;
}

double PositionEngine::frontVolatility() const {
    return position_.market.expiries[front_].volatility;
}

// Under the ratio rule F_i(x) = F_i * (x / F_front): x / F_front is exactly 1 at the front price,
// so that every expiry is at its own market price there; an expiry priced as the front one
// follows x itself.
double PositionEngine::futuresPriceAt(std::size_t expiry, double x) const {
    if (position_.curveRule != CurveRule::ratio) {
        return x + offsets_[expiry];
    }
    const double F = position_.market.expiries[expiry].futuresPrice;
    const double frontF = frontPrice();
    return F == frontF ? x : F * (x / frontF);
}

// The inverse, exact the same way: expiry i's own market price gives the front price.
double PositionEngine::frontPriceFor(std::size_t expiry, double F) const {
    if (position_.curveRule != CurveRule::ratio) {
        return F - offsets_[expiry];
    }
    const double own = position_.market.expiries[expiry].futuresPrice;
    const double frontF = frontPrice();
    return own == frontF ? F : frontF * (F / own);
}

bool PositionEngine::isValuationMoment(Moment d) const {
    return d >= now_ && d <= expiries_[last_];
}

std::optional<std::u16string> PositionEngine::valuationDateProblem(const SYSTEMTIME& d) const {
    const std::optional<Moment> moment = momentOf(d);
    if (!moment || !isValuationMoment(*moment)) {
        return say(VELMORA_TR("Position", "дата оценки должна быть от ")) +
               fromAscii(isoDateTime(now())) + say(VELMORA_TR("Position", " до ")) +
               fromAscii(isoDate(lastExpiryDate()));
    }
    return std::nullopt;
}

std::optional<DateTerms> PositionEngine::termsAt(const SYSTEMTIME& d) const {
    const std::optional<Moment> moment = momentOf(d);
    if (!moment || !isValuationMoment(*moment)) {
        return std::nullopt;
    }
    DateTerms terms;
    terms.date = d;
    terms.legs.reserve(legs_.size());
    for (const ResolvedLeg& leg : legs_) {
        const Moment expiry = expiries_[leg.expiry];
        LegAtDate at;
        at.alive = leg.kind != LegKind::future && *moment < expiry;
        if (at.alive) {
            at.years = yearsBetween(*moment, expiry);
            at.black = blackConstants(valuationRate_, at.years, leg.volatility);
        }
        terms.legs.push_back(at);
    }
    addModelTerms(terms);
    return terms;
}

// What the American models value the alive legs with at the terms' date: Whaley's terms, made
// once for the legs that share them; the binomial model's curves.
void PositionEngine::addModelTerms(DateTerms& terms) const {
    std::vector<CurveTerms> wanted(legs_.size());
    for (std::size_t i = 0; i < legs_.size(); ++i) {
        LegAtDate& at = terms.legs[i];
        if (at.alive && !legs_[i].followsPrice) {
            wanted[i] = {valuationRate_, at.years, legs_[i].volatility};
        }
    }
    if (valuationModel_ == PricingModel::whaley) {
        for (std::size_t i = 0; i < legs_.size(); ++i) {
            if (!terms.legs[i].alive || legs_[i].followsPrice) {
                continue;
            }
            const auto same = std::find(wanted.begin(),
                                        wanted.begin() + static_cast<std::ptrdiff_t>(i), wanted[i]);
            const auto j = static_cast<std::size_t>(same - wanted.begin());
            terms.legs[i].whaley = j < i && terms.legs[j].whaley
                                       ? terms.legs[j].whaley
                                       : whaleyTerms(wanted[i].r, wanted[i].T, wanted[i].sigma);
        }
    } else if (valuationModel_ == PricingModel::binomial) {
        const std::vector<std::shared_ptr<const BinomialCurve>> curves = curvesFor(wanted);
        for (std::size_t i = 0; i < legs_.size(); ++i) {
            if (terms.legs[i].alive && !legs_[i].followsPrice) {
                terms.legs[i].tree = curves[i];
            }
        }
    }
}

double PositionEngine::volatilityAt(std::size_t i, double F) const {
    const ResolvedLeg& leg = legs_[i];
    if (!leg.followsPrice || !(F > 0.0) || !(F <= std::numeric_limits<double>::max())) {
        return leg.volatility;
    }
    const double smile = position_.market.expiries[leg.expiry].smile->volatilityAt(leg.strike, F);
    return std::max(smile + scenario_.volatilityShift, 0.0);
}

double PositionEngine::volatilitySlope(std::size_t i, double F) const {
    const ResolvedLeg& leg = legs_[i];
    if (!leg.followsPrice || !(F > 0.0) || !(F <= std::numeric_limits<double>::max()) ||
        !(volatilityAt(i, F) > 0.0)) {
        return 0.0;
    }
    const Smile& smile = *position_.market.expiries[leg.expiry].smile;
    const VarianceSlopes w = smile.variance(std::log(leg.strike / F));
    const double sigma = std::sqrt(w.w / smile.years());
    // sigma = sqrt(w(k) / T) with k = ln(K / F): dsigma/dk = w' / (2 sigma T), dk/dF = -1 / F.
    return sigma > 0.0 ? -w.w1 / (2.0 * sigma * smile.years() * F) : 0.0;
}

// A leg whose volatility follows the price, at F: Black's from the date's terms with the
// volatility at F (blackConstants' own products, so the bits of modelPrice), the American
// models' own price.
double PositionEngine::followingValue(std::size_t i, const LegAtDate& at, double F) const {
    const ResolvedLeg& leg = legs_[i];
    const double sigma = volatilityAt(i, F);
    if (valuationModel_ == PricingModel::black) {
        BlackConstants c = at.black;
        c.v = c.sT * sigma;
        c.halfV = c.v * 0.5;
        const double value = blackPrice(c, F, leg.strike, leg.isCall);
        return value < 0.0 ? 0.0 : value;
    }
    return modelPrice(valuationModel_, F, leg.strike, valuationRate_, at.years, sigma, leg.isCall);
}

double PositionEngine::optionValue(std::size_t i, const LegAtDate& at, double F) const {
    const ResolvedLeg& leg = legs_[i];
    if (!at.alive) {
        return intrinsicValue(leg.isCall, leg.strike, F);
    }
    if (leg.followsPrice) {
        return followingValue(i, at, F);
    }
    if (valuationModel_ == PricingModel::black) {
        // The same bits as modelPrice for Black, with the terms shared by every price formed once,
        // but never below 0, where the normal's approximation can put a far option by a hair.
        const double value = blackPrice(at.black, F, leg.strike, leg.isCall);
        return value < 0.0 ? 0.0 : value;
    }
    if (at.whaley) {
        return whaleyPrice(*at.whaley, F, leg.strike, leg.isCall);
    }
    if (at.tree) {
        return at.tree->value(F, leg.strike, leg.isCall);
    }
    return modelPrice(valuationModel_, F, leg.strike, valuationRate_, at.years, leg.volatility,
                      leg.isCall);
}

// `terms` must come from this engine's termsAt, because its entries are matched to the legs by
// index. An x out of range gives NaN rather than a number that could be mistaken for a profit.
double PositionEngine::profitPoints(const DateTerms& terms, double x) const {
    if (!inRange(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < legs_.size(); ++i) {
        const ResolvedLeg& leg = legs_[i];
        if (leg.kind != LegKind::future) {
            const double F = futuresPriceAt(leg.expiry, x);
            sum = leg.quantity * optionValue(i, terms.legs[i], F) + sum;
        }
    }
    // Two calls of strike 100 bought at 5 are worth 20 at expiry with F = 110, so the profit is 20
    // - 10 = 10.
    double profit = sum - premium_;
    if (hasFutures_) {
        for (const ResolvedLeg& leg : legs_) {
            if (leg.kind == LegKind::future) {
                // A future gains its price change times its quantity: one sold at 105 adds -1 *
                // (110 - 105) = -5 at 110, which would bring the 10 above to 5.
                profit = profit + leg.quantity * (futuresPriceAt(leg.expiry, x) - leg.entry);
            }
        }
    }
    return profit;
}

}  // namespace velmora
