#pragma once

#include <cmath>

namespace velmora {

// Upper-tail probability Q(x) = P(Z > x) of a standard normal Z: Abramowitz and Stegun 26.2.19,
// exactly 0 beyond |x| > 7.
double normalTail(double x);

// 1 - normalTail(x).
double normalCdf(double x);

// The standard normal density.
double normalPdf(double x);

// The steps of normalTail, inline for the kernels that take several tails of the same deviates:
// normalTail(x) is tailWithSign(x, tailAtMagnitude(|x|)).

// The coefficients c1 .. c6 of 26.2.19.
inline constexpr double kTailC1 = 0.049867347;
inline constexpr double kTailC2 = 0.0211410061;
inline constexpr double kTailC3 = 0.0032776263;
inline constexpr double kTailC4 = 3.80036e-05;
inline constexpr double kTailC5 = 4.88906e-05;
inline constexpr double kTailC6 = 5.383e-06;

// The polynomial s of 26.2.19 at a = |x| in Horner form, in exactly this order: each step rounds
// as written.
inline double tailPolynomial(double a) {
    double s = kTailC6 * a;
    s = s + kTailC5;
    s = s * a;
    s = s + kTailC4;
    s = s * a;
    s = s + kTailC3;
    s = s * a;
    s = s + kTailC2;
    s = s * a;
    s = s + kTailC1;
    s = s * a;
    s = s + 1.0;
    return s;
}

// Q(a) for a = |x|: exactly 0 beyond 7, else pow(s, -16) * 0.5 of the polynomial.
inline double tailAtMagnitude(double a) {
    if (a > 7.0) {
        return 0.0;
    }
    return std::pow(tailPolynomial(a), -16.0) * 0.5;
}

// Q(x) from p = Q(|x|).
inline double tailWithSign(double x, double p) {
    return x < 0.0 ? 1.0 - p : p;
}

// normalCdf(x) and normalCdf(-x) from p = Q(|x|), one tail for both: the same bits as the two
// calls, which take 1 - p or 1 - (1 - p) of the same p.
struct CdfPair {
    double atX;
    double atMinusX;
};

inline CdfPair cdfPairFromTail(double x, double p) {
    return {1.0 - tailWithSign(x, p), 1.0 - tailWithSign(-x, p)};
}

}  // namespace velmora
