#include "position/binomial_curves.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <utility>

#include "position/parallel_runs.h"

namespace velmora {
namespace {

// The kept curves, the most recently handed out first.
class KeptCurves {
public:
    std::shared_ptr<const BinomialCurve> find(const CurveTerms& terms) {
        const std::lock_guard lock(mutex_);
        const auto it = std::find_if(kept_.begin(), kept_.end(),
                                     [&terms](const Entry& e) { return e.first == terms; });
        if (it == kept_.end()) {
            return nullptr;
        }
        kept_.splice(kept_.begin(), kept_, it);
        return kept_.front().second;
    }

    void keep(const CurveTerms& terms, std::shared_ptr<const BinomialCurve> curve) {
        const std::lock_guard lock(mutex_);
        kept_.emplace_front(terms, std::move(curve));
        if (kept_.size() > kKeptCurves) {
            kept_.pop_back();
        }
    }

private:
    using Entry = std::pair<CurveTerms, std::shared_ptr<const BinomialCurve>>;
    std::mutex mutex_;
    std::list<Entry> kept_;
};

KeptCurves& keptCurves() {
    static KeptCurves kept;
    return kept;
}

std::atomic<std::size_t> curvesMade{0};

// A priced sample takes some 0.2 ms: every one is worth a worker.
constexpr std::size_t kValuesPerSample = kValuesPerWorker;

constexpr double kVolatilityStep = 1e-4;
constexpr double kRateStep = 1e-4;

// Runs every builder's rounds, each round's samples of all of them on the workers together.
std::vector<BinomialCurve> build(std::vector<BinomialCurveBuilder>& builders) {
    while (true) {
        std::vector<std::pair<std::size_t, std::size_t>> work;  // (builder, sample)
        for (std::size_t b = 0; b < builders.size(); ++b) {
            for (std::size_t i = 0; !builders[b].ready() && i < builders[b].wanted().size(); ++i) {
                work.emplace_back(b, i);
            }
        }
        if (work.empty()) {
            break;
        }
        forEachRun(work.size(), work.size() * kValuesPerSample,
                   [&](std::size_t begin, std::size_t end) {
                       for (std::size_t k = begin; k < end; ++k) {
                           builders[work[k].first].sample(work[k].second);
                       }
                   });
        for (BinomialCurveBuilder& builder : builders) {
            if (!builder.ready()) {
                builder.advance();
            }
        }
    }
    std::vector<BinomialCurve> curves;
    curves.reserve(builders.size());
    for (const BinomialCurveBuilder& builder : builders) {
        curves.push_back(builder.curve());
    }
    curvesMade += curves.size();
    return curves;
}

// The value curve a curve beside it is sampled like.
CurveTerms baseOf(CurveTerms t) {
    t.side = CurveSide::value;
    return t;
}

// The rate and volatility of a curve beside its value curve.
CurveTerms shifted(const CurveTerms& t) {
    switch (t.side) {
        case CurveSide::value: return t;
        case CurveSide::volatilityUp:
            return {t.r, t.T, t.sigma + curveVolatilityStep(t.sigma), t.side};
        case CurveSide::volatilityDown:
            return {t.r, t.T, t.sigma - curveVolatilityStep(t.sigma), t.side};
        case CurveSide::rateUp: return {t.r + curveRateStep(t.r), t.T, t.sigma, t.side};
        case CurveSide::rateDown: return {t.r - curveRateStep(t.r), t.T, t.sigma, t.side};
    }
    return t;
}

void addOnce(std::vector<CurveTerms>& list, const CurveTerms& t) {
    if (std::find(list.begin(), list.end(), t) == list.end()) {
        list.push_back(t);
    }
}

std::size_t indexOf(const std::vector<CurveTerms>& list, const CurveTerms& t) {
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), t) - list.begin());
}

}  // namespace

double curveVolatilityStep(double sigma) {
    return sigma * kVolatilityStep;
}

double curveRateStep(double r) {
    return std::min(kRateStep, r * 0.5);
}

// The distinct curves asked for and the value curves that those beside them are sampled like;
// what is not kept is made in two passes: the value curves with the curves beside a value curve
// at hand, all their rounds together, then the curves beside a value curve just made.
std::vector<std::shared_ptr<const BinomialCurve>> binomialCurves(
    std::span<const CurveTerms> terms) {
    std::vector<CurveTerms> wanted;
    for (const CurveTerms& t : terms) {
        addOnce(wanted, t);
    }
    std::vector<std::shared_ptr<const BinomialCurve>> curves;
    for (const CurveTerms& t : wanted) {
        curves.push_back(keptCurves().find(t));
    }
    for (std::size_t i = 0, count = wanted.size(); i < count; ++i) {
        if (!curves[i] && wanted[i].side != CurveSide::value &&
            std::find(wanted.begin(), wanted.end(), baseOf(wanted[i])) == wanted.end()) {
            wanted.push_back(baseOf(wanted[i]));
            curves.push_back(keptCurves().find(wanted.back()));
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::size_t> making;
        std::vector<BinomialCurveBuilder> builders;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const CurveTerms& t = wanted[i];
            if (curves[i]) {
                continue;
            }
            if (t.side == CurveSide::value) {
                builders.emplace_back(t.r, t.T, t.sigma);
                making.push_back(i);
            } else if (const auto& base = curves[indexOf(wanted, baseOf(t))]) {
                const CurveTerms at = shifted(t);
                builders.emplace_back(*base, at.r, at.T, at.sigma);
                making.push_back(i);
            }
        }
        std::vector<BinomialCurve> made = build(builders);
        for (std::size_t k = 0; k < making.size(); ++k) {
            curves[making[k]] = std::make_shared<const BinomialCurve>(std::move(made[k]));
            keptCurves().keep(wanted[making[k]], curves[making[k]]);
        }
    }
    std::vector<std::shared_ptr<const BinomialCurve>> out;
    out.reserve(terms.size());
    for (const CurveTerms& t : terms) {
        out.push_back(curves[indexOf(wanted, t)]);
    }
    return out;
}

std::size_t binomialCurvesMade() {
    return curvesMade.load();
}

}  // namespace velmora
