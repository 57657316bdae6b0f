#include "pricing/whaley.h"

#include "pricing/normal.h"

namespace velmora {
namespace {

// The project's normal, and Black's model over it: the European part is blackPrice's bits. Its
// error of up to 1.5e-7 makes a critical price closer than 1e-10 worth nothing more.
struct ProjectNormal {
    static constexpr double boundaryTolerance = 1e-10;
    static double tail(double x) { return normalTail(x); }
    static double pdf(double x) { return normalPdf(x); }
    static double price(double F, double K, double r, double T, double sigma, int isCall) {
        return blackPrice(F, K, r, T, sigma, isCall);
    }
    static bool greeks(double F, double K, double r, double T, double sigma, int isCall,
                       GreekSet& out) {
        return blackGreeks(F, K, r, T, sigma, isCall, out);
    }
};

}  // namespace

double whaleyPrice(double F, double K, double r, double T, double sigma, int isCall) {
    return whaley::price<ProjectNormal>(F, K, r, T, sigma, isCall);
}

bool whaleyGreeks(double F, double K, double r, double T, double sigma, int isCall, GreekSet& out) {
    return whaley::greeks<ProjectNormal>(F, K, r, T, sigma, isCall, out);
}

WhaleyTerms whaleyTerms(double r, double T, double sigma) {
    return whaley::prepare<ProjectNormal>(r, T, sigma);
}

double whaleyPrice(const WhaleyTerms& terms, double F, double K, int isCall) {
    return whaley::price<ProjectNormal>(terms, F, K, isCall);
}

bool whaleyGreeks(const WhaleyTerms& terms, double F, double K, int isCall, GreekSet& out) {
    return whaley::greeks<ProjectNormal>(terms, F, K, isCall, out);
}

double whaleyCriticalPrice(double K, double r, double T, double sigma, int isCall) {
    return whaley::criticalPrice<ProjectNormal>(K, r, T, sigma, isCall);
}

}  // namespace velmora
