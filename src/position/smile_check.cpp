/*
 * Decides whether a smile can be held by an expiry and returns the first problem found, or none.
 * The time in years is checked first, then the SVI parameters or the points according to the
 * smile's kind, and last the range of log-moneyness both kinds carry. Many comparisons are written
 * as the negation of the wanted condition, so that a NaN, which fails every ordered comparison, is
 * refused; turning them round would let it pass.
 */
#include "position/smile_check.h"

#include <cmath>

#include "platform/shortest_double.h"
#include "platform/text.h"
#include "platform/words.h"
#include "position/position_check.h"

namespace velmora {
namespace {

std::u16string number(double value) {
    return fromAscii(std::string_view(shortestFinite(value)));
}

bool withinLogMoneyness(double k) {
    return std::isfinite(k) && std::fabs(k) <= kMaxSmileLogMoneyness;
}

// The order matters: finite values first, then each parameter's own range, then the conditions
// that combine them. With |rho| below 1 the root in the least variance is real.
std::optional<SmileProblem> sviProblem(const SviParams& p) {
    for (const auto& [field, value] :
         {std::pair{"a", p.a}, std::pair{"b", p.b}, std::pair{"rho", p.rho}, std::pair{"m", p.m},
          std::pair{"s", p.s}}) {
        if (!std::isfinite(value)) {
            return SmileProblem{field, say(VELMORA_TR("Position", "нужно число"))};
        }
    }
    // Zero is allowed: the smile is then flat at a, and the least variance check below demands
    // that a be positive.
    if (!(p.b >= 0.0)) {
        return SmileProblem{"b", say(VELMORA_TR("Position", "нужно неотрицательное число"))};
    }
    if (!(std::fabs(p.rho) < 1.0)) {
        return SmileProblem{"rho", say(VELMORA_TR("Position", "нужно число больше -1 и меньше 1"))};
    }
    if (!(p.s > 0.0)) {
        return SmileProblem{"s", say(VELMORA_TR("Position", "нужно положительное число"))};
    }
    if (!withinLogMoneyness(p.m)) {
        return SmileProblem{"m", say(VELMORA_TR("Position", "нужно число от -20 до 20"))};
    }
    // Lee's moment formula: steeper wings would let the strangles far out cost more than the
    // futures themselves.
    if (!(p.b * (1.0 + std::fabs(p.rho)) <= 2.0)) {
        // With rho = -0.5, b = 1.2 gives 1.2 * 1.5 = 1.8 and passes, while b = 1.5 gives 2.25 and
        // is refused.
        return SmileProblem{
            "b", say(VELMORA_TR("Position", "крылья круче предела Ли: нужно b (1 + |rho|) <= 2"))};
    }
    // A negative a is not refused by itself, only through this sum: a = -0.02, b = 0.1, s = 0.1,
    // rho = 0 give -0.02 + 0.01 = -0.01. The fault lies in the parameters together, so the field
    // is left empty.
    const double least = sviMinimumVariance(p);
    if (!(least > 0.0) || !(least <= kMaxSmileVariance)) {
        return SmileProblem{
            "",
            say(VELMORA_TR("Position", "наименьшая полная дисперсия a + b s sqrt(1 - rho^2) = ")) +
                number(least) + say(VELMORA_TR("Position", ": нужна больше 0 и не больше 10000"))};
    }
    return std::nullopt;
}

std::optional<SmileProblem> pointsProblem(const VarianceCurve& curve) {
    const std::vector<double>& k = curve.logMoneyness();
    const std::vector<double>& w = curve.totalVariances();
    // Equal lengths must be settled before the loop, which reads w at k's indices.
    if (k.empty() || k.size() > kMaxSmilePoints || w.size() != k.size()) {
        return SmileProblem{"k",
                            say(VELMORA_TR("Position", "нужно от 1 до 2000 точек, k и w поровну"))};
    }
    for (std::size_t i = 0; i < k.size(); ++i) {
        const std::string at = "[" + indexText(i) + "]";
        if (!withinLogMoneyness(k[i])) {
            return SmileProblem{"k" + at, say(VELMORA_TR("Position", "нужно число от -20 до 20"))};
        }
        // Equal neighbours are refused too: k = 0, 0.1, 0.1 is reported at "k[2]".
        if (i > 0 && !(k[i] > k[i - 1])) {
            return SmileProblem{"k" + at, say(VELMORA_TR("Position", "k идут по возрастанию"))};
        }
        if (!std::isfinite(w[i]) || !(w[i] > 0.0) || !(w[i] <= kMaxSmileVariance)) {
            return SmileProblem{
                "w" + at, say(VELMORA_TR("Position", "нужно число больше 0 и не больше 10000"))};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<SmileProblem> smileProblem(const Smile& smile) {
    if (!std::isfinite(smile.years()) || !(smile.years() > 0.0)) {
        return SmileProblem{"years", say(VELMORA_TR("Position", "нужно положительное число"))};
    }
    std::optional<SmileProblem> problem;
    switch (smile.kind()) {
        case SmileKind::svi: problem = sviProblem(smile.svi()); break;
        case SmileKind::points: problem = pointsProblem(smile.curve()); break;
        // Returns at once, as a flat smile has no parameters or points to check here.
        case SmileKind::flat:
            return SmileProblem{
                "fit",
                say(VELMORA_TR("Position", "плоская улыбка - это волатильность экспирации"))};
    }
    if (problem) {
        return problem;
    }
    // Both ends are known to be finite and in bounds before their order is compared; equal ends
    // pass.
    for (const auto& [field, value] :
         {std::pair{"lowestK", smile.lowestK}, std::pair{"highestK", smile.highestK}}) {
        if (!withinLogMoneyness(value)) {
            return SmileProblem{field, say(VELMORA_TR("Position", "нужно число от -20 до 20"))};
        }
    }
    if (!(smile.lowestK <= smile.highestK)) {
        return SmileProblem{"highestK", say(VELMORA_TR("Position", "нужно не меньше lowestK"))};
    }
    return std::nullopt;
}

}  // namespace velmora
