#pragma once

// A root of a function inside a bracket that holds it: Halley's steps where the function's first
// two derivatives are known, Newton's where only the first is, and a halving of the bracket
// wherever a step would leave it; a function known by its values alone is bisected.

#include <cmath>
#include <limits>

namespace velmora {

// The function and its first two derivatives at one point. Without a slope (NaN) every step is
// a halving of the bracket.
struct RootSample {
    double value = 0.0;
    double slope = std::numeric_limits<double>::quiet_NaN();
    double curvature = 0.0;
};

// How close to the root is close enough: `relative` of the point (or of the bracket's lower end)
// plus `absolute`.
struct RootTolerance {
    double relative = 0.0;
    double absolute = 0.0;
};

// A root of f on [lo, hi], f(lo) <= 0 <= f(hi), from `start` (from lo when start is not inside
// the bracket): Halley's steps (Newton's where the curvature would turn the step round) while they
// stay inside the bracket, halving it where they would not. It stops at a point where f is 0 or
// not a number (answering that point), at a step within the tolerance (answering the point the
// step reaches), and at a bracket that narrow or after `maxEvaluations` evaluations (answering
// the point it would sample next: the step's, or the bracket's middle). `sample(x)` gives a
// RootSample of f at x; `evaluations` counts the samples, or is maxEvaluations + 1 where the cap
// ended the search.
template <class SampleAt>
double bracketedRoot(SampleAt sample, double lo, double hi, double start, RootTolerance tolerance,
                     int maxEvaluations, int& evaluations) {
    double x = start > lo && start < hi ? start : lo;
    for (evaluations = 1; evaluations <= maxEvaluations; ++evaluations) {
        const RootSample s = sample(x);
        if (s.value == 0.0 || !std::isfinite(s.value)) {
            break;
        }
        (s.value < 0.0 ? lo : hi) = x;
        const double newton = -(s.value / s.slope);
        const double denominator = 1.0 + 0.5 * newton * s.curvature / s.slope;
        const double step = denominator > 0.5 ? newton / denominator : newton;
        if (std::fabs(step) <= tolerance.relative * x + tolerance.absolute) {
            x += step;  // too small to leave the bracket by more than its rounding
            break;
        }
        const double next = x + step;
        x = next > lo && next < hi ? next : lo + (hi - lo) * 0.5;
        if (hi - lo <= tolerance.relative * lo + tolerance.absolute) {
            break;
        }
    }
    return x;
}

}  // namespace velmora
