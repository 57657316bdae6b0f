/*
 * Takes the tail at |x| and reflects it for negative x; the distribution is its complement.
 */
#include "pricing/normal.h"

namespace velmora {

double normalTail(double x) {
    return tailWithSign(x, tailAtMagnitude(std::fabs(x)));
}

double normalCdf(double x) {
    return 1.0 - normalTail(x);
}

double normalPdf(double x) {
    return std::exp((x * x) * -0.5) / std::sqrt(6.283185307179586);
}

}  // namespace velmora
