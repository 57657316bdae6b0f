#pragma once

#include <functional>
#include <vector>

namespace velmora {

// The law of the front futures price at a valuation date: lognormal with mean F and total
// volatility v = sigma * sqrt(T), T the years from now to the date as the legs count them; a
// point mass at F when v is 0.
class FuturesLaw {
public:
    FuturesLaw(double F, double v) : F_(F), v_(v) {}

    double mean() const { return F_; }
    double totalVolatility() const { return v_; }
    bool isPoint() const { return v_ == 0.0; }

    // P(X > x): N(d2(x)); 1 below 0, 0 at infinity.
    double above(double x) const;
    // P(a < X <= b).
    double between(double a, double b) const { return above(a) - above(b); }

    // E[f(X) ; X >= lowest] by Gauss-Legendre on the logarithm of the price, over panels that
    // end at every given breakpoint (where f may have a kink) and are at most a quarter of a
    // standard deviation wide, twelve standard deviations either side of the mean of ln X.
    double expectation(const std::function<double(double)>& f, double lowest,
                       const std::vector<double>& breakpoints) const;

private:
    double F_;
    double v_;
};

}  // namespace velmora
