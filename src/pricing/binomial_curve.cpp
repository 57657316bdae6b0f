#include "pricing/binomial_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pricing/binomial.h"
#include "pricing/black.h"
#include "pricing/whaley.h"

namespace velmora {
namespace {

constexpr double kSamplesPerVolatility = 8.0;
constexpr double kBelowBoundary = 1.5;   // total volatilities below Whaley's critical price
constexpr double kZoneDeviations = 8.0;  // total volatilities above the strike, and v^2/2
constexpr double kSamplesPerStep = 2.0;  // around the boundaries, per lattice step of the fine tree
constexpr double kStepsAboveBoundary = 4.0;
// Below the exercised samples, in steps of the coarse tree's lattice: a lattice whose root is
// exercised there still holds nodes after its first two steps, so its delta and gamma turn from
// the payoff's over some two of its steps.
constexpr double kCoarseStepsBelowBoundary = 2.5;
constexpr double kLeastTotalVolatility = 1e-8;
constexpr double kMostTotalVolatility = 20.0;

// The put's intrinsic value per unit of strike at F = e^L, formed as the trees form it.
double intrinsicPut(double F) {
    const double x = 1.0 - F;
    return x > 0.0 ? x : 0.0;
}

using Sample = BinomialCurveBuilder::Sample;

bool exercised(const Sample& s, const BinomialCurve::Jet& tree) {
    const double intrinsic = intrinsicPut(std::exp(s.L));
    return intrinsic > 0.0 && tree.value == intrinsic;
}

std::vector<double> evenPoints(double from, double to, double step) {
    std::vector<double> points;
    const double count = std::ceil((to - from) / step);
    for (double k = 0.0; k <= count; k += 1.0) {
        points.push_back(from + step * k);
    }
    return points;
}

// The index of the last sample that the tree (fine or coarse) exercises; none: -1.
std::ptrdiff_t lastExercised(const std::vector<Sample>& samples, BinomialCurve::Jet Sample::*tree) {
    std::ptrdiff_t last = -1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (exercised(samples[i], samples[i].*tree)) {
            last = static_cast<std::ptrdiff_t>(i);
        }
    }
    return last;
}

// Whether an exercised sample's lattice has the payoff's delta and gamma, but for rounding: none
// of its nodes after the first steps is held.
bool payoffSlopes(const BinomialCurve::Jet& tree) {
    constexpr double kRounding = 1e-9;
    return std::fabs(tree.delta + 1.0) <= kRounding && std::fabs(tree.gamma) <= kRounding;
}

// The second derivatives of the natural cubic spline through (x, y), by the tridiagonal
// system's elimination.
std::vector<double> naturalSpline(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = x.size();
    std::vector<double> second(n, 0.0);
    if (n < 3) {
        return second;
    }
    std::vector<double> upper(n, 0.0);
    std::vector<double> rhs(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double h0 = x[i] - x[i - 1];
        const double h1 = x[i + 1] - x[i];
        const double slopes = (y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0;
        const double lower = h0 / 6.0;
        const double diagonal = (h0 + h1) / 3.0 - lower * upper[i - 1];
        upper[i] = (h1 / 6.0) / diagonal;
        rhs[i] = (slopes - lower * rhs[i - 1]) / diagonal;
    }
    for (std::size_t i = n - 2; i >= 1; --i) {
        second[i] = rhs[i] - upper[i] * second[i + 1];
    }
    return second;
}

}  // namespace

namespace {

using Jet = BinomialCurve::Jet;

// The knot interval that L falls in, the first or last one beyond the knots.
std::size_t intervalOf(const std::vector<double>& x, double L) {
    const auto above = std::upper_bound(x.begin(), x.end(), L);
    return std::clamp<std::size_t>(static_cast<std::size_t>(above - x.begin()), 1, x.size() - 1) -
           1;
}

// A spline on the knots x at L in the knots' interval i.
template <class Spline>
double splineAt(const std::vector<double>& x, const Spline& s, std::size_t i, double L) {
    const double h = x[i + 1] - x[i];
    const double a = (x[i + 1] - L) / h;
    const double b = (L - x[i]) / h;
    return a * s.y[i] + b * s.y[i + 1] +
           ((a * a * a - a) * s.second[i] + (b * b * b - b) * s.second[i + 1]) * (h * h / 6.0);
}

// The put's intrinsic value per unit of strike at F = e^L, with its delta and gamma.
Jet intrinsicJet(double F) {
    const double value = intrinsicPut(F);
    return {value, value > 0.0 ? -1.0 : 0.0, 0.0};
}

// The larger of a value and the intrinsic value, with the delta and gamma of the one taken.
Jet heldAtIntrinsic(const Jet& v, const Jet& intrinsic) {
    return v.value > intrinsic.value ? v : intrinsic;
}

// A tree's value held at the intrinsic value, as its root holds it, with its lattice's delta
// and gamma kept, as the model keeps them.
Jet treeHeld(Jet v, const Jet& intrinsic) {
    v.value = v.value > intrinsic.value ? v.value : intrinsic.value;
    return v;
}

// The extrapolation held at the intrinsic value: the payoff's slopes where it falls below it,
// the trees' own where it meets it, as the model's greeks.
Jet extrapolationHeld(const Jet& v, const Jet& intrinsic) {
    if (v.value > intrinsic.value) {
        return v;
    }
    Jet held = v.value == intrinsic.value ? v : intrinsic;
    held.value = intrinsic.value;
    return held;
}

// The two trees put together as the model puts them, quantity by quantity.
Jet extrapolated(const Jet& fine, const Jet& coarse) {
    return {binomialExtrapolation(fine.value, coarse.value),
            binomialExtrapolation(fine.delta, coarse.delta),
            binomialExtrapolation(fine.gamma, coarse.gamma)};
}

}  // namespace

double BinomialCurve::Tree::at(double L) const {
    if (x.size() < 2) {
        return value.y.empty() ? 0.0 : value.y.front();
    }
    return splineAt(x, value, intervalOf(x, L), L);
}

BinomialCurve::Jet BinomialCurve::Tree::jetAt(double L, const Jet& intrinsic) const {
    Jet out = L <= exercisedTo ? intrinsic : Jet{at(L), 0.0, 0.0};
    if (L < slopesFrom || slopesX.size() < 2) {
        out.delta = intrinsic.delta;
        out.gamma = intrinsic.gamma;
        return out;
    }
    const std::size_t i = intervalOf(slopesX, L);
    out.delta = splineAt(slopesX, delta, i, L);
    out.gamma = splineAt(slopesX, gamma, i, L);
    return out;
}

// The put per unit of strike at L, in the model's way: each tree's value held at the intrinsic
// value, their extrapolation held at it again. Outside the samples: Black's value below them
// where the trees hold it, the intrinsic value where they exercise it, Black's value above.
// With kSlopes its delta and gamma go with it: those of the branch the value takes.
template <bool kSlopes>
BinomialCurve::Jet BinomialCurve::put(double L) const {
    const double F = std::exp(L);
    const Jet intrinsic = intrinsicJet(F);
    if (L > last_ || (L < first_ && !exercisedBelow_)) {
        Jet black{blackPrice(F, 1.0, r_, T_, sigma_, 0), 0.0, 0.0};
        if constexpr (kSlopes) {
            GreekSet g;
            blackGreeks(F, 1.0, r_, T_, sigma_, 0, g);
            black.delta = g.delta;
            black.gamma = g.gamma;
        }
        return heldAtIntrinsic(black, intrinsic);
    }
    const auto tree = [&](const Tree& t) {
        if constexpr (kSlopes) {
            return treeHeld(t.jetAt(L, intrinsic), intrinsic);
        }
        if (L <= t.exercisedTo) {
            return intrinsic;
        }
        return treeHeld(Jet{t.at(L), 0.0, 0.0}, intrinsic);
    };
    return extrapolationHeld(extrapolated(tree(fine_), tree(coarse_)), intrinsic);
}

// With carry 0 the call on (F, K) is the put on (K, F), F times the put of strike 1 at
// u = K/F: its delta is p(u) - u p'(u) and its gamma u^2 p''(u) / F. The put is K times the put
// of strike 1 at F/K: its delta p'(F/K), its gamma p''(F/K) / K. The value is held at the
// intrinsic value; the slopes are the put's, which are the payoff's where the trees exercise.
template <bool kSlopes>
BinomialCurve::Slopes BinomialCurve::evaluate(double F, double K, int isCall) const {
    const double strike = isCall != 0 ? F : K;
    const double futures = isCall != 0 ? K : F;
    const double intrinsic = std::max(strike - futures, 0.0);
    if (F == 0.0) {
        return {isCall != 0 ? 0.0 : K, isCall != 0 ? 0.0 : -1.0, 0.0};  // the price stays 0
    }
    const double L = std::log(futures / strike);
    const Jet p = put<kSlopes>(L);
    // The intrinsic value exactly where the trees exercise, as the model gives it.
    const double value = p.value == intrinsicPut(std::exp(L)) ? intrinsic : strike * p.value;
    const double held = value > intrinsic ? value : intrinsic;
    if (isCall == 0) {
        return {held, p.delta, p.gamma / K};
    }
    const double u = K / F;
    return {held, p.value - u * p.delta, u * u * p.gamma / F};
}

double BinomialCurve::value(double F, double K, int isCall) const {
    return evaluate<false>(F, K, isCall).value;
}

BinomialCurve::Slopes BinomialCurve::slopes(double F, double K, int isCall) const {
    return evaluate<true>(F, K, isCall);
}

bool binomialCurveFits(double r, double T, double sigma) {
    const double v = std::sqrt(T) * sigma;
    return r > 0.0 && T > 0.0 && std::isfinite(r * T) && v >= kLeastTotalVolatility &&
           v <= kMostTotalVolatility;
}

BinomialCurveBuilder::BinomialCurveBuilder(double r, double T, double sigma)
    : r_(r), T_(T), sigma_(sigma) {
    v_ = std::sqrt(T) * sigma;
    top_ = kZoneDeviations * v_ + v_ * v_ * 0.5;
    step_ = v_ / kSamplesPerVolatility;
    const double critical = whaleyCriticalPrice(1.0, r, T, sigma, 0);
    const double boundary = critical > 0.0 && critical < 1.0 ? std::log(critical) : -top_;
    low_ = std::max(-top_, boundary - kBelowBoundary * v_);
    want(evenPoints(low_, top_, step_));
}

void BinomialCurveBuilder::want(const std::vector<double>& points) {
    wanted_ = points;
    round_.assign(points.size(), Sample{});
}

BinomialCurveBuilder::BinomialCurveBuilder(const BinomialCurve& base, double r, double T,
                                           double sigma)
    : r_(r), T_(T), sigma_(sigma), stage_(Stage::beside) {
    want(base.knots_);
}

void BinomialCurveBuilder::sample(std::size_t i) {
    const double L = wanted_[i];
    const double F = std::exp(L);
    const auto tree = [&](std::int32_t steps) {
        GreekSet g;
        binomialTreeSlopes(F, 1.0, r_, T_, sigma_, 0, g, steps);
        return Jet{g.price, g.delta, g.gamma};
    };
    round_[i] = {L, tree(kFineTreeSteps), tree(kCoarseTreeSteps)};
}

// The rounds: the even samples; those below them where the trees still hold the option at the
// lowest; those around the boundaries.
void BinomialCurveBuilder::advance() {
    samples_.insert(samples_.end(), round_.begin(), round_.end());
    std::sort(samples_.begin(), samples_.end(),
              [](const Sample& a, const Sample& b) { return a.L < b.L; });
    samples_.erase(std::unique(samples_.begin(), samples_.end(),
                               [](const Sample& a, const Sample& b) { return a.L == b.L; }),
                   samples_.end());
    const Stage done = stage_;
    wanted_.clear();
    round_.clear();
    if (done == Stage::beside) {
        stage_ = Stage::ready;
        return;
    }
    if (done == Stage::even) {
        stage_ = Stage::below;
        const Sample& lowest = samples_.front();
        if (low_ > -top_ && !(exercised(lowest, lowest.fine) && exercised(lowest, lowest.coarse))) {
            std::vector<double> below = evenPoints(-top_, low_ - step_, step_);
            std::erase_if(below, [this](double L) { return !(L < low_); });
            want(below);
        }
        if (!wanted_.empty()) {
            return;
        }
    }
    if (stage_ == Stage::below) {
        stage_ = Stage::boundaries;
        want(aroundBoundaries());
        if (!wanted_.empty()) {
            return;
        }
    }
    stage_ = Stage::ready;
}

// Every half step of the fine tree's lattice from the first tree's last exercised sample to a
// few steps past the other tree's first held one, and on the same steps down to where the
// lattices' slopes are the payoff's (those only where they lie above the lowest sample and
// clear of the even samples, whose values they leave as they are: the trees exercise there).
std::vector<double> BinomialCurveBuilder::aroundBoundaries() const {
    const std::ptrdiff_t fine = lastExercised(samples_, &Sample::fine);
    const std::ptrdiff_t coarse = lastExercised(samples_, &Sample::coarse);
    const std::ptrdiff_t from = std::min(fine, coarse);
    const std::ptrdiff_t held = std::max(fine, coarse) + 1;
    if (from < 0 || held >= static_cast<std::ptrdiff_t>(samples_.size())) {
        return {};
    }
    const double latticeStep = v_ / std::sqrt(static_cast<double>(kFineTreeSteps));
    const double denseStep = latticeStep / kSamplesPerStep;
    const double begin = samples_[static_cast<std::size_t>(from)].L + denseStep * 0.5;
    const double end =
        samples_[static_cast<std::size_t>(held)].L + kStepsAboveBoundary * latticeStep;
    std::vector<double> points = evenPoints(begin, end, denseStep);
    const double below =
        kCoarseStepsBelowBoundary * v_ / std::sqrt(static_cast<double>(kCoarseTreeSteps));
    for (double k = 1.0; k * denseStep <= below; k += 1.0) {
        const double L = begin - denseStep * k;
        const auto near = std::lower_bound(samples_.begin(), samples_.end(), L,
                                           [](const Sample& a, double x) { return a.L < x; });
        const bool clear = (near == samples_.end() || near->L - L > denseStep * 0.25) &&
                           (near == samples_.begin() || L - std::prev(near)->L > denseStep * 0.25);
        if (L > samples_.front().L && clear) {
            points.push_back(L);
        }
    }
    return points;
}

// The tree's value spline from its last exercised sample on, its slopes' from the last sample
// at or below it where its lattice's are still the payoff's.
BinomialCurve::Tree BinomialCurveBuilder::treeOf(Jet Sample::*tree) const {
    BinomialCurve::Tree t;
    const std::ptrdiff_t last = lastExercised(samples_, tree);
    t.exercisedTo = last < 0 ? -std::numeric_limits<double>::infinity()
                             : samples_[static_cast<std::size_t>(last)].L;
    std::ptrdiff_t slopesFrom = last;
    while (slopesFrom > 0 && !payoffSlopes(samples_[static_cast<std::size_t>(slopesFrom)].*tree)) {
        --slopesFrom;
    }
    t.slopesFrom = slopesFrom < 0 ? -std::numeric_limits<double>::infinity()
                                  : samples_[static_cast<std::size_t>(slopesFrom)].L;
    for (std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(slopesFrom, 0));
         i < samples_.size(); ++i) {
        const Jet& at = samples_[i].*tree;
        if (static_cast<std::ptrdiff_t>(i) >= last) {
            t.x.push_back(samples_[i].L);
            t.value.y.push_back(at.value);
        }
        t.slopesX.push_back(samples_[i].L);
        t.delta.y.push_back(at.delta);
        t.gamma.y.push_back(at.gamma);
    }
    t.value.second = naturalSpline(t.x, t.value.y);
    t.delta.second = naturalSpline(t.slopesX, t.delta.y);
    t.gamma.second = naturalSpline(t.slopesX, t.gamma.y);
    return t;
}

BinomialCurve BinomialCurveBuilder::curve() const {
    BinomialCurve c;
    c.r_ = r_;
    c.T_ = T_;
    c.sigma_ = sigma_;
    c.first_ = samples_.front().L;
    c.last_ = samples_.back().L;
    const Sample& lowest = samples_.front();
    c.exercisedBelow_ = exercised(lowest, lowest.fine) && exercised(lowest, lowest.coarse);
    c.fine_ = treeOf(&Sample::fine);
    c.coarse_ = treeOf(&Sample::coarse);
    for (const Sample& sample : samples_) {
        c.knots_.push_back(sample.L);
    }
    c.samples_ = samples_.size();
    return c;
}

BinomialCurve binomialCurve(double r, double T, double sigma, const SampleRunner& run) {
    BinomialCurveBuilder builder(r, T, sigma);
    while (!builder.ready()) {
        run(builder.wanted().size(), [&builder](std::size_t i) { builder.sample(i); });
        builder.advance();
    }
    return builder.curve();
}

}  // namespace velmora
