// Velmora's pricing kernels and QuantLib's on the same inputs, timed side by side in one run:
// every repetition times each pair once, in alternating order, and the table shows the medians
// and their ratio. The kernel figures run pinned to one processor; the curve uses every core.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <ql/pricingengines/blackcalculator.hpp>
#include <ql/pricingengines/blackformula.hpp>

#include "bench_setup.h"
#include "pricing/black.h"
#include "pricing/normal.h"
#include "results/fair_value_rows.h"
#include "results/greeks_rows.h"
#include "side_by_side.h"
#include "strategy/combination.h"
#include "strategy/payoff_curve.h"

namespace {

using namespace velmora;

// A store to a volatile cannot be dropped, so writing each batch's sum here keeps the compiler
// from removing the loops that computed it.
volatile double sink = 0.0;

// One option of the 50-strike grid K 11900..16800 at the worked parameters; the inputs are read
// from memory so that nothing is hoisted out of the timed loops.
struct Option {
    double F, K, r, T, sigma;
    int isCall;
};

// Gives 100 options, the call before the put at each strike. libmArgs is applied to them in this
// order, one entry per option, so both lists fit the same per-option divisor.
std::vector<Option> gridOptions() {
    std::vector<Option> options;
    for (int i = 0; i < 50; ++i) {
        for (const int isCall : {1, 0}) {
            options.push_back({14300.0, 11900.0 + 100.0 * i, 0.07, 0.25, 0.3, isCall});
        }
    }
    return options;
}

// Must hold the same numbers as gridOptions: the grid pair prices from these parameters on one
// side and from the options on the other.
CalcParams gridParams() {
    CalcParams p;
    p.price = 14300;
    p.rate = 0.07;
    p.volatility = 0.3;
    p.strikeStep = 100;
    p.strikeCount = 50;
    p.yearsToExpiry = 0.25;
    return p;
}

QuantLib::Option::Type typeOf(int isCall) {
    return isCall != 0 ? QuantLib::Option::Call : QuantLib::Option::Put;
}

// QuantLib's price and five greeks of one option on a futures price.
double quantLibGreeks(const Option& o) {
    // At the grid's inputs this is 0.5 * 0.3 = 0.15, and the discount is exp(-0.0175), about
    // 0.98265. Both are computed inside the timed call, since a price from raw inputs has to pay
    // for them too.
    const double stdDev = std::sqrt(o.T) * o.sigma;
    const double discount = std::exp(-(o.r * o.T));
    const QuantLib::BlackCalculator c(typeOf(o.isCall), o.K, o.F, stdDev, discount);
    // The sum has no meaning as a number; it makes every one of the six results needed.
    return c.value() + c.delta(o.F) + c.gamma(o.F) + c.theta(o.F, o.T) + c.vega(o.T) + c.rho(o.T);
}

double quantLibPrice(const Option& o) {
    const double stdDev = std::sqrt(o.T) * o.sigma;
    const double discount = std::exp(-(o.r * o.T));
    return QuantLib::blackFormula(typeOf(o.isCall), o.K, o.F, stdDev, discount);
}

// The arguments of the library calls one Black price makes: log(F/K), exp(-(rT)), and the two
// pow(s, -16) of N(d1) and N(d2) (s the tail polynomial at |d|).
struct LibmArgs {
    // The second field holds the exponent -(rT), not the interest rate itself.
    double ratio, rate, s1, s2;
};

// Needs F, K, T and sigma above 0, for the logarithm and the division by v. At K = 14300 the
// logarithm is 0 and v is 0.15, so d1 = 0.075 and d2 = -0.075, and both tail arguments are equal.
// The call flag is not read.
LibmArgs libmArgs(const Option& o) {
    const double v = std::sqrt(o.T) * o.sigma;
    const double d1 = std::log(o.F / o.K) / v + v * 0.5;
    return {o.F / o.K, -(o.r * o.T), tailPolynomial(std::fabs(d1)),
            tailPolynomial(std::fabs(d1 - v))};
}

// The timed functions keep references to both vectors, so the caller must keep these alive and
// unchanged as long as the pairs are run.
std::vector<bench::Pair> kernelPairs(const std::vector<Option>& options,
                                     const std::vector<LibmArgs>& args) {
    constexpr int kPasses = 20;  // grid passes per timed batch
    // A batch covers 20 * 100 = 2000 options. Batch times are divided by this figure to give
    // nanoseconds per option.
    const double perOption = static_cast<double>(kPasses) * static_cast<double>(options.size());
    const CalcParams params = gridParams();
    std::vector<bench::Pair> pairs;

    pairs.push_back({"price + 5 greeks (blackGreeks), per option", "ns", perOption,
                     [&options] {
                         double sum = 0.0;
                         GreekSet g;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (const Option& o : options) {
                                 blackGreeks(o.F, o.K, o.r, o.T, o.sigma, o.isCall, g);
                                 sum += g.price + g.delta + g.gamma + g.theta + g.vega + g.rho;
                             }
                         }
                         sink = sum;
                     },
                     [&options] {
                         double sum = 0.0;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (const Option& o : options) {
                                 sum += quantLibGreeks(o);
                             }
                         }
                         sink = sum;
                     },
                     "QuantLib BlackCalculator"});

    // The divisor 20 * 1000 gives microseconds per pass over the whole grid, not per option. The
    // parameters are captured by value because they are local to this function and the pairs
    // outlive it.
    pairs.push_back({"50-strike grid: call, put, both greek sets", "us", kPasses * 1000.0,
                     [params] {
                         double sum = 0.0;
                         GreekSet g;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (int i = 0; i < 50; ++i) {
                                 const double K = 11900.0 + 100.0 * i;
                                 // One call gives both prices, while the greeks take one call per
                                 // side. The price in g is left out of the sums because it is
                                 // already counted here.
                                 const FairValues prices = fairValuesAt(params, K);
                                 sum += prices.call + prices.put;
                                 greeksAt(params, K, true, g);
                                 sum += g.delta + g.gamma + g.theta + g.vega + g.rho;
                                 greeksAt(params, K, false, g);
                                 sum += g.delta + g.gamma + g.theta + g.vega + g.rho;
                             }
                         }
                         sink = sum;
                     },
                     [&options] {
                         double sum = 0.0;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (const Option& o : options) {
                                 sum += quantLibPrice(o) + quantLibGreeks(o);
                             }
                         }
                         sink = sum;
                     },
                     "QuantLib blackFormula + Calc."});

    // Shared by the next two pairs, which time the same price loop against different references.
    // Each pair gets its own copy of the lambda, which still refers to the caller's options.
    const auto prices = [&options] {
        double sum = 0.0;
        for (int pass = 0; pass < kPasses; ++pass) {
            for (const Option& o : options) {
                sum += blackPrice(o.F, o.K, o.r, o.T, o.sigma, o.isCall);
            }
        }
        sink = sum;
    };
    pairs.push_back({"one price (blackPrice), per option", "ns", perOption, prices,
                     [&args] {
                         // Only the library calls are timed, on arguments worked out beforehand,
                         // so the ratio sets a full price against the cost of these four calls
                         // alone.
                         double sum = 0.0;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (const LibmArgs& a : args) {
                                 sum += std::log(a.ratio) + std::exp(a.rate) +
                                        std::pow(a.s1, -16.0) + std::pow(a.s2, -16.0);
                             }
                         }
                         sink = sum;
                     },
                     "its libm calls (log, exp, 2 pow)"});

    pairs.push_back({"one price, per option", "ns", perOption, prices,
                     [&options] {
                         double sum = 0.0;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (const Option& o : options) {
                                 sum += quantLibPrice(o);
                             }
                         }
                         sink = sum;
                     },
                     "QuantLib blackFormula"});
    return pairs;
}

// --- the payoff curve of a bought call condor, 30 days before the expiry, 100000 strikes.

void setUpCondorBeforeExpiry(std::int32_t strikeCount) {
    setUpCondor(strikeCount);
    theCombination.calcDate = benchDate(2006, 5, 13);  // 30 days before the expiry
    buildCurve(theCombination);
}

// The arguments of the log and pow calls that the curve's points make, leg after leg.
std::vector<LibmArgs> curveArgs() {
    // 30 days as a fraction of a 365-day year, about 0.0822. It has to agree with the calculation
    // date set above, 13 May against the expiry on 12 June.
    const double T = 30 * 0.0027397260273972603;
    std::vector<LibmArgs> args;
    // Room for a condor's four legs at every point. Leg numbers start at 1.
    args.reserve(theCombination.curve().size() * 4);
    for (const PayoffPoint& point : theCombination.curve()) {
        for (std::int32_t i = 1; i <= theCombination.legCount(); ++i) {
            // The futures price is the point's own x. Rate, time and volatility are the same for
            // all points, so the discount factor is too, and the reference loop leaves exp out.
            args.push_back(libmArgs({point.x, theCombination.legStrike(i), 0.07, T, 0.3, 1}));
        }
    }
    return args;
}

// The divisor 1e6 turns nanoseconds into milliseconds for the whole curve. The first function
// rebuilds the global combination's curve, so the set-up must have run before; the second walks
// arguments collected earlier and does not touch it.
bench::Pair curvePair(const std::vector<LibmArgs>& args) {
    return {"buildCurve, condor before expiry, 100000 K",
            "ms",
            1e6,
            [] {
                buildCurve(theCombination);
                sink = theCombination.curve().back().y;
            },
            [&args] {
                double sum = 0.0;
                for (const LibmArgs& a : args) {
                    sum += std::log(a.ratio) + std::pow(a.s1, -16.0) + std::pow(a.s2, -16.0);
                }
                sink = sum;
            },
            "log + 2 pow calls, one thread"};
}

}  // namespace

int main() {
    const std::vector<Option> options = gridOptions();
    std::vector<LibmArgs> args;
    for (const Option& o : options) {
        args.push_back(libmArgs(o));
    }

    bench::OneProcessor pinned;
    std::vector<bench::Pair> kernels = kernelPairs(options, args);
    bench::runInterleaved(kernels, 3);  // warm-up, not counted
    // The warm-up's times are dropped here, or they would count in the medians of the run that
    // follows.
    for (bench::Pair& p : kernels) {
        p.velmoraTimes.clear();
        p.referenceTimes.clear();
    }
    bench::runInterleaved(kernels, 301);
    // Has to come before the curve is timed, or buildCurve would be held to one processor.
    pinned.release();

    setUpCondorBeforeExpiry(100000);
    // Reads the curve that the set-up has just built, and must outlive the pair below, which
    // refers to it.
    const std::vector<LibmArgs> pointArgs = curveArgs();
    std::vector<bench::Pair> curve{curvePair(pointArgs)};
    bench::runInterleaved(curve, 21);

    std::printf("medians of interleaved repetitions; ratio = Velmora / reference\n");
    bench::print(kernels, 44, 30);
    bench::print(curve, 44, 30);
    std::printf("curve: %zu points, %d legs\n", theCombination.curve().size(),
                theCombination.legCount());
    return 0;
}
