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

// The missing curves, made together: each round's samples of every builder on the workers.
std::vector<BinomialCurve> makeAll(const std::vector<CurveTerms>& terms) {
    std::vector<BinomialCurveBuilder> builders;
    builders.reserve(terms.size());
    for (const CurveTerms& t : terms) {
        builders.emplace_back(t.r, t.T, t.sigma);
    }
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

}  // namespace

std::vector<std::shared_ptr<const BinomialCurve>> binomialCurves(
    std::span<const CurveTerms> terms) {
    std::vector<std::shared_ptr<const BinomialCurve>> out(terms.size());
    std::vector<CurveTerms> missing;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        out[i] = keptCurves().find(terms[i]);
        if (!out[i] && std::find(missing.begin(), missing.end(), terms[i]) == missing.end()) {
            missing.push_back(terms[i]);
        }
    }
    if (missing.empty()) {
        return out;
    }
    std::vector<BinomialCurve> curves = makeAll(missing);
    for (std::size_t m = 0; m < missing.size(); ++m) {
        auto curve = std::make_shared<const BinomialCurve>(std::move(curves[m]));
        keptCurves().keep(missing[m], curve);
        for (std::size_t i = 0; i < terms.size(); ++i) {
            if (!out[i] && terms[i] == missing[m]) {
                out[i] = curve;
            }
        }
    }
    return out;
}

std::size_t binomialCurvesMade() {
    return made.load();
}

}  // namespace velmora
