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

std::atomic<std::size_t> made{0};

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
    made += curves.size();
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
        case CurveSide::value:
            return t;
        case CurveSide::volatilityUp:
            return {t.r, t.T, t.sigma + curveVolatilityStep(t.sigma), t.side};
        case CurveSide::volatilityDown:
            return {t.r, t.T, t.sigma - curveVolatilityStep(t.sigma), t.side};
        case CurveSide::rateUp:
            return {t.r + curveRateStep(t.r), t.T, t.sigma, t.side};
        case CurveSide::rateDown:
            return {t.r - curveRateStep(t.r), t.T, t.sigma, t.side};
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

// The curves of distinct terms: those kept, and the others made by `make` and kept.
template <class Make>
std::vector<std::shared_ptr<const BinomialCurve>> keptOrMade(const std::vector<CurveTerms>& terms,
                                                             const Make& make) {
    std::vector<std::shared_ptr<const BinomialCurve>> out(terms.size());
    std::vector<CurveTerms> missing;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        out[i] = keptCurves().find(terms[i]);
        if (!out[i]) {
            missing.push_back(terms[i]);
        }
    }
    if (missing.empty()) {
        return out;
    }
    std::vector<BinomialCurve> curves = make(missing);
    for (std::size_t m = 0; m < missing.size(); ++m) {
        auto curve = std::make_shared<const BinomialCurve>(std::move(curves[m]));
        keptCurves().keep(missing[m], curve);
        out[indexOf(terms, missing[m])] = std::move(curve);
    }
    return out;
}

}  // namespace

double curveVolatilityStep(double sigma) {
    return sigma * kVolatilityStep;
}

double curveRateStep(double r) {
    return std::min(kRateStep, r * 0.5);
}

std::vector<std::shared_ptr<const BinomialCurve>> binomialCurves(
    std::span<const CurveTerms> terms) {
    std::vector<CurveTerms> values;
    std::vector<CurveTerms> sides;
    for (const CurveTerms& t : terms) {
        addOnce(values, baseOf(t));
        if (t.side != CurveSide::value) {
            addOnce(sides, t);
        }
    }
    const auto bases = keptOrMade(values, [](const std::vector<CurveTerms>& missing) {
        std::vector<BinomialCurveBuilder> builders;
        builders.reserve(missing.size());
        for (const CurveTerms& t : missing) {
            builders.emplace_back(t.r, t.T, t.sigma);
        }
        return build(builders);
    });
    const auto besides = keptOrMade(sides, [&](const std::vector<CurveTerms>& missing) {
        std::vector<BinomialCurveBuilder> builders;
        builders.reserve(missing.size());
        for (const CurveTerms& t : missing) {
            const CurveTerms at = shifted(t);
            builders.emplace_back(*bases[indexOf(values, baseOf(t))], at.r, at.T, at.sigma);
        }
        return build(builders);
    });
    std::vector<std::shared_ptr<const BinomialCurve>> out;
    out.reserve(terms.size());
    for (const CurveTerms& t : terms) {
        out.push_back(t.side == CurveSide::value ? bases[indexOf(values, t)]
                                                 : besides[indexOf(sides, t)]);
    }
    return out;
}

std::size_t binomialCurvesMade() {
    return made.load();
}

}  // namespace velmora
