#include "pricing/normal.h"

#include <cmath>

namespace velmora {
namespace {

constexpr double kC1 = 0.049867347;
constexpr double kC2 = 0.0211410061;
constexpr double kC3 = 0.0032776263;
constexpr double kC4 = 3.80036e-05;
constexpr double kC5 = 4.88906e-05;
constexpr double kC6 = 5.383e-06;

}  // namespace

double normalTail(double x) {
    const double a = std::fabs(x);
    double p = 0.0;
    if (!(a > 7.0)) {
        // Horner form in exactly this order: each step rounds as written.
        double s = kC6 * a;
        s = s + kC5;
        s = s * a;
        s = s + kC4;
        s = s * a;
        s = s + kC3;
        s = s * a;
        s = s + kC2;
        s = s * a;
        s = s + kC1;
        s = s * a;
        s = s + 1.0;
        p = std::pow(s, -16.0) * 0.5;
    }
    if (x < 0.0) {
        p = 1.0 - p;
    }
    return p;
}

double normalCdf(double x) {
    return 1.0 - normalTail(x);
}

double normalPdf(double x) {
    return std::exp((x * x) * -0.5) / std::sqrt(6.283185307179586);
}

}  // namespace velmora
