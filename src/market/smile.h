#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "market/implied_points.h"
#include "market/svi.h"
#include "market/variance_curve.h"

namespace velmora {

// How a smile is drawn through an expiry's points.
enum class FitKind {
    svi,     // the raw SVI form by weighted least squares, free of butterfly arbitrage
    points,  // through every point, monotone in total variance, flat in volatility beyond
};

// What a smile is: the fit asked for, or a flat volatility at the money.
enum class SmileKind { svi, points, flat };

// An expiry's smile: the total variance w(k) at log-moneyness k = ln(K / F), from which every
// strike takes its volatility sqrt(w / T).
class Smile {
public:
    // A flat smile: every strike at one volatility.
    static Smile flat(double volatility, double years);
    // An SVI smile of known parameters, and a model-free one through known points (by
    // increasing k, each w above 0), as a file holds them; their errors are 0 and the range of
    // their checks is [lowestK, highestK], which the caller sets.
    static Smile ofSvi(const SviParams& params, double years);
    static Smile ofPoints(std::vector<double> k, std::vector<double> w, double years);

    SmileKind kind() const { return kind_; }
    double years() const { return years_; }
    const SviParams& svi() const { return svi_; }              // for SmileKind::svi
    double flatVolatility() const { return flatVolatility_; }  // for SmileKind::flat
    const VarianceCurve& curve() const { return curve_; }      // for SmileKind::points

    VarianceSlopes variance(double k) const;
    double totalVariance(double k) const { return variance(k).w; }
    // The volatility at strike K against futures price F.
    double volatilityAt(double K, double F) const;

    // How the smile meets its points, in volatility points (0.01 of volatility).
    std::size_t pointCount = 0;
    double rmsError = 0.0;
    double maxError = 0.0;
    double lowestK = 0.0;  // the outermost points' log-moneyness
    double highestK = 0.0;
    bool butterflyFree = true;   // the density checked not negative on the fine grid between them
    std::u16string note;         // why the smile is flat, or another word on the fit
    std::u16string russianNote;  // the same in Russian, for the data formats

private:
    friend std::optional<Smile> fitSmile(const std::vector<SmilePoint>&, double, FitKind);
    SmileKind kind_ = SmileKind::flat;
    double years_ = 0.0;
    SviParams svi_{};
    VarianceCurve curve_;
    double flatVolatility_ = 0.0;
};

// The smile of an expiry's points (by strike, as impliedVolatilities gives them) under the
// fit asked for. Fewer than five points give a flat smile at the volatility at the money (the
// points' volatilities interpolated linearly in k at k = 0, the nearest one outside them), and
// the note says so; so does an SVI fit whose density could not be kept above 0. None without a
// point, or for years not above 0.
std::optional<Smile> fitSmile(const std::vector<SmilePoint>& points, double years, FitKind kind);

// The smile of each expiry of a chain's volatilities, in their order (none for an expiry
// without a point).
std::vector<std::optional<Smile>> fitSmiles(const std::vector<ExpiryVolatilities>& expiries,
                                            FitKind kind);

}  // namespace velmora
