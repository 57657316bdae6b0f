#pragma once

#include <functional>
#include <vector>

#include "market/smile.h"

namespace velmora {

// The law of the futures price X at the smile's expiry that its options imply: the risk-neutral
// density p(K) = d^2 C / dK^2 of the undiscounted call C(K) = Black(F, K, sigma(K)), which at
// log-moneyness k = ln(K / F) and total variance w(k) (times `varianceScale`) is
//   p(K) = g(k) n(d2) / (K sqrt(w)),   d2 = -k / sqrt(w) - sqrt(w) / 2,
// g Durrleman's function (svi.h). Its mean is F. On a flat smile it is the lognormal law of
// position/futures_law.h with the total volatility sqrt(w), and gives its figures; the members
// are named as there, so that it can stand in for it. `varianceScale` scales the whole smile's
// total variance (1 at the expiry itself).
class SmileLaw {
public:
    SmileLaw(Smile smile, double F, double varianceScale = 1.0);

    double mean() const { return F_; }
    // A flat smile of no volatility: all of the law at F.
    bool isPoint() const { return point_; }

    // P(X > x) = -dC/dK = N(d2) - n(d2) w'(k) / (2 sqrt(w)); 1 at or below 0, 0 at infinity.
    double above(double x) const;
    // P(a < X <= b).
    double between(double a, double b) const { return above(a) - above(b); }
    // p(x); 0 at or below 0.
    double density(double x) const;

    // E[f(X) ; X >= lowest] by five-point Gauss-Legendre on ln X, over panels that end at every
    // breakpoint (where f may have a kink), from twelve total volatilities below the centre
    // -w(0)/2 of ln(X / F) to twelve above, each side reaching out as far as the smile's own
    // total volatility there needs: at most a quarter of the total volatility at the money wide
    // within twelve of them, beyond that a quarter of the smile's own total volatility.
    double expectation(const std::function<double(double)>& f, double lowest,
                       const std::vector<double>& breakpoints) const;

private:
    VarianceSlopes scaled(double k) const;
    // The density of u = ln X: g(k) n(d2) / sqrt(w).
    double logDensity(double u) const;

    Smile smile_;
    double F_;
    double scale_;
    double logF_;
    bool point_;
};

}  // namespace velmora
