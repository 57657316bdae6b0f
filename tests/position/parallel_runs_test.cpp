// The runs of forEachRun cover every item once, in runs that split the items as the cores and
// the work say, also when several threads call at once and when a run calls again: every
// caller's items are done before it returns, whoever did them.
#include "position/parallel_runs.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Items and work enough for every core.
constexpr std::size_t kItems = 10007;
constexpr std::size_t kValues = kItems * kValuesPerWorker;

// Each item of [0, count) counted once per run that covers it.
std::vector<int> coverage(std::size_t count, std::size_t values, std::size_t& runs) {
    std::vector<std::atomic<int>> seen(count);
    std::atomic<std::size_t> calls{0};
    forEachRun(count, values, [&](std::size_t begin, std::size_t end) {
        ++calls;
        EXPECT_TRUE(begin < end || count == 0);
        for (std::size_t i = begin; i < end; ++i) {
            ++seen[i];
        }
    });
    runs = calls;
    std::vector<int> out;
    for (const std::atomic<int>& n : seen) {
        out.push_back(n);
    }
    return out;
}

TEST(ParallelRuns, EveryItemOnceInAsManyRunsAsTheCoresAndTheWorkAllow) {
    const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1U);
    struct Case {
        std::size_t count;
        std::size_t values;
        std::size_t runs;
        const char* why;
    };
    const Case cases[] = {
        {kItems, kValues, std::min<std::size_t>(cores, kItems), "work for every core"},
        {kItems, 3 * kValuesPerWorker, std::min<std::size_t>(cores, 3), "work for three"},
        {kItems, kValuesPerWorker, 1, "too little work for two: this thread alone"},
        {2, kValues, std::min<std::size_t>(cores, 2), "two items, one each"},
        {0, kValues, 1, "no items: one empty run here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::size_t runs = 0;
        const std::vector<int> seen = coverage(c.count, c.values, runs);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(c.count));
    }
}

// Eight threads at once, each run of theirs calling again: each caller gets its own items back,
// all of them, and returns only then.
TEST(ParallelRuns, CallersAtOnceAndRunsThatCallAgainEachGetTheirOwnItemsDone) {
    constexpr std::size_t kCallers = 8;
    constexpr std::size_t kOuter = 64;
    constexpr std::size_t kInner = 257;
    std::vector<std::vector<std::size_t>> sums(kCallers, std::vector<std::size_t>(kOuter));
    std::vector<std::thread> callers;
    for (std::size_t c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            for (int round = 0; round < 20; ++round) {
                forEachRun(kOuter, kOuter * kValuesPerWorker,
                           [&](std::size_t begin, std::size_t end) {
                               for (std::size_t i = begin; i < end; ++i) {
                                   std::vector<std::size_t> inner(kInner);
                                   forEachRun(kInner, kInner * kValuesPerWorker,
                                              [&](std::size_t from, std::size_t to) {
                                                  for (std::size_t k = from; k < to; ++k) {
                                                      inner[k] = k + i + c;
                                                  }
                                              });
                                   std::size_t sum = 0;
                                   for (const std::size_t v : inner) {
                                       sum += v;
                                   }
                                   sums[c][i] = sum;
                               }
                           });
                for (std::size_t i = 0; i < kOuter; ++i) {
                    ASSERT_EQ(sums[c][i], kInner * (kInner - 1) / 2 + kInner * (i + c))
                        << "caller " << c << " round " << round << " item " << i;
                    sums[c][i] = 0;
                }
            }
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
}

}  // namespace
}  // namespace velmora
