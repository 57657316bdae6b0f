#pragma once

// The harness of the side-by-side benchmarks: pairs of batches, Velmora's and a reference
// library's, timed in turn in alternating order, reported as medians and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace velmora::bench {

// A timed pair: Velmora's batch and the reference's, each returning its own duration per unit.
struct Pair {
    std::string name;
    std::string unit;
    double perUnit;  // divides a batch's nanoseconds
    std::function<void()> velmora;
    std::function<void()> reference;
    std::string referenceName;
    std::vector<double> velmoraTimes = {};
    std::vector<double> referenceTimes = {};
};

inline double timeOnce(const std::function<void()>& body, double perUnit) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    body();
    const auto stop = Clock::now();
    return static_cast<double>(
               std::chrono::duration_cast<std::chrono::nanoseconds>(stop - start).count()) /
           perUnit;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Every pair `repetitions` times, Velmora's batch first in even repetitions and second in odd
// ones, so that neither side always runs on a warmer cache.
inline void runInterleaved(std::vector<Pair>& pairs, int repetitions) {
    for (int rep = 0; rep < repetitions; ++rep) {
        for (Pair& p : pairs) {
            if (rep % 2 == 0) {
                p.velmoraTimes.push_back(timeOnce(p.velmora, p.perUnit));
                p.referenceTimes.push_back(timeOnce(p.reference, p.perUnit));
            } else {
                p.referenceTimes.push_back(timeOnce(p.reference, p.perUnit));
                p.velmoraTimes.push_back(timeOnce(p.velmora, p.perUnit));
            }
        }
    }
}

// One line a pair: the names padded to the given widths, the medians and their ratio.
inline void print(const std::vector<Pair>& pairs, int nameWidth, int referenceWidth) {
    for (const Pair& p : pairs) {
        const double v = median(p.velmoraTimes);
        const double r = median(p.referenceTimes);
        std::printf("%-*s %10.2f %-3s | %-*s %10.2f %-3s | ratio %.3f\n", nameWidth, p.name.c_str(),
                    v, p.unit.c_str(), referenceWidth, p.referenceName.c_str(), r, p.unit.c_str(),
                    v / r);
    }
}

// Pins the process to the processor it runs on, for kernel figures free of migrations, and
// gives it back every processor it had.
class OneProcessor {
public:
    OneProcessor() {
#ifdef __linux__
        sched_getaffinity(0, sizeof(all_), &all_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(static_cast<std::size_t>(sched_getcpu()), &one);
        sched_setaffinity(0, sizeof(one), &one);
#endif
    }
    ~OneProcessor() {
        release();
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

    void release() {
#ifdef __linux__
        sched_setaffinity(0, sizeof(all_), &all_);
#endif
    }

private:
#ifdef __linux__
    cpu_set_t all_{};
#endif
};

}  // namespace velmora::bench
