/*
 * Fits an SVI curve in two stages. fitSvi first runs solve from each start of startsOf, with no
 * grid in the residuals, and keeps the cheapest finite answer; if sviButterflyFree rejects it,
 * solve runs again from the last answer with a grid and a rising penalty. Parameters pass into and
 * out of the solver through coordinatesOf and paramsOf, so the search stays inside the SVI ranges.
 * The points must come by increasing k, since the first and last are taken as the outermost.
 */
#include "market/svi_fit.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Core>
#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

namespace velmora {
namespace {

constexpr std::size_t kLeastPoints = 5;
// Points of the penalty's grid, its margin below which g or w is pushed up, and its rounds.
constexpr int kPenaltyGrid = 201;
constexpr double kPenaltyMargin = 1e-4;
constexpr int kPenaltyRounds = 6;

// The search runs on unbounded coordinates: a, ln b, atanh rho, m, ln s.
SviParams paramsOf(const Eigen::VectorXd& x) {
    // For finite x the clamps keep b and s above 0 and exp from overflowing, and hold |rho| to
    // tanh(8), just under 1; tanh of a large argument would round to 1.
    return {x[0], std::exp(std::clamp(x[1], -30.0, 5.0)), std::tanh(std::clamp(x[2], -8.0, 8.0)),
            x[3], std::exp(std::clamp(x[4], -20.0, 3.0))};
}

Eigen::VectorXd coordinatesOf(const SviParams& p) {
    Eigen::VectorXd x(5);
    // Finite only for b and s above 0 and |rho| below 1, which startsOf and paramsOf both give.
    x << p.a, std::log(p.b), std::atanh(p.rho), p.m, std::log(p.s);
    return x;
}

// The residuals of the points and, with a penalty, those of the grid where the density would
// come near 0 or below it.
struct SviResiduals {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    const VariancePoints* points = nullptr;
    std::vector<double> grid;  // empty without a penalty
    double penalty = 0.0;

    int inputs() const { return 5; }
    // Each grid point adds two residuals, one for g and one for w: 10 points with the 201-point
    // grid make 412. operator() writes by index, so its output must already have this length.
    int values() const { return static_cast<int>(points->k.size() + 2 * grid.size()); }

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& out) const {
        const SviParams p = paramsOf(x);
        Eigen::Index i = 0;
        for (std::size_t j = 0; j < points->k.size(); ++j) {
            out[i++] = points->weight[j] * (sviVariance(p, points->k[j]).w - points->w[j]);
        }
        for (const double k : grid) {
            const VarianceSlopes v = sviVariance(p, k);
            // durrlemanG divides by w, so a w of 0 or less gets a fixed g of -1, a residual of
            // 1.0001 times the penalty.
            const double g = v.w > 0.0 ? durrlemanG(v, k) : -1.0;
            out[i++] = penalty * std::max(0.0, kPenaltyMargin - g);
            out[i++] = penalty * std::max(0.0, kPenaltyMargin - v.w);
        }
        return 0;
    }
};

struct Solved {
    SviParams params;
    double cost;
};

Solved solve(const SviResiduals& residuals, const SviParams& start) {
    Eigen::NumericalDiff<SviResiduals, Eigen::Central> differences(residuals);
    Eigen::LevenbergMarquardt<Eigen::NumericalDiff<SviResiduals, Eigen::Central>> lm(differences);
    lm.parameters.maxfev = 2000;
    lm.parameters.ftol = 1e-15;
    lm.parameters.xtol = 1e-15;
    Eigen::VectorXd x = coordinatesOf(start);
    lm.minimize(x);
    Eigen::VectorXd out(residuals.values());
    residuals(x, out);
    return {paramsOf(x), out.squaredNorm()};
}

// Starts from the points' shape: the lowest point as the vertex, the slopes out to the
// outermost points as the wings b (1 -+ rho), and a few widths.
std::vector<SviParams> startsOf(const VariancePoints& points) {
    const std::vector<double>& k = points.k;
    const std::vector<double>& w = points.w;
    const std::size_t low =
        static_cast<std::size_t>(std::min_element(w.begin(), w.end()) - w.begin());
    const double span = k.back() - k.front();
    const double left = low > 0 ? (w.front() - w[low]) / (k.front() - k[low]) : 0.0;
    const double right = low + 1 < k.size() ? (w.back() - w[low]) / (k.back() - k[low]) : 0.0;
    // Slopes of -0.1 and 0.3 give b = 0.2 and rho = 0.5, whose wings are again 0.1 and 0.3. With
    // the lowest point at an end, rho can reach 1 or -1, where atanh is infinite, hence its clamp.
    const double b = std::max((right - left) * 0.5, 1e-4);
    const double rho = std::clamp((right + left) / (2.0 * b), -0.9, 0.9);
    std::vector<SviParams> starts;
    for (const double width : {0.05, 0.2, 0.5}) {
        const double s = std::max(width * span, 1e-3);
        // Here a is chosen so that the curve's least value equals the lowest point's variance.
        starts.push_back({w[low] - b * s * std::sqrt(1.0 - rho * rho), b, rho, k[low], s});
    }
    return starts;
}

std::vector<double> evenGrid(double low, double high, int count) {
    std::vector<double> grid(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        grid[static_cast<std::size_t>(i)] = low + (high - low) * i / (count - 1);
    }
    return grid;
}

}  // namespace

bool sviButterflyFree(const SviParams& p, double kLow, double kHigh) {
    for (const double k : evenGrid(kLow, kHigh, kButterflyGrid)) {
        const VarianceSlopes v = sviVariance(p, k);
        // The negated comparisons make a NaN fail the check too.
        if (!(v.w > 0.0) || !(durrlemanG(v, k) > 0.0)) {
            return false;
        }
    }
    return true;
}

std::optional<SviFit> fitSvi(const VariancePoints& points) {
    if (points.k.size() < kLeastPoints) {
        return std::nullopt;
    }
    SviResiduals residuals;
    residuals.points = &points;
    std::optional<Solved> best;
    for (const SviParams& start : startsOf(points)) {
        const Solved s = solve(residuals, start);
        if (std::isfinite(s.cost) && (!best || s.cost < best->cost)) {
            best = s;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    const double kLow = points.k.front();
    const double kHigh = points.k.back();
    SviFit fit{best->params, best->cost, sviButterflyFree(best->params, kLow, kHigh), 0};
    residuals.grid = evenGrid(kLow, kHigh, kPenaltyGrid);
    residuals.penalty = 1.0;
    // The rounds run at penalties of 1, 10 and so on up to 100000; one whose cost is not finite is
    // counted but leaves the earlier parameters in place.
    while (!fit.butterflyFree && fit.penaltyRounds < kPenaltyRounds) {
        const Solved s = solve(residuals, fit.params);
        ++fit.penaltyRounds;
        residuals.penalty *= 10.0;
        if (!std::isfinite(s.cost)) {
            break;
        }
        fit.params = s.params;
        fit.butterflyFree = sviButterflyFree(s.params, kLow, kHigh);
    }
    // The cost of the points alone.
    Eigen::VectorXd out(static_cast<Eigen::Index>(points.k.size()));
    SviResiduals plain;
    plain.points = &points;
    plain(coordinatesOf(fit.params), out);
    fit.cost = out.squaredNorm();
    return fit;
}

}  // namespace velmora
