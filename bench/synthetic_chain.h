#pragma once

// A synthetic chain file as an exchange writes one: SVI smiles priced by Black's model, for the
// benchmarks that read, solve, fit and show chains.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "market/svi.h"
#include "platform/system_time.h"
#include "pricing/black.h"
#include "pricing/day_count.h"

namespace velmora::bench {

inline const SYSTEMTIME kNow{2026, 3, 0, 2, 10, 0, 0, 0};

inline std::string shortest(double value) {
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// `expiries` monthly expiries from April 2026 of `strikes` strikes each, evenly spaced in
// log-moneyness over +-0.4, every strike with a call and a put row: settlement, bid and ask a
// tick either side, the futures price, volume and open interest.
inline std::string chainText(int expiries, int strikes) {
    std::string text = "Expiry,Type,Strike,Settlement,Bid,Ask,Futures,Volume,Open Interest\n";
    for (int e = 0; e < expiries; ++e) {
        const int month = 4 + e;
        const SYSTEMTIME date{static_cast<std::uint16_t>(2026 + (month - 1) / 12),
                              static_cast<std::uint16_t>((month - 1) % 12 + 1), 0, 12};
        const double T = static_cast<double>(daysBetween(date, kNow)) * kYearsPerDay;
        const double F = 14200.0 + 25.0 * e;
        const SviParams svi{0.035 * T, 0.15 * std::sqrt(T), -0.4, 0.02, 0.3 * std::sqrt(T)};
        std::string day = std::to_string(date.year) + "-" + (date.month < 10 ? "0" : "") +
                          std::to_string(date.month) + "-12";
        for (int i = 0; i < strikes; ++i) {
            const double k = -0.4 + 0.8 * i / (strikes - 1);
            const double K = std::round(F * std::exp(k));
            const double sigma = std::sqrt(sviVariance(svi, std::log(K / F)).w / T);
            for (const int isCall : {1, 0}) {
                const double price = blackPrice(F, K, 0.05, T, sigma, isCall);
                text += day + (isCall != 0 ? ",C," : ",P,") + shortest(K) + "," + shortest(price) +
                        "," + shortest(std::max(0.0, price - 0.5)) + "," + shortest(price + 0.5) +
                        "," + shortest(F) + ",120,3400\n";
            }
        }
    }
    return text;
}

}  // namespace velmora::bench
