#pragma once

namespace velmora {

// Price and greeks of one option. Theta is per trading day (1/252 year), vega and rho per
// percentage point of volatility and rate. A greek that has no value is NaN: gamma at the money
// when sigma*sqrt(T) is 0 (it grows without bound there).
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

// Fills all of `out` and returns true; false for T <= 0, leaving `out` as it was. Where
// sigma*sqrt(T) is 0 each greek is its limit as sigma*sqrt(T) -> 0: away from the money delta is
// the discounted indicator and gamma and vega are 0; at the money d1 and d2 tend to 0, so delta is
// +-D/2 and vega and theta stay finite, while gamma has no value. An infinite sigma*sqrt(T) gives
// the limits of a huge one (the call worth F*D, the put K*D).
bool blackGreeks(double F, double K, double r, double T, double sigma, int isCall, GreekSet& out);

// The call's and the put's prices for the same inputs from one set of terms: the same values as
// blackPrice(..., 1) and blackPrice(..., 0).
struct CallPutPrices {
    double call = 0.0;
    double put = 0.0;
};
CallPutPrices blackCallPut(double F, double K, double r, double T, double sigma);

// The terms that depend on neither the futures price nor the strike, formed once for many prices
// at the same rate, years and volatility.
struct BlackConstants {
    double sT;     // sqrt(T)
    double v;      // sqrt(T) * sigma
    double halfV;  // v * 0.5
    double D;      // exp(-(r * T)), the discount factor
};
BlackConstants blackConstants(double r, double T, double sigma);

// blackPrice(F, K, r, T, sigma, isCall) from blackConstants(r, T, sigma): the same value.
double blackPrice(const BlackConstants& c, double F, double K, int isCall);

}  // namespace velmora
