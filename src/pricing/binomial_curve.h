#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace velmora {

// The binomial model's value at every futures price for one rate, years to expiry and
// volatility: what a chart, a table row or an analysis asks of one option at many prices, where
// the model itself takes some 0.2 ms a price.
//
// A futures option's value is K v(F/K): with carry 0 the model's put per unit of strike depends
// on L = ln(F/K) alone, and the call is the put mirrored, C(F, K) = P(K, F). So one curve of the
// put per unit of strike over L serves every strike, calls and puts. It holds each of the
// model's two trees (binomialTreePrice at kFineTreeSteps and kCoarseTreeSteps) on its own: the
// intrinsic value up to the last sample the tree exercises, a natural cubic spline through the
// tree's values beyond; the value at L is then what binomialPrice makes of the two, their
// extrapolation held at the intrinsic value. The samples: every eighth of the total volatility
// v = sigma sqrt(T) from 1.5 v below Whaley's critical price (lower where the trees hold an
// option there) to 8 v + v^2/2 above the strike, and every half lattice step of the fine tree
// around the trees' exercise boundaries, where their values turn from the intrinsic value within
// a step: some 110 prices, 25 ms of the model's time, split over threads by the caller. Beyond
// the last sample the put is worth its Black value (the trees' own is that to far below 1e-12 of
// the strike); below the first, its intrinsic value.
//
// Against the model at the same prices, over 60000 prices of 300 random curves (r 1e-3 to 0.2,
// T 1 day to 3 years, sigma 0.05 to 1.2, futures prices within 8 total volatilities of the
// strike): within 7.2e-6 of the strike up to a year at rates up to 0.1, 8.2e-5 at the worst
// (long, volatile, at high rates), where the trees' values are a chain of kinks a lattice step
// apart that no sample spacing follows: the curve runs through them as a smooth line, and
// against a near-exact American value it errs about as much as the model itself
// (binomial_curve_test.cpp, american_vs_quantlib_test.cpp).
//
// Each sample also holds the delta and gamma of each tree's lattice (binomialTreeSlopes, from
// the rollback the value takes), and each tree a spline of each through the same knots: the
// curve's delta and gamma are those, put together as the model puts its trees' greeks together
// (the trees' own where a value is held at the intrinsic value, the payoff's where their
// lattices are exercised through their first steps, Black's beyond the samples). The slopes of
// the values' own splines would not do: the trees' values are a chain of kinks a lattice step
// apart, which the samples at half a step around the exercise boundary follow, and a spline's
// second derivative through them errs by 4 times the model's own gamma error there (a third of
// the gamma at the worst). A lattice whose root is exercised still holds nodes after its first
// steps, so its slopes turn from the payoff's some two of its steps below the boundary: the
// samples around the boundary reach 2.5 steps of the coarse tree below it, which leaves the
// values as they are (the trees exercise there) and costs some 11 samples more. Against the
// model's delta and gamma the curve's agree within 3.7e-4 and 2.8e-3 F sigma sqrt(T) (99 %
// within 7.9e-5 and 9.2e-4) over 947 positions' legs, and against a near-exact American value
// they are as near as the model's (position/greeks_test.cpp, american_vs_quantlib_test.cpp).
class BinomialCurve {
public:
    // The value of one option at futures price F >= 0 and strike K > 0.
    double value(double F, double K, int isCall) const;

    // One option's value (value()'s bits) with its delta and gamma in F.
    struct Slopes {
        double value = 0.0;
        double delta = 0.0;
        double gamma = 0.0;
    };
    Slopes slopes(double F, double K, int isCall) const;

    // How many prices the model was sampled at.
    std::size_t samples() const { return samples_; }

    // The put of strike 1 at a futures price e^L: its value, delta and gamma.
    struct Jet {
        double value = 0.0;
        double delta = 0.0;
        double gamma = 0.0;
    };

private:
    friend class BinomialCurveBuilder;

    // A natural cubic spline's values at the knots and its second derivatives there.
    struct Spline {
        std::vector<double> y;
        std::vector<double> second;
    };

    // One tree: the intrinsic value up to `exercisedTo`, then the spline through its knots; its
    // lattice's delta and gamma (of the put of strike 1) the payoff's up to `slopesFrom`, then
    // their splines. A lattice whose root is exercised may hold nodes after its first steps that
    // are not, so its slopes start from the last sample where they are still the payoff's.
    struct Tree {
        double exercisedTo = 0.0;
        std::vector<double> x;  // knots, ascending ln(F/K)
        Spline value;           // the tree's put per unit of strike
        double slopesFrom = 0.0;
        std::vector<double> slopesX;
        Spline delta;
        Spline gamma;
        double at(double L) const;
        // The value (or the intrinsic value, left to the caller, up to exercisedTo) and the
        // slopes at L.
        Jet jetAt(double L, const Jet& intrinsic) const;
    };

    template <bool kSlopes>
    Jet put(double L) const;
    template <bool kSlopes>
    Slopes evaluate(double F, double K, int isCall) const;

    double r_ = 0.0;
    double T_ = 0.0;
    double sigma_ = 0.0;
    double first_ = 0.0;  // the lowest and highest sample
    double last_ = 0.0;
    bool exercisedBelow_ = false;  // both trees exercise the lowest sample
    Tree fine_;
    Tree coarse_;
    std::vector<double> knots_;  // every sample's ln(F/K), ascending
    std::size_t samples_ = 0;
};

// Makes a curve in rounds, each a set of the model's prices that may be computed on any threads:
// the even samples, then those below them where the trees still hold the option at the lowest,
// then those around the boundaries (each round's prices depend on the last's values).
class BinomialCurveBuilder {
public:
    // The terms must fit (binomialCurveFits).
    BinomialCurveBuilder(double r, double T, double sigma);
    // A curve beside `base` at terms a hair from its own: sampled at base's prices, in one round,
    // so that the two differ by the trees' own differences at every knot and their splines by
    // the spline of those differences (what a vega or rho from two such curves needs: curves
    // sampled apart would differ by their interpolations too, up to some 1e-5 of the strike,
    // as much as a step of 1e-4 of sigma moves an option's value; and by whole samples where a
    // boundary's round moves by one).
    BinomialCurveBuilder(const BinomialCurve& base, double r, double T, double sigma);

    bool ready() const { return stage_ == Stage::ready; }
    // The round's prices, as ln(F/K).
    const std::vector<double>& wanted() const { return wanted_; }
    // The two trees at the round's price i; distinct i may run at once on different threads.
    void sample(std::size_t i);
    // Once every price of the round is sampled: the next round's prices, or ready.
    void advance();
    // Once ready.
    BinomialCurve curve() const;

    // The two trees' put per unit of strike at one log-moneyness, with their lattices' delta and
    // gamma.
    struct Sample {
        double L = 0.0;
        BinomialCurve::Jet fine;
        BinomialCurve::Jet coarse;
    };

private:
    enum class Stage { even, below, boundaries, beside, ready };
    void want(const std::vector<double>& points);
    std::vector<double> aroundBoundaries() const;
    BinomialCurve::Tree treeOf(BinomialCurve::Jet Sample::*tree) const;

    double r_;
    double T_;
    double sigma_;
    double v_ = 0.0;     // sigma sqrt(T)
    double top_ = 0.0;   // the highest even sample
    double step_ = 0.0;  // between even samples
    double low_ = 0.0;   // the lowest even sample
    Stage stage_ = Stage::even;
    std::vector<double> wanted_;
    std::vector<Sample> round_;
    std::vector<Sample> samples_;  // every round's so far, ascending
};

// Calls sample(i) once for every i below count, in any order and on any threads, and returns
// when all are done.
using SampleRunner =
    std::function<void(std::size_t count, const std::function<void(std::size_t)>& sample)>;

// Whether a curve describes the model at these terms: r > 0 (else the model is Black's held at
// the intrinsic value, as cheap as Black's), T > 0, and 1e-8 <= sigma sqrt(T) <= 20 (outside,
// the trees have no room for a curve: the model's own limits are as cheap).
bool binomialCurveFits(double r, double T, double sigma);

// The curve at these terms, which binomialCurveFits: the builder's rounds, each through `run`.
BinomialCurve binomialCurve(double r, double T, double sigma, const SampleRunner& run);

}  // namespace velmora
