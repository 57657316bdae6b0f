#pragma once

namespace velmora {

// Upper-tail probability Q(x) = P(Z > x) of a standard normal Z: Abramowitz and Stegun 26.2.19,
// exactly 0 beyond |x| > 7.
double normalTail(double x);

// 1 - normalTail(x).
double normalCdf(double x);

// The standard normal density.
double normalPdf(double x);

}  // namespace velmora
