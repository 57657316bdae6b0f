#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "market/smile_law.h"
#include "position/futures_law.h"

namespace velmora {

// The law of the front futures price X at a valuation date, as the position's figures take it:
// either the lognormal law of FuturesLaw (a front expiry without a smile) or the risk-neutral
// density of the front expiry's smile (SmileLaw). Both answer the same questions, so that the
// analysis, the command line's report and the window's probability cone ask them alike.
class PriceLaw {
public:
    explicit PriceLaw(FuturesLaw law) : law_(law) {}
    explicit PriceLaw(SmileLaw law) : law_(std::move(law)) {}

    // Whether the law is the smile's density rather than the lognormal one.
    bool fromSmile() const { return std::holds_alternative<SmileLaw>(law_); }
    // The lognormal law, where it is that one.
    const FuturesLaw* lognormal() const { return std::get_if<FuturesLaw>(&law_); }

    double mean() const;
    // All of the law at the mean.
    bool isPoint() const;

    // P(X > x): 1 at and below 0, 0 at infinity.
    double above(double x) const;
    // P(a < X <= b).
    double between(double a, double b) const { return above(a) - above(b); }
    // E[f(X) ; X >= lowest], the integration's panels ending at every breakpoint (where f may
    // have a kink).
    double expectation(const std::function<double(double)>& f, double lowest,
                       const std::vector<double>& breakpoints) const;

    // The price x at which P(X <= x) = p, for 0 < p < 1: `above` inverted on ln x to 1e-12 of the
    // price (within the rounding of the tail, which is 0 or 1 beyond seven standard deviations
    // of its normal); the mean for a point law; 0 for p <= 0, infinity for p >= 1, NaN for NaN.
    double quantile(double p) const;

private:
    std::variant<FuturesLaw, SmileLaw> law_;
};

}  // namespace velmora
