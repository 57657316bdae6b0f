/*
 * Turns an expiry's volatility points into one function of total variance over log-moneyness, held
 * as a flat volatility, SVI parameters or a curve. Fitting sorts a copy of the points, starts from
 * a flat smile at the money and changes its kind only when there are enough points and the form
 * asked for succeeds. Evaluation then switches on that kind. The errors and the butterfly check
 * come last, because they evaluate the finished smile.
 */
#include "market/smile.h"

#include <algorithm>
#include <cmath>

#include "market/smile_arbitrage.h"
#include "market/svi_fit.h"
#include "market/utf8_text.h"
#include "platform/text.h"
#include "platform/words.h"

namespace velmora {
namespace {

constexpr std::size_t kLeastFitPoints = 5;
constexpr double kVolatilityPoint = 0.01;

// The volatility at k = 0 of the points: linear in k between the two around it, the nearest
// point's outside them.
double atTheMoney(const std::vector<SmilePoint>& points) {
    // With the lowest k already at or above 0 nothing lies to the left of the money. Past this
    // test the first k is negative, so the pair found below straddles 0 and its divisor is above
    // 0.
    if (points.front().logMoneyness >= 0.0) {
        return points.front().volatility;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        const SmilePoint& a = points[i - 1];
        const SmilePoint& b = points[i];
        if (b.logMoneyness >= 0.0) {
            // For k = -0.10 at 0.24 and k = 0.05 at 0.18, t = 0.10 / 0.15 = 2/3 and the result is
            // 0.24 - 0.06 * 2/3 = 0.20.
            const double t = -a.logMoneyness / (b.logMoneyness - a.logMoneyness);
            return a.volatility + (b.volatility - a.volatility) * t;
        }
    }
    return points.back().volatility;
}

VariancePoints variancePoints(const std::vector<SmilePoint>& points, double years) {
    VariancePoints v;
    for (const SmilePoint& p : points) {
        v.k.push_back(p.logMoneyness);
        v.w.push_back(p.totalVariance);
        // dw = 2 sigma T dsigma: the weight makes each residual an error in volatility.
        v.weight.push_back(1.0 / (2.0 * p.volatility * years));
    }
    return v;
}

// Reads the smile through its own variance, so its kind and parameters must be set first. The
// points must not be empty, since the mean divides by their number.
void measureErrors(Smile& smile, const std::vector<SmilePoint>& points) {
    double squares = 0.0;
    double largest = 0.0;
    for (const SmilePoint& p : points) {
        const double error =
            std::sqrt(smile.totalVariance(p.logMoneyness) / smile.years()) - p.volatility;
        squares += error * error;
        largest = std::max(largest, std::fabs(error));
    }
    // Errors of 0.01 and -0.03 give a root mean square of 0.0224, stored as 2.24, and a largest
    // error of 3.
    smile.rmsError = std::sqrt(squares / static_cast<double>(points.size())) / kVolatilityPoint;
    smile.maxError = largest / kVolatilityPoint;
}

}  // namespace

Smile Smile::flat(double volatility, double years) {
    Smile s;
    s.kind_ = SmileKind::flat;
    s.years_ = years;
    s.flatVolatility_ = volatility;
    return s;
}

Smile Smile::ofSvi(const SviParams& params, double years) {
    Smile s;
    s.kind_ = SmileKind::svi;
    s.years_ = years;
    s.svi_ = params;
    return s;
}

Smile Smile::ofPoints(std::vector<double> k, std::vector<double> w, double years) {
    Smile s;
    s.kind_ = SmileKind::points;
    s.years_ = years;
    // The range and the count are read before the vectors are moved into the curve, and k needs at
    // least one element.
    s.lowestK = k.front();
    s.highestK = k.back();
    s.pointCount = k.size();
    s.curve_ = VarianceCurve(std::move(k), std::move(w));
    return s;
}

VarianceSlopes Smile::variance(double k) const {
    switch (kind_) {
        case SmileKind::svi: return sviVariance(svi_, k);
        case SmileKind::points: return curve_.at(k);
        case SmileKind::flat: break;
    }
    // A flat smile has the same w = sigma^2 T at every k, so both slopes are 0.
    return {flatVolatility_ * flatVolatility_ * years_, 0.0, 0.0};
}

double Smile::volatilityAt(double K, double F) const {
    if (kind_ == SmileKind::flat) {
        return flatVolatility_;
    }
    return std::sqrt(totalVariance(std::log(K / F)) / years_);
}

namespace {

// The smile's note, said by `build`, in both wordings.
template <typename Build>
void noteThat(Smile& smile, Build&& build) {
    SaidText said = sayBoth(build);
    smile.note = std::move(said.shown);
    smile.russianNote = std::move(said.russian);
}

}  // namespace

std::optional<Smile> fitSmile(const std::vector<SmilePoint>& given, double years, FitKind kind) {
    // The negated comparison also turns away years that are not a number.
    if (given.empty() || !(years > 0.0)) {
        return std::nullopt;
    }
    std::vector<SmilePoint> points = given;
    std::sort(points.begin(), points.end(), [](const SmilePoint& a, const SmilePoint& b) {
        return a.logMoneyness < b.logMoneyness;
    });
    const double atm = atTheMoney(points);
    // Flat is the starting state, so a branch that cannot fit needs to add nothing but its note.
    Smile smile = Smile::flat(atm, years);
    smile.pointCount = points.size();
    smile.lowestK = points.front().logMoneyness;
    smile.highestK = points.back().logMoneyness;
    if (points.size() < kLeastFitPoints) {
        noteThat(smile, [&] {
            return say(VELMORA_TR("Chain", "точек меньше пяти (")) +
                   formatInteger(static_cast<std::int64_t>(points.size())) +
                   say(VELMORA_TR("Chain", "): плоская волатильность ")) + numberText(atm) +
                   say(VELMORA_TR("Chain", " на деньгах"));
        });
    } else if (kind == FitKind::points) {
        // The curve passes through the points, so the weights are left unused here.
        VariancePoints v = variancePoints(points, years);
        smile.kind_ = SmileKind::points;
        smile.curve_ = VarianceCurve(std::move(v.k), std::move(v.w));
    } else if (const std::optional<SviFit> fit = fitSvi(variancePoints(points, years));
               fit && fit->butterflyFree) {
        smile.kind_ = SmileKind::svi;
        smile.svi_ = fit->params;
    } else {
        noteThat(smile, [&] {
            return say(VELMORA_TR(
                       "Chain", "SVI без арбитража «бабочка» не найдена: плоская волатильность ")) +
                   numberText(atm) + say(VELMORA_TR("Chain", " на деньгах"));
        });
    }
    measureErrors(smile, points);
    // A futures price of 1 is enough: it scales the strikes of the spans, while only whether there
    // are any matters here.
    smile.butterflyFree = butterflySpans(smile, 1.0).empty();
    return smile;
}

std::vector<std::optional<Smile>> fitSmiles(const std::vector<ExpiryVolatilities>& expiries,
                                            FitKind kind) {
    std::vector<std::optional<Smile>> smiles;
    smiles.reserve(expiries.size());
    for (const ExpiryVolatilities& e : expiries) {
        smiles.push_back(fitSmile(e.points, e.years, kind));
    }
    return smiles;
}

}  // namespace velmora
