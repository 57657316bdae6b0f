#pragma once

// Chain files made from known SVI smiles, priced by QuantLib's Black formula: the oracle of the
// market's tests. Each expiry's strikes are evenly spaced in log-moneyness; each strike has a
// call and a put row with the settlement price of the volatility the smile gives it, perhaps
// moved by a known noise first.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <ql/pricingengines/blackformula.hpp>

#include "market/chain_reader.h"
#include "market/svi.h"
#include "market/valuation_terms.h"
#include "support/exact_normal.h"

namespace velmora::test {

// Black's model over an exact normal, as QuantLib's formula is: the pricer of
// market/implied_points_over.h under which the chains' volatilities are recovered to their last
// digits.
struct ExactBlack {
    double price(double F, double K, double r, double T, double sigma, int isCall) const {
        return ExactNormal::price(F, K, r, T, sigma, isCall);
    }
};

struct SviExpiry {
    std::string date;  // YYYY-MM-DD
    SYSTEMTIME expiry;
    double futuresPrice;
    SviParams svi;
};

// The chains' "now": 2026-03-02 10:00.
inline SYSTEMTIME chainNow() {
    return SYSTEMTIME{2026, 3, 0, 2, 10, 0, 0, 0};
}

// Five expiries of a March chain: a serial, then the quarterlies to March 2027, each with a
// smile that is free of butterfly arbitrage and rises with the expiry at every k.
inline std::vector<SviExpiry> fiveSviExpiries() {
    return {
        {"2026-04-10", {2026, 4, 0, 10}, 14210.0, {0.0040, 0.030, -0.45, 0.010, 0.080}},
        {"2026-06-12", {2026, 6, 0, 12}, 14250.0, {0.0090, 0.045, -0.40, 0.020, 0.120}},
        {"2026-09-11", {2026, 9, 0, 11}, 14300.0, {0.0160, 0.060, -0.35, 0.030, 0.160}},
        {"2026-12-11", {2026, 12, 0, 11}, 14350.0, {0.0240, 0.070, -0.30, 0.040, 0.200}},
        {"2027-03-12", {2027, 3, 0, 12}, 14400.0, {0.0320, 0.080, -0.28, 0.050, 0.230}},
    };
}

inline std::string shortest(double value) {
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

struct ChainRecipe {
    std::vector<SviExpiry> expiries = fiveSviExpiries();
    int strikes = 41;    // per expiry
    double kSpan = 0.3;  // strikes from F e^-kSpan to F e^kSpan
    double rate = 0.05;
    bool margined = false;  // prices not discounted
    double noise = 0.0;     // each volatility moved by up to this, uniformly
    std::uint32_t seed = 20260302;
    bool futuresColumn = true;
};

// The volatility of strike K of an expiry, as the recipe makes its price.
inline double sviVolatility(const SviExpiry& e, double K, double years) {
    return std::sqrt(sviVariance(e.svi, std::log(K / e.futuresPrice)).w / years);
}

inline double yearsOf(const SviExpiry& e) {
    ValuationTerms terms;
    terms.now = chainNow();
    return yearsTo(terms, e.expiry);
}

// The strikes of an expiry: F exp(k) at evenly spaced k, rounded to 0.5.
inline std::vector<double> recipeStrikes(const ChainRecipe& recipe, const SviExpiry& e) {
    std::vector<double> strikes;
    for (int i = 0; i < recipe.strikes; ++i) {
        const double k = -recipe.kSpan + 2.0 * recipe.kSpan * i / (recipe.strikes - 1);
        strikes.push_back(std::round(e.futuresPrice * std::exp(k) * 2.0) / 2.0);
    }
    return strikes;
}

// The volatility each strike's price is made from: the smile's, plus the noise.
inline std::vector<std::vector<double>> recipeVolatilities(const ChainRecipe& recipe) {
    std::mt19937 random(recipe.seed);
    std::vector<std::vector<double>> out;
    for (const SviExpiry& e : recipe.expiries) {
        std::vector<double> sigmas;
        for (const double K : recipeStrikes(recipe, e)) {
            const double u = static_cast<double>(random()) / 4294967296.0;  // [0, 1)
            sigmas.push_back(sviVolatility(e, K, yearsOf(e)) + recipe.noise * (2.0 * u - 1.0));
        }
        out.push_back(std::move(sigmas));
    }
    return out;
}

// The chain file of the recipe: expiry, type, strike, settlement (and futures) columns.
inline std::string sviChainText(const ChainRecipe& recipe) {
    namespace ql = QuantLib;
    const std::vector<std::vector<double>> sigmas = recipeVolatilities(recipe);
    std::string text = recipe.futuresColumn ? "Expiry,Type,Strike,Settlement,Futures\n"
                                            : "Expiry,Type,Strike,Settlement\n";
    for (std::size_t i = 0; i < recipe.expiries.size(); ++i) {
        const SviExpiry& e = recipe.expiries[i];
        const double years = yearsOf(e);
        const double discount = recipe.margined ? 1.0 : std::exp(-(recipe.rate * years));
        const std::vector<double> strikes = recipeStrikes(recipe, e);
        for (std::size_t j = 0; j < strikes.size(); ++j) {
            const double stdDev = sigmas[i][j] * std::sqrt(years);
            for (const bool call : {true, false}) {
                const double price = ql::blackFormula(call ? ql::Option::Call : ql::Option::Put,
                                                      strikes[j], e.futuresPrice, stdDev, discount);
                text +=
                    e.date + (call ? ",C," : ",P,") + shortest(strikes[j]) + "," + shortest(price);
                text += recipe.futuresColumn ? "," + shortest(e.futuresPrice) + "\n" : "\n";
            }
        }
    }
    return text;
}

inline ValuationTerms recipeTerms(const ChainRecipe& recipe) {
    ValuationTerms terms;
    terms.now = chainNow();
    terms.rate = recipe.rate;
    terms.style = recipe.margined ? OptionStyle::margined : OptionStyle::premium;
    return terms;
}

inline Chain readRecipe(const ChainRecipe& recipe) {
    ChainReadOptions options;
    options.terms = recipeTerms(recipe);
    return *readChain(sviChainText(recipe), options).chain;
}

}  // namespace velmora::test
