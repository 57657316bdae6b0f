#include "pricing/black.h"

#include <cmath>
#include <limits>

#include "pricing/normal.h"

namespace velmora {
namespace {

// The constants of one option and ln(F/K). The logarithm is taken before the discount factor's
// exp because it heads the longest chain of a price: log, d1, the tail polynomial, pow.
struct Terms {
    BlackConstants c;
    double logRatio;
};

inline Terms termsOf(double F, double K, double r, double T, double sigma) {
    Terms t{};
    t.c.sT = std::sqrt(T);
    t.c.v = t.c.sT * sigma;
    t.c.halfV = t.c.v * 0.5;
    t.logRatio = std::log(F / K);
    t.c.D = std::exp(-(r * T));
    return t;
}

// The at-the-money limit as sigma*sqrt(T) -> 0: no intrinsic value.
inline bool isAtTheMoneyWithoutTime(const BlackConstants& c, double F, double K) {
    return c.v == 0.0 && F == K;
}

struct Deviates {
    double d1;
    double d2;
};

// d1 = ln(F/K)/v + v/2 and d2 = d1 - v. Where that gives no number they take their limits: at
// v = 0 and F = K both tend to 0; at an infinite v, d2 = ln(F/K)/v - v/2 tends to the infinity
// opposite to d1's.
inline Deviates deviates(const BlackConstants& c, double logRatio, double F, double K) {
    Deviates d{logRatio / c.v + c.halfV, 0.0};
    d.d2 = d.d1 - c.v;
    if (isAtTheMoneyWithoutTime(c, F, K)) [[unlikely]] {
        d = {0.0, 0.0};
    } else if (std::isinf(c.v)) [[unlikely]] {
        d.d2 = -d.d1;
    }
    return d;
}

// N at d1 and d2 and at their negatives, each pair from one tail evaluation.
struct Cdfs {
    CdfPair n1;
    CdfPair n2;
};

inline Cdfs cdfsAt(const Deviates& d) {
    return {cdfPairFromTail(d.d1, tailAtMagnitude(std::fabs(d.d1))),
            cdfPairFromTail(d.d2, tailAtMagnitude(std::fabs(d.d2)))};
}

inline double callPrice(const Cdfs& n, double F, double K, double D) {
    return (n.n1.atX * F - n.n2.atX * K) * D;
}

inline double putPrice(const Cdfs& n, double F, double K, double D) {
    return (n.n2.atMinusX * K - n.n1.atMinusX * F) * D;
}

inline double priceFrom(const BlackConstants& c, double logRatio, double F, double K, int isCall) {
    if (isAtTheMoneyWithoutTime(c, F, K)) {
        return 0.0;
    }
    const Cdfs n = cdfsAt(deviates(c, logRatio, F, K));
    return isCall != 0 ? callPrice(n, F, K, c.D) : putPrice(n, F, K, c.D);
}

}  // namespace

BlackConstants blackConstants(double r, double T, double sigma) {
    BlackConstants c{};
    c.sT = std::sqrt(T);
    c.v = c.sT * sigma;
    c.halfV = c.v * 0.5;
    c.D = std::exp(-(r * T));
    return c;
}

double blackPrice(const BlackConstants& c, double F, double K, int isCall) {
    return priceFrom(c, std::log(F / K), F, K, isCall);
}

double blackPrice(double F, double K, double r, double T, double sigma, int isCall) {
    const Terms t = termsOf(F, K, r, T, sigma);
    return priceFrom(t.c, t.logRatio, F, K, isCall);
}

CallPutPrices blackCallPut(double F, double K, double r, double T, double sigma) {
    const Terms t = termsOf(F, K, r, T, sigma);
    if (isAtTheMoneyWithoutTime(t.c, F, K)) {
        return {0.0, 0.0};
    }
    const Cdfs n = cdfsAt(deviates(t.c, t.logRatio, F, K));
    return {callPrice(n, F, K, t.c.D), putPrice(n, F, K, t.c.D)};
}

bool blackGreeks(double F, double K, double r, double T, double sigma, int isCall, GreekSet& out) {
    if (T <= 0.0) {
        return false;
    }
    const Terms t = termsOf(F, K, r, T, sigma);
    const BlackConstants& c = t.c;
    const Deviates d = deviates(c, t.logRatio, F, K);
    const Cdfs n = cdfsAt(d);
    const double nd1 = normalPdf(d.d1);
    // The price shares N(d1) and N(d2), or N(-d1) and N(-d2), with delta and theta.
    const bool noTimeValue = isAtTheMoneyWithoutTime(c, F, K);
    double delta = 0.0;
    double theta = 0.0;
    double price = 0.0;
    if (isCall != 0) {
        delta = n.n1.atX;
        theta = nd1 * F * sigma / (c.sT * 2) + n.n2.atX * c.D * K * r;
        price = noTimeValue ? 0.0 : callPrice(n, F, K, c.D);
    } else {
        delta = -n.n1.atMinusX;
        theta = nd1 * F * sigma / (c.sT * 2) - n.n2.atMinusX * c.D * K * r;
        price = noTimeValue ? 0.0 : putPrice(n, F, K, c.D);
    }
    double gamma = nd1 / ((c.sT * F) * sigma);
    if (c.v == 0.0) [[unlikely]] {
        // The density vanishes faster than sigma away from the money; at the money gamma grows
        // without bound.
        gamma = F == K ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    }
    double vega = (nd1 * c.sT) * F;
    delta = delta * c.D;
    theta = theta * c.D;
    gamma = gamma * c.D;
    vega = vega * c.D;
    double rho = -(price * T);
    vega = vega * 0.01;
    rho = rho * 0.01;
    theta = theta * 0.003968253968253968;  // 1/252: per trading day

    out.price = price;
    out.delta = delta;
    out.gamma = gamma;
    out.theta = theta;
    out.vega = vega;
    out.rho = rho;
    return true;
}

}  // namespace velmora
