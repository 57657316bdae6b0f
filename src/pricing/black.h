#pragma once

namespace velmora {

// Price and greeks of one option. Theta is per trading day (1/252 year), vega and rho per
// percentage point of volatility and rate.
struct GreekSet {
    double price = 0.0;
    double delta = 0.0;
    double gamma = 0.0;
    double theta = 0.0;
    double vega = 0.0;
    double rho = 0.0;
    bool operator==(const GreekSet&) const = default;
};

// Black price of a European option on a futures price F with strike K, rate r, years to expiry T
// and volatility sigma; a call when isCall is non-zero. With sigma*sqrt(T) = 0 the price is the
// discounted intrinsic value (0 at the money).
double blackPrice(double F, double K, double r, double T, double sigma, int isCall);

// Fills `out` and returns true; false for T <= 0, leaving `out` as it was.
bool blackGreeks(double F, double K, double r, double T, double sigma, int isCall, GreekSet& out);

}  // namespace velmora
