#pragma once

// The normal approximation and the Black model written out plainly, step by step in the order
// the model defines them, with no shared terms and no shortcuts. The engine's faster paths must
// give the same bits as these functions; tests compare against them, never the other way round.

#include <cmath>
#include <limits>

#include "pricing/black.h"

namespace velmora::test::plain {

// Q(x) = P(Z > x) by Abramowitz and Stegun 26.2.19 with the cut-off at |x| > 7.
inline double normalTail(double x) {
    const double c1 = 0.049867347;
    const double c2 = 0.0211410061;
    const double c3 = 0.0032776263;
    const double c4 = 3.80036e-05;
    const double c5 = 4.88906e-05;
    const double c6 = 5.383e-06;
    const double a = std::fabs(x);
    double p;
    if (a > 7.0) {
        p = 0.0;
    } else {
        double s = c6 * a;
        s = s + c5;
        s = s * a;
        s = s + c4;
        s = s * a;
        s = s + c3;
        s = s * a;
        s = s + c2;
        s = s * a;
        s = s + c1;
        s = s * a;
        s = s + 1.0;
        p = std::pow(s, -16.0) * 0.5;
    }
    if (x < 0.0) {
        p = 1.0 - p;
    }
    return p;
}

inline double normalCdf(double x) {
    return 1.0 - normalTail(x);
}

inline double normalPdf(double x) {
    return std::exp((x * x) * -0.5) / std::sqrt(6.283185307179586);
}

// d1 and d2, with their limits where the formula gives no number: at sigma*sqrt(T) = 0 and
// F = K both tend to 0 (d1 = v/2, d2 = -v/2); at an infinite sigma*sqrt(T), d2 = ln(F/K)/v - v/2
// tends to the opposite infinity of d1.
struct Deviates {
    double d1;
    double d2;
};

inline Deviates deviates(double F, double K, double v) {
    Deviates d;
    d.d1 = std::log(F / K) / v + v * 0.5;
    d.d2 = d.d1 - v;
    if (v == 0.0 && F == K) {
        d.d1 = 0.0;
        d.d2 = 0.0;
    }
    if (std::isinf(v)) {
        d.d2 = -d.d1;
    }
    return d;
}

inline double blackPrice(double F, double K, double r, double T, double sigma, int isCall) {
    const double sT = std::sqrt(T);
    const double v = sT * sigma;
    const Deviates d = deviates(F, K, v);
    const double D = std::exp(-(r * T));
    if (v == 0.0 && F == K) {
        return 0.0;  // no intrinsic value at the money
    }
    if (isCall != 0) {
        return (normalCdf(d.d1) * F - normalCdf(d.d2) * K) * D;
    }
    return (normalCdf(-d.d2) * K - normalCdf(-d.d1) * F) * D;
}

inline bool blackGreeks(double F, double K, double r, double T, double sigma, int isCall,
                        GreekSet& out) {
    if (T <= 0.0) {
        return false;
    }
    const double sT = std::sqrt(T);
    const double v = sT * sigma;
    const Deviates d = deviates(F, K, v);
    const double D = std::exp(-(r * T));
    double delta;
    double theta;
    if (isCall != 0) {
        delta = normalCdf(d.d1);
        theta = normalPdf(d.d1) * F * sigma / (sT * 2) + normalCdf(d.d2) * D * K * r;
    } else {
        delta = -normalCdf(-d.d1);
        theta = normalPdf(d.d1) * F * sigma / (sT * 2) - normalCdf(-d.d2) * D * K * r;
    }
    const double price = blackPrice(F, K, r, T, sigma, isCall);
    double gamma = normalPdf(d.d1) / ((sT * F) * sigma);
    if (v == 0.0) {
        // Away from the money the density vanishes faster than sigma: gamma tends to 0. At the
        // money it grows without bound: no value.
        gamma = F == K ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    }
    double vega = (normalPdf(d.d1) * sT) * F;
    delta = delta * D;
    theta = theta * D;
    gamma = gamma * D;
    vega = vega * D;
    double rho = -(price * T);
    vega = vega * 0.01;
    rho = rho * 0.01;
    theta = theta * 0.003968253968253968;
    out = GreekSet{price, delta, gamma, theta, vega, rho};
    return true;
}

}  // namespace velmora::test::plain
