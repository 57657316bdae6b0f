#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "pricing/binomial_curve.h"

namespace velmora {

// Which curve of a rate, years to expiry and volatility: the value curve, or one of the curves
// beside it that the greeks take vega and rho from: at the volatility or the rate a step up or
// down (curveVolatilityStep, curveRateStep), sampled at the value curve's own prices (see
// BinomialCurveBuilder's curve beside another).
enum class CurveSide { value, volatilityUp, volatilityDown, rateUp, rateDown };

// The rate, years to expiry and volatility of one curve: every leg that shares them, whatever its
// strike, kind or futures price, is valued on the same curve.
struct CurveTerms {
    double r = 0.0;
    double T = 0.0;
    double sigma = 0.0;
    CurveSide side = CurveSide::value;
    bool operator==(const CurveTerms&) const = default;
};

// The steps of the curves beside a value curve: 1e-4 of the volatility, as the model's own vega
// takes it; 1e-4 of the rate as its rho, but at most half the rate, so that the curve below
// keeps a positive rate, where the model has trees.
double curveVolatilityStep(double sigma);
double curveRateStep(double r);

// The binomial model's value curves at these terms (each binomialCurveFits), in their order. A
// curve depends on its terms alone, so the curves made for one date, position or edit serve the
// next that asks for the same terms (a date slider dragged back, a strike edited, the summary
// after the chart, the same expiry in another position): the run keeps the last kKeptCurves
// curves made and hands those out again, the same curves a new making would give to the bit.
// The others are made now, the rounds of every missing curve's samples split over worker
// threads together; a curve beside another after the value curve it is sampled like. Safe to
// call from several threads at once.
inline constexpr std::size_t kKeptCurves = 1024;
std::vector<std::shared_ptr<const BinomialCurve>> binomialCurves(std::span<const CurveTerms> terms);

// How many curves were made since the run began (those handed out again not counted): for the
// tests and benchmarks that check what is made again.
std::size_t binomialCurvesMade();

}  // namespace velmora
