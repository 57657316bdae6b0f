#pragma once

#include <optional>

#include "pricing/black.h"

namespace velmora {

// The pricing model a caller chooses: Black's European model (the program's own, everywhere the
// described pages show prices), or American exercise by Barone-Adesi and Whaley's approximation
// or by the binomial tree at its default number of steps.
enum class PricingModel { black, whaley, binomial };

// The model's price and greeks in blackPrice's and blackGreeks' argument order and units. For
// PricingModel::black they are blackPrice and blackGreeks themselves; for the American models see
// pricing/whaley.h and pricing/binomial.h (both are Black's to the bit where r <= 0).
double modelPrice(PricingModel model, double F, double K, double r, double T, double sigma,
                  int isCall);
bool modelGreeks(PricingModel model, double F, double K, double r, double T, double sigma,
                 int isCall, GreekSet& out);

// The volatility at which the model's price equals `price`, to 1e-10 relative. Every model's
// price rises with sigma, so the answer is bracketed between sigma = 0 and the bound
// sigma*sqrt(T) = 100, and a safeguarded secant search (regula falsi with the Illinois
// correction, halving where a step would leave the bracket) closes the bracket in at most 200
// prices. None when no volatility gives the price: a price at or below the model's price at
// sigma = 0 (the intrinsic value once early exercise pays, the discounted intrinsic value for
// Black's model), at or above its price at the bound, T <= 0, F or K not positive, any input not
// finite. For PricingModel::black this is a second solver of Black's model beside
// strategy/analysis.h's impliedVolatility, which stays the one of the described pages.
std::optional<double> modelImpliedVolatility(PricingModel model, double F, double K, double r,
                                             double T, double price, int isCall);

}  // namespace velmora
