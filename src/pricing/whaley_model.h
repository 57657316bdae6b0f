#pragma once

// Barone-Adesi and Whaley's quadratic approximation of an American option on a futures price
// (cost of carry 0), written once over the normal distribution it is given. The program uses it
// with its own normal (pricing/whaley.h); the tests use it with an exact one as well, so that the
// transcription of the model can be held against an independent library to its last digits.
//
// A normal policy N supplies, as static functions:
//   double tail(double x)                 P(Z > x)
//   double pdf(double x)                  the standard normal density
//   double price(F, K, r, T, sigma, isCall)            Black's price with this normal
//   bool greeks(F, K, r, T, sigma, isCall, GreekSet&)  Black's greeks with this normal (its
//                                                      price, delta, gamma, vega and rho are used)
// and the relative tolerance to which the critical price is worth finding with it:
//   static constexpr double boundaryTolerance
//
// The model, with D = exp(-rT), k = 1 - D, M = 2r/sigma^2, q2 = (1 + sqrt(1 + 4M/k))/2 and
// q1 = 1 - q2: the American call is c(F) + A2 (F/F*)^q2 below its critical futures price F* and
// F - K at or above it, with A2 = (F*/q2)(1 - D N(d1(F*))); the put is p(F) + A1 (F/F**)^q1
// above F** and K - F at or below it, with A1 = -(F**/q1)(1 - D N(-d1(F**))). F* solves
// F* - K = c(F*) + A2. With carry 0 the two boundaries are mirror images, F* F** = K^2, so one
// root serves both: u = ln(F*/K) = -ln(F**/K). Dividing F* - K = c(F*) + A2 by F* gives
//     G(u) = a (k + D Q(d1)) - (k + D Q(d2)) exp(-u) = 0,   a = 1 - 1/q2,
// with d1,2 = u/v +- v/2, v = sigma sqrt(T) and Q the upper tail. G rises strictly with u (its
// slope is D n(d1)/(q2 v) + (k + D Q(d2)) exp(-u) for the exact normal), is <= 0 at u = -ln a and
// >= 0 at u = -ln(a k): the root lies in that bracket for any normal whose tail falls and stays
// in [0, 1]. Halley's method runs inside the bracket and halves it whenever a step would leave
// it.
//
// In the same terms the premiums are (F/q2) W exp(-nu (u - L)) for the call and
// (K/q2) W exp(-nu (u + L)) for the put, with L = ln(F/K), nu = q2 - 1 and W = 1 - D N(d1(u)).
// Their derivatives in sigma, r and T follow from the envelope theorem: the premium is
// Phi(s) = (s - K - c(s)) (F/s)^q2 at its stationary point s = F*, so its derivative in any
// parameter is Phi's at fixed s. Delta and gamma are exact derivatives of the formula.

#include <cmath>
#include <limits>

#include "pricing/black.h"
#include "pricing/bracketed_root.h"

namespace velmora::whaley {

// The iteration stops once a step moves u = ln(F*/K) by at most the normal's boundaryTolerance
// of u. The premium's exponent moves by nu times that error, and nu*u stays of the order of 1 for
// every sigma*sqrt(T) (u shrinks like 1/nu as nu grows), so the price is held to about that
// tolerance, relative, by it: 1e-13 over an exact normal; 1e-10 over the project's, whose own
// error is a thousand times larger. Whatever happens it stops after this many evaluations:
// Halley's steps take 5 on average and 12 at most over 100000 random inputs, and halvings alone
// would close a bracket of 700 to 1e-13 of a root above 1e-3 in about 63.
inline constexpr int kBoundaryIterations = 100;
// Theta is per trading day, as Black's.
inline constexpr double kPerTradingDay = 0.003968253968253968;
// At nu below this the premiums are their limits for an unbounded volatility: nu*ln(nu) and
// everything that depends on it lie far below the last bit of the price.
inline constexpr double kVanishingNu = 1e-300;

// What one rate, time and volatility give every strike and futures price alike.
struct Terms {
    double r = 0.0;
    double T = 0.0;
    double sigma = 0.0;
    double sqrtT = 0.0;
    double v = 0.0;    // sigma*sqrt(T)
    double D = 1.0;    // exp(-(r*T)), as Black discounts
    double k = 0.0;    // 1 - D, without the cancellation: -expm1(-(r*T))
    double kx = 1.0;   // k/(r*T), in (0, 1]: 1 - D per unit of rT
    double rho = 0.0;  // sqrt(M/k) = sqrt(2r/k)/sigma = sqrt(2/(T kx))/sigma
    double nu = 0.0;   // q2 - 1 = -q1
    double q2 = 1.0;
    double slope = 0.0;  // sqrt(1 + 4M/k) = 2 q2 - 1 = d(M/k)/d(q2)
};

enum class Regime {
    european,      // rT so small that 1 - D rounds to 0: nothing left to gain by exercising
    noVolatility,  // sigma*sqrt(T) = 0 (or so small that M/k has no finite root)
    vanishing,     // nu below kVanishingNu: sigma beyond any finite use, or infinite
    regular,
};

inline Regime termsOf(double r, double T, double sigma, Terms& t) {
    t.r = r;
    t.T = T;
    t.sigma = sigma;
    t.sqrtT = std::sqrt(T);
    t.v = t.sqrtT * sigma;
    t.D = std::exp(-(r * T));
    t.k = -std::expm1(-(r * T));
    if (!(t.k > 0.0)) {
        return Regime::european;
    }
    t.kx = t.k / (r * T);
    t.rho = std::sqrt(2.0 / (T * t.kx)) / sigma;
    if (!(t.v > 0.0) || !std::isfinite(t.rho)) {
        return Regime::noVolatility;
    }
    // nu = (sqrt(1 + 4 rho^2) - 1)/2, in the form that neither cancels nor overflows.
    t.slope = std::hypot(1.0, 2.0 * t.rho);
    t.nu = t.rho >= 1.0 ? (t.slope - 1.0) * 0.5 : 2.0 * t.rho * t.rho / (1.0 + t.slope);
    t.q2 = 1.0 + t.nu;
    if (!(t.nu >= kVanishingNu) || !std::isfinite(t.v)) {
        return Regime::vanishing;
    }
    return Regime::regular;
}

// The root of G and what the premiums take from it.
struct Boundary {
    double u = 0.0;   // ln(F*/K) of the call; the put's ln(F**/K) is -u
    double d1 = 0.0;  // u/v + v/2
    double W = 0.0;   // 1 - D N(d1) = k + D Q(d1)
    int iterations = 0;
};

// G and its first two derivatives at u, with n(d2) exp(-u) = n(d1) (the solver's sample; for an
// approximate normal the derivatives are the exact normal's, and the last steps then shrink by
// that approximation's error or less each):
//   G'  = D n(d1)/(q2 v) + (k + D Q(d2)) exp(-u),
//   G'' = -D n(d1) d1/(q2 v^2) - D n(d1)/v - (k + D Q(d2)) exp(-u);
// and W = k + D Q(d1) with its slope -D n(d1)/v, which the premium takes at the root.
struct BoundaryPoint {
    double u = 0.0;
    double W = 0.0;
    double slopeW = 0.0;
};

template <class N>
RootSample boundarySample(const Terms& t, double a, double u, BoundaryPoint& point) {
    const double perV = 1.0 / t.v;
    const double z = u * perV;
    const double d1 = z + t.v * 0.5;
    const double d2 = z - t.v * 0.5;
    const double e = std::exp(-u);
    const double w2 = t.k + t.D * N::tail(d2);
    const double n1 = t.D * N::pdf(d1) * perV;  // D n(d1)/v
    const double held = n1 / t.q2;
    point = {u, t.k + t.D * N::tail(d1), -n1};
    return {a * point.W - w2 * e, held + w2 * e, -(held * d1 * perV) - n1 - w2 * e};
}

template <class N>
Boundary solveBoundary(const Terms& t) {
    const double a = t.nu / t.q2;
    const double lo = std::log1p(1.0 / t.nu);  // -ln a
    const double hi = lo - std::log(t.k);      // -ln(a k)
    // The root lies about sigma*sqrt(T) sqrt(a) beyond the lower end over wide tables of
    // inputs: a start there saves Halley a step or two against one from the lower end.
    const double start = lo + t.v * std::sqrt(a);
    Boundary b;
    BoundaryPoint last;
    b.u = bracketedRoot([&t, a, &last](double u) { return boundarySample<N>(t, a, u, last); }, lo,
                        hi, start, {N::boundaryTolerance, 0.0}, kBoundaryIterations, b.iterations);
    b.d1 = b.u / t.v + t.v * 0.5;
    // W at the root from the last point sampled, a step of at most the tolerance away (or 0):
    // its first-order term leaves an error of the step's square, far below the last bit. Only
    // an iteration cut short ends farther away.
    const double away = b.u - last.u;
    b.W = std::fabs(away) <= 10.0 * N::boundaryTolerance * b.u ? last.W + last.slopeW * away
                                                               : t.k + t.D * N::tail(b.d1);
    return b;
}

// The critical futures price: exercise pays for a call at or above it and for a put at or
// below it. +inf for a call and 0 for a put where it never pays (r <= 0, or an unbounded
// volatility); K where every option in the money is exercised (T <= 0, sigma*sqrt(T) = 0).
// NaN where the inputs have no model (not finite, K <= 0, sigma < 0).
template <class N>
double criticalPrice(double K, double r, double T, double sigma, int isCall) {
    if (!std::isfinite(K) || !(K > 0.0) || !std::isfinite(r * T) || !std::isfinite(T) ||
        !(sigma >= 0.0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double never = isCall != 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (T <= 0.0) {
        return K;
    }
    if (r <= 0.0) {
        return never;
    }
    Terms t;
    switch (termsOf(r, T, sigma, t)) {
        case Regime::european: return never;
        case Regime::noVolatility: return K;
        case Regime::vanishing: return never;
        case Regime::regular: break;
    }
    const Boundary b = solveBoundary<N>(t);
    return isCall != 0 ? K * std::exp(b.u) : K * std::exp(-b.u);
}

inline double intrinsicValue(double F, double K, int isCall) {
    const double x = isCall != 0 ? F - K : K - F;
    return x > 0.0 ? x : (x == x ? 0.0 : x);  // NaN stays NaN
}

// The value and greeks of immediate exercise: delta +-1 in the money, the rest 0.
inline GreekSet payoffGreeks(double F, double K, int isCall) {
    GreekSet g;
    g.price = intrinsicValue(F, K, isCall);
    if (g.price > 0.0) {
        g.delta = isCall != 0 ? 1.0 : -1.0;
    }
    return g;
}

// The inputs the American formulas are defined for, once T > 0 and r > 0 are known: rT finite
// as well, since the discount factor is all that is left of it. A futures price of 0 is one: it
// stays 0, so the call is worth nothing and the put is exercised at once (the caller's case).
inline bool inModel(double F, double K, double r, double T, double sigma) {
    return std::isfinite(F) && F >= 0.0 && std::isfinite(K) && K > 0.0 && std::isfinite(r * T) &&
           std::isfinite(T) && sigma >= 0.0;
}

// Black's value where early exercise cannot pay (r <= 0), held up to the intrinsic value that
// the normal's approximation can put it a hair below; NaN stays NaN.
inline double notBelowIntrinsic(double european, double F, double K, int isCall) {
    const double intrinsic = intrinsicValue(F, K, isCall);
    return european < intrinsic ? intrinsic : european;
}

// The premium over the European price at L = ln(F/K), 0 inside the exercise region (where the
// caller takes the intrinsic value instead); `exercise` tells which side L lies on.
struct Premium {
    double value = 0.0;
    double E = 0.0;    // exp(-nu (u - L)) for the call, exp(-nu (u + L)) for the put
    double gap = 0.0;  // L - u for the call, L + u for the put: ln(F/F*) or ln(F/F**)
    bool exercise = false;
};

inline Premium premiumAt(const Terms& t, const Boundary& b, double F, double K, double L,
                         int isCall) {
    Premium p;
    p.gap = isCall != 0 ? L - b.u : L + b.u;
    p.exercise = isCall != 0 ? p.gap >= 0.0 : p.gap <= 0.0;
    if (!p.exercise) {
        p.E = std::exp(-(t.nu * std::fabs(p.gap)));
        p.value = (isCall != 0 ? F : K) / t.q2 * b.W * p.E;
    }
    return p;
}

// What one rate, time and volatility give every futures price and strike alike: the regime,
// its terms and, in the regular regime, the critical price's root. A price or the greeks from
// it are those of the unprepared functions to the bit (they are the same code); made once for
// many prices, it spares each the boundary's iteration.
struct Prepared {
    double r = 0.0;
    double T = 0.0;
    double sigma = 0.0;
    Regime regime = Regime::european;
    Terms t;
    Boundary b;
};

template <class N>
Prepared prepare(double r, double T, double sigma) {
    Prepared p;
    p.r = r;
    p.T = T;
    p.sigma = sigma;
    // The terms exist where the model is defined for every F and K in it (inModel's part that
    // does not depend on them).
    if (T > 0.0 && r > 0.0 && std::isfinite(r * T) && std::isfinite(T) && sigma >= 0.0) {
        p.regime = termsOf(r, T, sigma, p.t);
        if (p.regime == Regime::regular) {
            p.b = solveBoundary<N>(p.t);
        }
    }
    return p;
}

template <class N>
double price(const Prepared& m, double F, double K, int isCall) {
    const double r = m.r;
    const double T = m.T;
    const double sigma = m.sigma;
    if (T <= 0.0) {
        return intrinsicValue(F, K, isCall);
    }
    if (r <= 0.0) {
        return notBelowIntrinsic(N::price(F, K, r, T, sigma, isCall), F, K, isCall);
    }
    if (!inModel(F, K, r, T, sigma)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (F == 0.0) {
        return intrinsicValue(F, K, isCall);
    }
    const double european = N::price(F, K, r, T, sigma, isCall);
    const double intrinsic = intrinsicValue(F, K, isCall);
    double american = european;
    switch (m.regime) {
        case Regime::european: break;
        case Regime::noVolatility: break;
        case Regime::vanishing: american = european + (isCall != 0 ? F : K) * m.t.k; break;
        case Regime::regular: {
            const Premium p = premiumAt(m.t, m.b, F, K, std::log(F / K), isCall);
            if (!p.exercise) {
                american = european + p.value;
            }
            break;
        }
    }
    return american > intrinsic ? american : intrinsic;
}

template <class N>
double price(double F, double K, double r, double T, double sigma, int isCall) {
    return price<N>(prepare<N>(r, T, sigma), F, K, isCall);
}

// d(price)/dT of Black's model at L = ln(F/K): -r c + D F n(d1) sigma / (2 sqrt(T)). The second
// term is 0 wherever the density is (an unbounded volatility included) and where sigma*sqrt(T)
// is 0 (sigma = 0, or so small that the product underflows).
template <class N>
double blackTimeDerivative(const Terms& t, double F, double L, double european) {
    const double density = t.v > 0.0 ? N::pdf(L / t.v + t.v * 0.5) : 0.0;
    const double decay = density == 0.0 ? 0.0 : t.D * F * density * t.sigma / (2.0 * t.sqrtT);
    return decay - t.r * european;
}

// (1 - exp(-x)(1 + x)) / (x (1 - exp(-x))) for x > 0, by the numerator's series where it would
// cancel; 1/2 in the limit x -> 0. It is (d(M/k)/dr) / ((M/k) T), the rate's share in q2.
inline double rateShare(double x) {
    if (x > 0.5) {
        return (1.0 - std::exp(-x) * (1.0 + x)) / (x * -std::expm1(-x));
    }
    if (x < 1e-100) {
        return 0.5;
    }
    // 1 - exp(-x)(1 + x) = sum over j >= 2 of (-1)^j (j - 1) x^j / j!
    double term = x * x * 0.5;  // x^j / j! at j = 2
    double sum = term;
    for (int j = 3; j <= 30; ++j) {
        term *= -x / j;
        sum += (j - 1) * term;
    }
    return sum / (x * -std::expm1(-x));
}

// The greeks of the American option where sigma*sqrt(T) = 0: the value is the intrinsic value
// (immediate exercise pays once r > 0). Off the money the greeks are the payoff's. At the money
// they are their limits as v = sigma*sqrt(T) -> 0: there u/v tends to the root kappa of
// (kappa - 1/lambda)(k + D Q(kappa)) = D n(kappa), lambda = sqrt(2rT/k), the premium to
// F v W exp(-lambda kappa)/lambda with W = k + D Q(kappa), delta to +-(D/2 + W exp(-lambda kappa))
// and vega to F sqrt(T) (D n(0) + W exp(-lambda kappa)/lambda); gamma has no value.
template <class N>
GreekSet noVolatilityGreeks(const Terms& t, double F, double K, int isCall) {
    GreekSet g = payoffGreeks(F, K, isCall);
    if (F != K) {
        return g;
    }
    const double lambda = std::sqrt(2.0 / t.kx);  // sqrt(2rT/k)
    // (kappa - 1/lambda) k > D n(0) > D n(kappa) beyond the upper end.
    const double lo = 1.0 / lambda;
    const double hi = lo + 0.4 * t.D / t.k;
    int iterations = 0;
    const double kappa = bracketedRoot(
        [&t, lambda](double x) {
            const double w = t.k + t.D * N::tail(x);
            const double density = t.D * N::pdf(x);
            return RootSample{(x - 1.0 / lambda) * w - density, w + density / lambda,
                              -(density * (1.0 + x / lambda))};
        },
        lo, hi, lo, {N::boundaryTolerance, 0.0}, kBoundaryIterations, iterations);
    const double premium = (t.k + t.D * N::tail(kappa)) * std::exp(-(lambda * kappa));
    const double delta = t.D * 0.5 + premium;
    g.delta = isCall != 0 ? delta : -delta;
    g.gamma = std::numeric_limits<double>::quiet_NaN();
    g.vega = F * t.sqrtT * (t.D * N::pdf(0.0) + premium / lambda) * 0.01;
    return g;
}

template <class N>
bool greeks(const Prepared& m, double F, double K, int isCall, GreekSet& out) {
    const double r = m.r;
    const double T = m.T;
    const double sigma = m.sigma;
    if (T <= 0.0) {
        return false;
    }
    if (r <= 0.0) {
        if (!N::greeks(F, K, r, T, sigma, isCall, out)) {
            return false;
        }
        out.price = notBelowIntrinsic(out.price, F, K, isCall);
        return true;
    }
    if (!inModel(F, K, r, T, sigma)) {
        return false;
    }
    if (F == 0.0) {
        out = payoffGreeks(F, K, isCall);
        return true;
    }
    GreekSet european;
    N::greeks(F, K, r, T, sigma, isCall, european);
    const double intrinsic = intrinsicValue(F, K, isCall);
    const Terms& t = m.t;
    const Regime regime = m.regime;
    if (regime == Regime::european) {
        GreekSet g = european;
        g.theta = blackTimeDerivative<N>(t, F, std::log(F / K), european.price) * kPerTradingDay;
        if (g.price < intrinsic) {
            g = payoffGreeks(F, K, isCall);
        }
        out = g;
        return true;
    }
    if (regime == Regime::noVolatility) {
        GreekSet g = noVolatilityGreeks<N>(t, F, K, isCall);
        if (european.price > g.price) {
            g.price = european.price;  // sigma*sqrt(T) tiny but not 0: its few last bits
        }
        out = g;
        return true;
    }
    const double L = std::log(F / K);
    // Black's own greeks, theta being the time derivative of its price.
    GreekSet g = european;
    bool exercised = false;
    double dT = blackTimeDerivative<N>(t, F, L, european.price);
    if (regime == Regime::vanishing) {
        // The premium's limit F k (call) or K k (put) depends on r and T alone.
        const double scale = isCall != 0 ? F : K;
        g.price = european.price + scale * t.k;
        if (isCall != 0) {
            g.delta += t.k;
        }
        dT += t.D * r * scale;
        g.rho += t.D * T * scale * 0.01;
    } else {
        const Boundary& b = m.b;
        const Premium p = premiumAt(t, b, F, K, L, isCall);
        if (p.exercise) {
            exercised = true;
        } else {
            const double e = p.value;
            g.price = european.price + e;
            if (isCall != 0) {
                g.delta += e / F * t.q2;
            } else {
                g.delta -= e / F * t.nu;
            }
            g.gamma += e / F * t.q2 * t.nu / F;
            // Black's derivatives at the boundary per unit of F* (call) or of K (put), the same
            // numbers for both by the symmetry of carry 0, times (F/F*)^q2 F* / F* = F E (call)
            // or (F/F**)^q1 = K E per unit of K (put).
            const double c1 = N::price(1.0, std::exp(-b.u), r, T, sigma, 1);
            const double n1 = N::pdf(b.d1);
            const double carried = (isCall != 0 ? F : K) * p.E;
            // Carried to F by the premium's power of F/F*; each product starts from the
            // factors that are at most 1, so that none overflows before it meets a small one.
            const double nCarried = n1 * carried * t.D;
            const double cCarried = c1 * carried;
            const double atBoundaryVega = nCarried * t.sqrtT;
            const double atBoundaryRho = -(cCarried * T);
            const double atBoundaryTime =
                (nCarried == 0.0 ? 0.0 : nCarried * sigma / (2.0 * t.sqrtT)) - cCarried * r;
            // The change of the premium's power of F/F*: e ln(F/F*) d(nu)/d(parameter), with
            // d(nu)/d(M/k) = 1/slope and M/k = rho^2:
            //   d(M/k)/d(sigma) = -2 rho^2/sigma,
            //   d(M/k)/dr = rho^2 T rateShare(rT),
            //   d(M/k)/dT = -rho^2 r D/k = -rho^2 D/(T kx).
            // The products run from the smallest factor up, so that none overflows where rho is
            // huge and e tiny (sigma*sqrt(T) near 0).
            const double change = (isCall != 0 ? e * p.gap : -(e * p.gap)) * (t.rho / t.slope);
            const double eSigma = -atBoundaryVega - change * (2.0 * t.rho) / sigma;
            const double eRate = -atBoundaryRho + change * t.rho * T * rateShare(r * T);
            const double eTime = -atBoundaryTime - change * t.rho * t.D / (T * t.kx);
            g.vega += eSigma * 0.01;
            g.rho += eRate * 0.01;
            dT += eTime;
        }
    }
    // In the exercise region the intrinsic value, unless rounding has put the European value
    // above it; elsewhere the formula, unless only rounding brings it below the intrinsic value.
    if (exercised ? !(european.price > intrinsic) : g.price < intrinsic) {
        g = payoffGreeks(F, K, isCall);
        dT = 0.0;
    }
    g.theta = dT * kPerTradingDay;
    out = g;
    return true;
}

template <class N>
bool greeks(double F, double K, double r, double T, double sigma, int isCall, GreekSet& out) {
    return greeks<N>(prepare<N>(r, T, sigma), F, K, isCall, out);
}

}  // namespace velmora::whaley
