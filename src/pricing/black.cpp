#include "pricing/black.h"

#include <cmath>

#include "pricing/normal.h"

namespace velmora {
namespace {

struct BlackTerms {
    double sT;
    double v;
    double d1;
    double d2;
    double D;
};

BlackTerms blackTerms(double F, double K, double r, double T, double sigma) {
    BlackTerms t{};
    t.sT = std::sqrt(T);
    t.v = t.sT * sigma;
    t.d1 = std::log(F / K) / t.v + t.v * 0.5;
    t.d2 = t.d1 - t.v;
    t.D = std::exp(-(r * T));
    return t;
}

}  // namespace

double blackPrice(double F, double K, double r, double T, double sigma, int isCall) {
    const BlackTerms t = blackTerms(F, K, r, T, sigma);
    if (t.v == 0.0 && F == K) {
        return 0.0;  // the at-the-money limit as sigma*sqrt(T) -> 0: no intrinsic value
    }
    if (isCall != 0) {
        return (normalCdf(t.d1) * F - normalCdf(t.d2) * K) * t.D;
    }
    return (normalCdf(-t.d2) * K - normalCdf(-t.d1) * F) * t.D;
}

bool blackGreeks(double F, double K, double r, double T, double sigma, int isCall, GreekSet& out) {
    if (T <= 0.0) {
        return false;
    }
    const BlackTerms t = blackTerms(F, K, r, T, sigma);
    const double nd1 = normalPdf(t.d1);
    double delta = 0.0;
    double theta = 0.0;
    if (isCall != 0) {
        delta = normalCdf(t.d1);
        theta = nd1 * F * sigma / (t.sT * 2) + normalCdf(t.d2) * t.D * K * r;
    } else {
        delta = -normalCdf(-t.d1);
        theta = nd1 * F * sigma / (t.sT * 2) - normalCdf(-t.d2) * t.D * K * r;
    }
    const double price = blackPrice(F, K, r, T, sigma, isCall);
    double gamma = nd1 / ((t.sT * F) * sigma);
    double vega = (nd1 * t.sT) * F;
    delta = delta * t.D;
    theta = theta * t.D;
    gamma = gamma * t.D;
    vega = vega * t.D;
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
