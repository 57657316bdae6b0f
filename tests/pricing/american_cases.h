#pragma once

// The inputs the American models are tested on: the textbook table, the default inputs' grid and
// random tables drawn from fixed seeds (by our own mapping of the generator's bits, so that the
// tables are the same with every standard library).

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

namespace velmora::test {

struct Option {
    double F, K, r, T, sigma;
    int isCall;
};

inline std::ostream& operator<<(std::ostream& out, const Option& o) {
    return out << "F " << o.F << " K " << o.K << " r " << o.r << " T " << o.T << " sigma "
               << o.sigma << (o.isCall != 0 ? " call" : " put");
}

struct TextbookRow {
    Option option;
    double value;
};

// E. G. Haug, The Complete Guide to Option Pricing Formulas (McGraw-Hill 1998), p. 24: Barone-Adesi
// and Whaley's approximation for American options with cost of carry 0 (a futures price), K 100,
// r 0.10. The printed values come from Haug's own program and carry its accuracy: the formula
// reproduces them to 3e-3.
inline std::vector<TextbookRow> haugTable() {
    struct Printed {
        int isCall;
        double F, T, sigma, value;
    };
    const Printed printed[] = {
        {1, 90, 0.1, 0.15, 0.0206},  {1, 100, 0.1, 0.15, 1.8771}, {1, 110, 0.1, 0.15, 10.0089},
        {1, 90, 0.1, 0.25, 0.3159},  {1, 100, 0.1, 0.25, 3.1280}, {1, 110, 0.1, 0.25, 10.3919},
        {1, 90, 0.1, 0.35, 0.9495},  {1, 100, 0.1, 0.35, 4.3777}, {1, 110, 0.1, 0.35, 11.1679},
        {1, 90, 0.5, 0.15, 0.8208},  {1, 100, 0.5, 0.15, 4.0842}, {1, 110, 0.5, 0.15, 10.8087},
        {1, 90, 0.5, 0.25, 2.7437},  {1, 100, 0.5, 0.25, 6.8015}, {1, 110, 0.5, 0.25, 13.0170},
        {1, 90, 0.5, 0.35, 5.0063},  {1, 100, 0.5, 0.35, 9.5106}, {1, 110, 0.5, 0.35, 15.5689},
        {0, 90, 0.1, 0.15, 10.0000}, {0, 100, 0.1, 0.15, 1.8770}, {0, 110, 0.1, 0.15, 0.0410},
        {0, 90, 0.1, 0.25, 10.2533}, {0, 100, 0.1, 0.25, 3.1277}, {0, 110, 0.1, 0.25, 0.4562},
        {0, 90, 0.1, 0.35, 10.8787}, {0, 100, 0.1, 0.35, 4.3777}, {0, 110, 0.1, 0.35, 1.2402},
        {0, 90, 0.5, 0.15, 10.5595}, {0, 100, 0.5, 0.15, 4.0842}, {0, 110, 0.5, 0.15, 1.0822},
        {0, 90, 0.5, 0.25, 12.4419}, {0, 100, 0.5, 0.25, 6.8014}, {0, 110, 0.5, 0.25, 3.3226},
        {0, 90, 0.5, 0.35, 14.6945}, {0, 100, 0.5, 0.35, 9.5104}, {0, 110, 0.5, 0.35, 5.8823},
    };
    std::vector<TextbookRow> rows;
    for (const Printed& p : printed) {
        rows.push_back({{p.F, 100.0, 0.10, p.T, p.sigma, p.isCall}, p.value});
    }
    return rows;
}
inline constexpr double kHaugAccuracy = 3e-3;

// The default inputs (price 14300, rate 0.07, volatility 0.3, strike step 1000, ten strikes,
// 90 days): strikes 10000 to 19000, calls and puts.
inline std::vector<Option> defaultGrid() {
    std::vector<Option> grid;
    for (int i = 0; i < 10; ++i) {
        for (const int isCall : {1, 0}) {
            grid.push_back(
                {14300.0, 10000.0 + 1000.0 * i, 0.07, 90 * 0.0027397260273972603, 0.3, isCall});
        }
    }
    return grid;
}

// A uniform number in [0, 1) from the generator's top 53 bits.
inline double uniform(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// Random options of the everyday kind: F from 1 to 1e5, K within a factor e^1.5 of it, r from
// 1e-4 to 0.3 (log-uniform), T from 1 day to 5 years, sigma from 0.02 to 1.5 (log-uniform), T in
// whole days of 1/365 year as a day counter makes them.
inline std::vector<Option> randomOptions(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    std::vector<Option> options;
    options.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Option o{};
        o.F = std::exp(uniform(random) * std::log(1e5));
        o.K = o.F * std::exp((uniform(random) - 0.5) * 3.0);
        o.r = std::exp(std::log(1e-4) + uniform(random) * std::log(3000.0));
        o.T = std::floor(1.0 + uniform(random) * 1825.0) / 365.0;
        o.sigma = std::exp(std::log(0.02) + uniform(random) * std::log(75.0));
        o.isCall = uniform(random) < 0.5 ? 1 : 0;
        options.push_back(o);
    }
    return options;
}

// The rate, years and volatility of one value curve of the binomial model.
struct CurveInputs {
    double r, T, sigma;
};

// Random curve inputs of the everyday kind: r 1e-3 to 0.2 and sigma 0.05 to 1.2 (log-uniform),
// T from 1 day to 3 years in whole days.
inline std::vector<CurveInputs> randomCurveInputs(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    std::vector<CurveInputs> inputs;
    for (int i = 0; i < count; ++i) {
        const double r = std::exp(std::log(1e-3) + uniform(random) * std::log(200.0));
        const double T = std::floor(1.0 + uniform(random) * 1095.0) / 365.0;
        const double sigma = std::exp(std::log(0.05) + uniform(random) * std::log(24.0));
        inputs.push_back({r, T, sigma});
    }
    return inputs;
}

}  // namespace velmora::test
