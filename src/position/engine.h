#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_time.h"
#include "position/dates.h"
#include "position/position.h"
#include "pricing/binomial_curve.h"
#include "pricing/black.h"
#include "pricing/whaley.h"

namespace velmora {

// A leg as the engine values it: everything that defaults resolved, the shift applied.
struct ResolvedLeg {
    LegKind kind = LegKind::call;
    int isCall = 0;
    std::size_t expiry = 0;  // index into the market's expiries
    double strike = 0.0;
    double quantity = 0.0;  // signed
    double entry = 0.0;     // per unit
    // Its own, or its strike's on its expiry's smile at the expiry's market price, or the
    // expiry's; plus the shift, never below 0.
    double volatility = 0.0;
    // Under sticky moneyness an option on its expiry's smile without a volatility of its own:
    // its volatility moves with its futures price (PositionEngine::volatilityAt), `volatility`
    // being the one at the market's price. Otherwise each strike keeps `volatility`.
    bool followsPrice = false;
};

// One leg at a valuation date: alive while the date is before its expiry, with the years left
// counted as the legs count them today (whole days times kYearsPerDay), and what values it at
// any futures price under the position's model.
struct LegAtDate {
    bool alive = false;
    double years = 0.0;
    BlackConstants black{};  // at the leg's rate, years and volatility
    // Whaley's model: the terms of the leg's rate, years and volatility, which price it at any
    // futures price without the critical price's iteration, to the bit of whaleyPrice.
    std::optional<WhaleyTerms> whaley;
    // The binomial model: the value curve at the leg's rate, years and volatility, shared by
    // every leg and date that has them (position/binomial_curves.h); none where the model needs
    // none (its value there is as cheap as Black's).
    std::shared_ptr<const BinomialCurve> tree;
};

// What every price at one valuation date shares.
struct DateTerms {
    SYSTEMTIME date{};
    std::vector<LegAtDate> legs;  // one per leg, in leg order
};

// A checked position under a scenario, ready to be valued at any price x of the front expiry
// and any date from now to the last leg's expiry. A value: copies are independent.
class PositionEngine {
public:
    // The engine, or none with every problem of the position and the scenario in `messages`.
    static std::optional<PositionEngine> make(const Position& position, const Scenario& scenario,
                                              std::vector<std::u16string>& messages);

    const Position& position() const { return position_; }
    const Scenario& scenario() const { return scenario_; }
    const std::vector<ResolvedLeg>& legs() const { return legs_; }
    const SYSTEMTIME& now() const { return position_.market.now; }
    double rate() const { return position_.market.rate; }
    double multiplier() const { return position_.market.multiplier; }
    // What an option's value takes (modelRate and styleModel of valuationTerms): the market's
    // rate and the position's model for premiums paid at the trade, 0 and Black's model for
    // margined options, whose value is not discounted and whose early exercise is worth nothing.
    double valuationRate() const { return valuationRate_; }
    PricingModel valuationModel() const { return valuationModel_; }
    OptionStyle style() const { return position_.market.style; }

    // The market's expiries, by date: a leg's `expiry` indexes them.
    std::size_t expiryCount() const { return position_.market.expiries.size(); }
    const ExpiryMarket& expiry(std::size_t e) const { return position_.market.expiries[e]; }

    // The dates of the earliest expiry holding a leg, and of the latest.
    const SYSTEMTIME& frontExpiryDate() const;
    const SYSTEMTIME& lastExpiryDate() const;
    // The front expiry's futures price and volatility in the market.
    double frontPrice() const;
    double frontVolatility() const;

    // F_i(x): expiry i's futures price when the front one is at x; exactly F_i at x = F_front.
    double futuresPriceAt(std::size_t expiry, double x) const;
    // dF_i/dx.
    double priceSlope(std::size_t expiry) const { return slopes_[expiry]; }
    // The front price x at which expiry i's futures price is F: the inverse of futuresPriceAt.
    double frontPriceFor(std::size_t expiry, double F) const;
    // The lowest price analysed: 0, or under the spread rule the price at which the lowest
    // futures price of an expiry holding a leg reaches 0 (its limit from above, as 0 is for x).
    double rangeStart() const { return rangeStart_; }
    bool inRange(double x) const;

    // Sum of quantity * entry over the option legs in leg order: the net premium.
    double premium() const { return premium_; }

    // Why d cannot be a valuation date (it must lie from now to the last leg's expiry).
    std::optional<std::u16string> valuationDateProblem(const SYSTEMTIME& d) const;
    // The terms at d; none when it is not a valuation date. Under the binomial model they hold
    // the alive legs' value curves, made where no curve of the same terms was made before (some
    // 25 ms of the model's time each, split over worker threads).
    std::optional<DateTerms> termsAt(const SYSTEMTIME& d) const;

    // Option leg i's volatility at its futures price F: `volatility` of the resolved leg, or
    // where it follows the price the smile's at ln(K / F) plus the shift, never below 0 (at an F
    // that is not a positive number, the one at the market's price).
    double volatilityAt(std::size_t i, double F) const;
    // d volatilityAt / dF: 0 but where the leg follows the price and the shifted volatility is
    // above 0, there -w'(k) / (2 sigma T F) of the smile's total variance w over its years T.
    double volatilitySlope(std::size_t i, double F) const;

    // One unit of option leg i at futures price F (the leg's own) on the terms' date, never
    // below 0: while alive, Black's price, Whaley's (the same bits as modelPrice) or the
    // binomial model's from the leg's value curve (within its agreement with binomialPrice, see
    // pricing/binomial_curve.h); after its expiry the intrinsic value. A leg whose volatility
    // follows the price is valued at volatilityAt(i, F): Black's from the date's terms with
    // that volatility, the American models' own price (no terms or curve holds a volatility
    // that moves with every price), the same bits as modelPrice at it. The chart, the table, the
    // analysis and the greeks' values all take it from here, so that they agree with each other.
    double optionValue(std::size_t i, const LegAtDate& at, double F) const;

    // The profit in points at x: the options' values in leg order less the net premium, then
    // each future's quantity * (F_i(x) - entry). NaN outside the range.
    double profitPoints(const DateTerms& terms, double x) const;
    // The same in money: times the multiplier.
    double profit(const DateTerms& terms, double x) const {
        return profitPoints(terms, x) * multiplier();
    }

    // Adds to terms made by hand (the legs a day later, for theta) what the position's model
    // values their alive legs with: Whaley's terms, the tree's curves; termsAt adds them itself.
    void addModelTerms(DateTerms& terms) const;

private:
    PositionEngine() = default;
    void resolve();
    std::vector<std::optional<double>> fairValuesNow() const;
    double followingValue(std::size_t i, const LegAtDate& at, double F) const;
    // Whether d lies from now to the last leg's expiry.
    bool isValuationMoment(Moment d) const;

    Position position_;
    Scenario scenario_;
    // Now and the market's expiries as moments, made once: every date is compared with them.
    Moment now_;
    std::vector<Moment> expiries_;
    std::vector<ResolvedLeg> legs_;
    std::size_t front_ = 0;
    std::size_t last_ = 0;
    std::vector<double> slopes_;   // per expiry: dF_i/dx
    std::vector<double> offsets_;  // per expiry, under the spread rule: F_i - F_front
    double valuationRate_ = 0.0;
    PricingModel valuationModel_ = PricingModel::black;
    double rangeStart_ = 0.0;
    double premium_ = 0.0;
    bool hasFutures_ = false;
};

double intrinsicValue(int isCall, double strike, double F);

}  // namespace velmora
