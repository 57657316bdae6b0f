#pragma once

// The standard normal distribution from std::erfc, exact to the last bits, and Black's model
// written over it with the same limits as pricing/black.h. The American models are instantiated
// with it so that their transcription can be held against QuantLib, whose normal is exact too.

#include <cmath>
#include <limits>

#include "pricing/black.h"

namespace velmora::test {

struct ExactNormal {
    static constexpr double boundaryTolerance = 1e-13;
    static double tail(double x) { return 0.5 * std::erfc(x * 0.7071067811865476); }
    static double cdf(double x) { return tail(-x); }
    static double pdf(double x) { return std::exp((x * x) * -0.5) * 0.3989422804014327; }

    struct Deviates {
        double d1;
        double d2;
    };
    static Deviates deviates(double F, double K, double v) {
        if (v == 0.0 && F == K) {
            return {0.0, 0.0};
        }
        const double d1 = std::log(F / K) / v + v * 0.5;
        return {d1, std::isinf(v) ? -d1 : d1 - v};
    }

    static double price(double F, double K, double r, double T, double sigma, int isCall) {
        const double sT = std::sqrt(T);
        const double v = sT * sigma;
        if (v == 0.0 && F == K) {
            return 0.0;
        }
        const Deviates d = deviates(F, K, v);
        const double D = std::exp(-(r * T));
        if (isCall != 0) {
            return (cdf(d.d1) * F - cdf(d.d2) * K) * D;
        }
        return (tail(d.d2) * K - tail(d.d1) * F) * D;
    }

    // Black's greeks as blackGreeks defines them, over this normal.
    static bool greeks(double F, double K, double r, double T, double sigma, int isCall,
                       GreekSet& out) {
        if (T <= 0.0) {
            return false;
        }
        const double sT = std::sqrt(T);
        const double v = sT * sigma;
        const Deviates d = deviates(F, K, v);
        const double D = std::exp(-(r * T));
        const double n1 = pdf(d.d1);
        GreekSet g;
        g.price = price(F, K, r, T, sigma, isCall);
        g.delta = (isCall != 0 ? cdf(d.d1) : -tail(d.d1)) * D;
        g.gamma = v == 0.0 ? (F == K ? std::numeric_limits<double>::quiet_NaN() : 0.0)
                           : n1 / (sT * F * sigma) * D;
        const double carry = isCall != 0 ? cdf(d.d2) * D * K * r : -tail(d.d2) * D * K * r;
        g.theta = (n1 * F * sigma / (sT * 2) + carry) * D * 0.003968253968253968;
        g.vega = n1 * sT * F * D * 0.01;
        g.rho = -(g.price * T) * 0.01;
        out = g;
        return true;
    }
};

}  // namespace velmora::test
