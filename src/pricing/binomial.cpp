#include "pricing/binomial.h"

#include <cmath>
#include <limits>
#include <vector>

#include "pricing/black.h"

namespace velmora {
namespace {

constexpr double kPerTradingDay = 0.003968253968253968;

// One option's lattice. The rollback runs on values per unit of a numeraire, so that no node
// price can overflow into the result: a put's values per unit of strike, a call's per unit of the
// node's futures price. The call then rolls back under the futures price's own measure, with the
// probabilities pu*up and pd*down (which carry 0 makes sum to 1), and its exercise value per unit
// of the node price is 1 - K/S. Both read "the larger of the held value and 1 - x" over a node
// ratio x: S/K for a put, K/S for a call. With carry 0 the put on (F, K) is the call on (K, F)
// node for node: the lattice of one is the mirror image of the other's.
struct Lattice {
    std::int32_t steps = 0;
    double up = 0.0;
    double down = 0.0;
    double low = 0.0;       // the lower child's weight in the value rolled back
    double high = 0.0;      // the upper child's weight
    double discount = 0.0;  // exp(-r T/steps)
};

// Peizer and Pratt's inversion (method 2) of the normal at z for an odd n, which puts the strike
// on the lattice's middle node at expiry. The complement is formed without the cancellation of
// 1 - p, which decides the down factor far from the money.
struct Probability {
    double p;
    double complement;
};

Probability peizerPratt(double z, std::int32_t n) {
    const double m = static_cast<double>(n);
    const double a = z / (m + 1.0 / 3.0 + 0.1 / (m + 1.0));
    const double t = a * a * (m + 1.0 / 6.0);
    const double root = std::sqrt(-std::expm1(-t));  // sqrt(1 - exp(-t))
    const double big = 0.5 + 0.5 * root;
    const double small = 0.5 * std::exp(-t) / (1.0 + root);  // 0.5 - 0.5 root
    return z > 0.0 ? Probability{big, small} : Probability{small, big};
}

// Why a lattice could not be built.
enum class Room {
    lattice,       // built
    noVolatility,  // sigma*sqrt(T) = 0
    farOut,        // the strike so many lattice widths from F (for this sigma*sqrt(T)) that a
                   // move's probability rounds to 0: the option is its intrinsic or its European
                   // value to far below the last bit
    unbounded,     // sigma*sqrt(T) so large (beyond about 2 sqrt(745 n)) that both moves' outer
                   // probabilities round to 0, or infinite: the value is the limit of an
                   // unbounded volatility
};

Room buildLattice(double F, double K, double r, double T, double sigma, std::int32_t steps,
                  int isCall, Lattice& lattice) {
    const double v = std::sqrt(T) * sigma;
    if (!(v > 0.0)) {
        return Room::noVolatility;
    }
    if (!std::isfinite(v)) {
        return Room::unbounded;
    }
    const double d2 = std::log(F / K) / v - v * 0.5;
    const Probability pu = peizerPratt(d2, steps);
    const Probability pdash = peizerPratt(d2 + v, steps);  // pu * up
    if (pu.p == 0.0 && pdash.complement == 0.0) {
        return Room::unbounded;
    }
    if (!(pu.p > 0.0 && pu.complement > 0.0 && pdash.p > 0.0 && pdash.complement > 0.0)) {
        return Room::farOut;
    }
    lattice.steps = steps;
    lattice.up = pdash.p / pu.p;
    lattice.down = pdash.complement / pu.complement;
    lattice.low = isCall != 0 ? pdash.complement : pu.complement;
    lattice.high = isCall != 0 ? pdash.p : pu.p;
    lattice.discount = std::exp(-(r * (T / static_cast<double>(steps))));
    if (!(std::isfinite(lattice.up) && lattice.down > 0.0)) {
        return Room::farOut;
    }
    // Moves narrower than the rounding of 1: sigma*sqrt(T) is 0 as far as the lattice can tell.
    return lattice.up > lattice.down ? Room::lattice : Room::noVolatility;
}

// The option's values at steps 2 and 1, lowest node first, and the futures prices there.
struct EarlyNodes {
    double value2[3] = {};
    double price2[3] = {};
    double value1[2] = {};
    double price1[2] = {};
};

// Node ratios of step i: x_j = exp(a + j s). They are formed by products from the first node
// whose ratio is within exp(+-700), so that none that matters passes through an underflow; the
// nodes before it lie so far out that their exercise value is exactly 1 (a put: x ~ 0) or
// hopeless (a call: x ~ inf).
constexpr double kRatioLimit = 700.0;

void fillRatios(std::vector<double>& ratio, std::size_t count, double a, double s, bool rising) {
    // rising: a put, x grows with j from near 0; otherwise a call, x falls with j from near inf.
    const double toStart = rising ? (-kRatioLimit - a) / s : (a - kRatioLimit) / -s;
    double first = std::ceil(toStart);
    first = first > 0.0 ? first : 0.0;
    const double last = static_cast<double>(count);
    const std::size_t start = static_cast<std::size_t>(first < last ? first : last);
    const double outside = rising ? 0.0 : std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < start; ++j) {
        ratio[j] = outside;
    }
    if (start == count) {
        return;
    }
    const double factor = std::exp(s);
    double x = std::exp(a + static_cast<double>(start) * s);
    for (std::size_t j = start; j < count; ++j) {
        ratio[j] = x;
        x *= factor;
    }
}

// The root value of the option on the lattice; `american`: the exercise value is taken wherever
// it is larger, at every step but the root, where the caller weighs the value held against the
// intrinsic value itself (exactly K - F or F - K, not one formed from the node ratio).
double rollBack(const Lattice& l, double F, double K, int isCall, bool american,
                EarlyNodes* early) {
    const std::int32_t n = l.steps;
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    std::vector<double> value(size);
    std::vector<double> ratio(size);
    const bool rising = isCall == 0;
    const double lnDown = std::log(l.down);
    const double lnUp = std::log(l.up);
    // ln x at node (i, j): base + i lnDown + j (lnUp - lnDown) for a put, the negative of
    // ln(S/K) for a call.
    const double sign = rising ? 1.0 : -1.0;
    const double base = std::log(F / K) * sign;
    const double s = (lnUp - lnDown) * sign;
    const auto levelStart = [&](std::int32_t i) {
        return base + static_cast<double>(i) * lnDown * sign;
    };
    fillRatios(ratio, size, levelStart(n), s, rising);
    for (std::size_t j = 0; j < size; ++j) {
        const double exercise = 1.0 - ratio[j];
        value[j] = exercise > 0.0 ? exercise : 0.0;
    }
    for (std::int32_t i = n - 1; i >= 0; --i) {
        const std::size_t count = static_cast<std::size_t>(i) + 1;
        if (american && i > 0) {
            fillRatios(ratio, count, levelStart(i), s, rising);
            for (std::size_t j = 0; j < count; ++j) {
                const double held = (l.low * value[j] + l.high * value[j + 1]) * l.discount;
                const double exercise = 1.0 - ratio[j];
                value[j] = held > exercise ? held : exercise;
            }
        } else {
            for (std::size_t j = 0; j < count; ++j) {
                value[j] = (l.low * value[j] + l.high * value[j + 1]) * l.discount;
            }
        }
        if (early != nullptr && (i == 1 || i == 2)) {
            for (std::size_t j = 0; j < count; ++j) {
                const double S = F *
                                 std::pow(l.down, static_cast<double>(i) - static_cast<double>(j)) *
                                 std::pow(l.up, static_cast<double>(j));
                const double v = value[j] * (isCall != 0 ? S : K);
                (i == 2 ? early->value2[j] : early->value1[j]) = v;
                (i == 2 ? early->price2[j] : early->price1[j]) = S;
            }
        }
    }
    return value[0] * (isCall != 0 ? F : K);
}

// A futures price of 0 is in the model: it stays 0, so the call is worth nothing and the put is
// exercised at once (the callers' case; the lattice needs F > 0).
bool inModel(double F, double K, double r, double T, double sigma) {
    return std::isfinite(F) && F >= 0.0 && std::isfinite(K) && K > 0.0 && std::isfinite(r) &&
           std::isfinite(T) && sigma >= 0.0;
}

double intrinsicValue(double F, double K, int isCall) {
    const double x = isCall != 0 ? F - K : K - F;
    return x > 0.0 ? x : 0.0;
}

// Black's value where early exercise cannot pay (r <= 0), held up to the intrinsic value that
// the normal's approximation can put it a hair below; NaN stays NaN.
double notBelowIntrinsic(double european, double F, double K, int isCall) {
    const double intrinsic = intrinsicValue(F, K, isCall);
    return european < intrinsic ? intrinsic : european;
}

GreekSet payoffGreeks(double F, double K, int isCall) {
    GreekSet g;
    g.price = intrinsicValue(F, K, isCall);
    if (g.price > 0.0) {
        g.delta = isCall != 0 ? 1.0 : -1.0;
    }
    return g;
}

// Black's greeks with theta as the price's derivative in T: -r c + D F n(d1) sigma/(2 sqrt(T)),
// the second term being raw vega * sigma / (2T).
GreekSet europeanGreeks(double F, double K, double r, double T, double sigma, int isCall) {
    GreekSet g;
    blackGreeks(F, K, r, T, sigma, isCall, g);
    if (std::isnan(g.gamma) && F != K) {
        g.gamma = 0.0;  // 0/0 in Black's formula where sigma*sqrt(T) is subnormal: the limit
    }
    const double decay = g.vega == 0.0 ? 0.0 : g.vega * 100.0 * sigma / (2.0 * T);
    g.theta = (decay - r * g.price) * kPerTradingDay;
    return g;
}

// The American value where the lattice has no room for the option (see Room), with its greeks
// where `greeks` is given.
double outsideLattice(Room room, double F, double K, double r, double T, double sigma, int isCall,
                      std::int32_t steps, GreekSet* greeks);

// The tree's value for r of any sign (the finite differences of rho cross r = 0).
double treeValue(double F, double K, double r, double T, double sigma, int isCall,
                 std::int32_t steps, bool american, EarlyNodes* early) {
    Lattice lattice;
    const Room room = buildLattice(F, K, r, T, sigma, steps, isCall, lattice);
    if (room != Room::lattice) {
        return american ? outsideLattice(room, F, K, r, T, sigma, isCall, steps, nullptr)
                        : blackPrice(F, K, r, T, sigma, isCall);
    }
    const double value = rollBack(lattice, F, K, isCall, american, early);
    // At the root the exercise value is the intrinsic value exactly.
    const double intrinsic = american ? intrinsicValue(F, K, isCall) : 0.0;
    return value > intrinsic ? value : intrinsic;
}

// The tree at the money as sigma*sqrt(T) -> 0: node prices 1 + a v (2j - i) to first order in
// v, a = sqrt(n + 1/6)/(n + 1/3 + 0.1/(n + 1)) from Peizer and Pratt's inversion near 0, and both
// moves' probabilities 1/2. Values divided by K v then solve the same rollback on the payoff
// a max(i - 2j, 0) (a put; a call is its mirror image): the value is K v psi, delta
// -(psi11 - psi10)/(2a) for the put and the opposite for the call, vega K sqrt(T) psi.
GreekSet noVolatilityLimit(double F, double r, double T, int isCall, std::int32_t n) {
    const double m = static_cast<double>(n);
    const double a = std::sqrt(m + 1.0 / 6.0) / (m + 1.0 / 3.0 + 0.1 / (m + 1.0));
    const double discount = std::exp(-(r * (T / m)));
    std::vector<double> value(static_cast<std::size_t>(n) + 1);
    const auto payoff = [a](std::int32_t i, std::size_t j) {
        const double x = a * (static_cast<double>(i) - 2.0 * static_cast<double>(j));
        return x > 0.0 ? x : 0.0;
    };
    for (std::size_t j = 0; j < value.size(); ++j) {
        value[j] = payoff(n, j);
    }
    double at1[2] = {};
    for (std::int32_t i = n - 1; i >= 0; --i) {
        const std::size_t count = static_cast<std::size_t>(i) + 1;
        for (std::size_t j = 0; j < count; ++j) {
            const double held = (0.5 * value[j] + 0.5 * value[j + 1]) * discount;
            const double exercise = payoff(i, j);
            value[j] = held > exercise ? held : exercise;
        }
        if (i == 1) {
            at1[0] = value[0];
            at1[1] = value[1];
        }
    }
    GreekSet g;  // the price is the intrinsic value, 0 at the money
    const double delta = (at1[0] - at1[1]) / (2.0 * a);
    g.delta = isCall != 0 ? delta : -delta;
    g.gamma = std::numeric_limits<double>::quiet_NaN();
    g.vega = F * std::sqrt(T) * value[0] * 0.01;
    return g;
}

double outsideLattice(Room room, double F, double K, double r, double T, double sigma, int isCall,
                      std::int32_t steps, GreekSet* greeks) {
    const double intrinsic = intrinsicValue(F, K, isCall);
    if (room == Room::noVolatility) {
        // Immediate exercise (r > 0): the intrinsic value; at the money the limits.
        if (greeks != nullptr) {
            *greeks =
                F == K ? noVolatilityLimit(F, r, T, isCall, steps) : payoffGreeks(F, K, isCall);
        }
        return intrinsic;
    }
    GreekSet g = europeanGreeks(F, K, r, T, sigma, isCall);
    if (room == Room::unbounded) {
        // The American value tends to F (call) or K (put): the European value plus F or K
        // times 1 - D, which the European option loses to discounting.
        const double scale = isCall != 0 ? F : K;
        const double k = -std::expm1(-(r * T));
        g.price = g.price + scale * k;
        if (isCall != 0) {
            g.delta += k;
        }
        g.theta += scale * r * (1.0 - k) * kPerTradingDay;
        g.rho += scale * T * (1.0 - k) * 0.01;
    }
    if (g.price < intrinsic) {
        g = payoffGreeks(F, K, isCall);
    }
    if (greeks != nullptr) {
        *greeks = g;
    }
    return g.price;
}

// Central differences of the tree's price: relative steps in sigma and T, an absolute one in r.
constexpr double kSigmaStep = 1e-4;
constexpr double kRateStep = 1e-4;
constexpr double kTimeStep = 1e-4;

}  // namespace

std::int32_t binomialTreeSteps(std::int32_t steps) {
    if (steps < 3) {
        return 3;
    }
    if (steps >= kMaxTreeSteps) {
        return kMaxTreeSteps;
    }
    return steps % 2 == 1 ? steps : steps + 1;
}

double binomialTreePrice(double F, double K, double r, double T, double sigma, int isCall,
                         std::int32_t steps) {
    if (T <= 0.0) {
        return std::isnan(F) || std::isnan(K) ? std::numeric_limits<double>::quiet_NaN()
                                              : intrinsicValue(F, K, isCall);
    }
    if (r <= 0.0) {
        return notBelowIntrinsic(blackPrice(F, K, r, T, sigma, isCall), F, K, isCall);
    }
    if (!inModel(F, K, r, T, sigma)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (F == 0.0) {
        return intrinsicValue(F, K, isCall);
    }
    return treeValue(F, K, r, T, sigma, isCall, binomialTreeSteps(steps), true, nullptr);
}

namespace {

// The tree's price with the delta and gamma of its lattice, as Hull and QuantLib's engine take
// them: delta from the two nodes after the first step, gamma from the three after the second.
// False where the lattice has no room for the option: `out` then holds every greek of the limit.
bool latticeGreeks(double F, double K, double r, double T, double sigma, int isCall, std::int32_t n,
                   GreekSet& out) {
    Lattice lattice;
    const Room room = buildLattice(F, K, r, T, sigma, n, isCall, lattice);
    if (room != Room::lattice) {
        outsideLattice(room, F, K, r, T, sigma, isCall, n, &out);
        return false;
    }
    EarlyNodes e;
    GreekSet g;
    g.price = rollBack(lattice, F, K, isCall, true, &e);
    const double intrinsic = intrinsicValue(F, K, isCall);
    g.price = g.price > intrinsic ? g.price : intrinsic;
    g.delta = (e.value1[1] - e.value1[0]) / (e.price1[1] - e.price1[0]);
    const double upper = (e.value2[2] - e.value2[1]) / (e.price2[2] - e.price2[1]);
    const double lower = (e.value2[1] - e.value2[0]) / (e.price2[1] - e.price2[0]);
    g.gamma = (upper - lower) / ((e.price2[2] - e.price2[0]) * 0.5);
    out = g;
    return true;
}

// binomialTreeGreeks, with the central differences in sigma, r and T when `differences`.
bool treeGreeks(double F, double K, double r, double T, double sigma, int isCall, GreekSet& out,
                std::int32_t steps, bool differences) {
    if (T <= 0.0) {
        return false;
    }
    if (r <= 0.0) {
        if (!blackGreeks(F, K, r, T, sigma, isCall, out)) {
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
    const std::int32_t n = binomialTreeSteps(steps);
    GreekSet g;
    if (!latticeGreeks(F, K, r, T, sigma, isCall, n, g) || !differences) {
        out = g;
        return true;
    }
    const auto at = [&](double rate, double years, double volatility) {
        return treeValue(F, K, rate, years, volatility, isCall, n, true, nullptr);
    };
    const double hSigma = sigma * kSigmaStep;
    const double hTime = T * kTimeStep;
    g.vega = (at(r, T, sigma + hSigma) - at(r, T, sigma - hSigma)) / (2.0 * hSigma) * 0.01;
    g.rho = (at(r + kRateStep, T, sigma) - at(r - kRateStep, T, sigma)) / (2.0 * kRateStep) * 0.01;
    g.theta = (at(r, T + hTime, sigma) - at(r, T - hTime, sigma)) / (2.0 * hTime) * kPerTradingDay;
    out = g;
    return true;
}

}  // namespace

bool binomialTreeGreeks(double F, double K, double r, double T, double sigma, int isCall,
                        GreekSet& out, std::int32_t steps) {
    return treeGreeks(F, K, r, T, sigma, isCall, out, steps, true);
}

bool binomialTreeSlopes(double F, double K, double r, double T, double sigma, int isCall,
                        GreekSet& out, std::int32_t steps) {
    return treeGreeks(F, K, r, T, sigma, isCall, out, steps, false);
}

double binomialEuropeanPrice(double F, double K, double r, double T, double sigma, int isCall,
                             std::int32_t steps) {
    if (T <= 0.0) {
        return std::isnan(F) || std::isnan(K) ? std::numeric_limits<double>::quiet_NaN()
                                              : intrinsicValue(F, K, isCall);
    }
    if (!inModel(F, K, r, T, sigma)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (F == 0.0) {
        return blackPrice(F, K, r, T, sigma, isCall);
    }
    return treeValue(F, K, r, T, sigma, isCall, binomialTreeSteps(steps), false, nullptr);
}

double binomialExtrapolation(double fine, double coarse) {
    // fine + (fine - coarse) n/(N - n): the same bits as fine where both trees agree, the
    // intrinsic value above all where both exercise at once.
    constexpr double share = static_cast<double>(kCoarseTreeSteps) /
                             static_cast<double>(kFineTreeSteps - kCoarseTreeSteps);
    return fine + (fine - coarse) * share;
}

double binomialPrice(double F, double K, double r, double T, double sigma, int isCall) {
    const double fine = binomialTreePrice(F, K, r, T, sigma, isCall, kFineTreeSteps);
    if (T <= 0.0 || r <= 0.0 || !(fine == fine)) {
        return fine;  // no tree: the intrinsic or Black's value, or no model
    }
    const double coarse = binomialTreePrice(F, K, r, T, sigma, isCall, kCoarseTreeSteps);
    return notBelowIntrinsic(binomialExtrapolation(fine, coarse), F, K, isCall);
}

bool binomialGreeks(double F, double K, double r, double T, double sigma, int isCall,
                    GreekSet& out) {
    GreekSet fine;
    if (!binomialTreeGreeks(F, K, r, T, sigma, isCall, fine, kFineTreeSteps)) {
        return false;
    }
    if (r <= 0.0) {
        out = fine;  // Black's
        return true;
    }
    GreekSet coarse;
    binomialTreeGreeks(F, K, r, T, sigma, isCall, coarse, kCoarseTreeSteps);
    GreekSet g;
    g.price = binomialExtrapolation(fine.price, coarse.price);
    g.delta = binomialExtrapolation(fine.delta, coarse.delta);
    g.gamma = binomialExtrapolation(fine.gamma, coarse.gamma);
    g.vega = binomialExtrapolation(fine.vega, coarse.vega);
    g.rho = binomialExtrapolation(fine.rho, coarse.rho);
    g.theta = binomialExtrapolation(fine.theta, coarse.theta);
    // Where the extrapolation falls below the intrinsic value the option is exercised.
    out = g.price < intrinsicValue(F, K, isCall) ? payoffGreeks(F, K, isCall) : g;
    return true;
}

}  // namespace velmora
