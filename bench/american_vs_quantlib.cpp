// Velmora's American models and QuantLib's on the same inputs, timed side by side in one run:
// every repetition times each pair once, in alternating order, and the table shows the medians
// and their ratio. The run is pinned to one processor.
//
// The options: the default inputs' strikes 10000 to 19000 (futures price 14300, rate 0.07,
// volatility 0.3, 90 days), calls and puts. QuantLib prices them with its Barone-Adesi and
// Whaley engine and its Leisen-Reimer binomial engine, the dividend yield equal to the rate (cost
// of carry 0). Its BAW engine gives no greeks: a user takes them by revaluing at bumped inputs,
// which the "price + 5 greeks" row does (nine values: F, sigma, r and the expiry up and down).
// Its binomial engine gives delta and gamma from the tree it prices on, as ours does; vega, rho
// and theta are revalued at bumped inputs on both sides (six more trees). The tree rows time one
// tree of the model's finer size on both sides (the model adds a tree of 113 steps, 5 % more).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <ql/exercise.hpp>
#include <ql/instruments/vanillaoption.hpp>
#include <ql/pricingengines/vanilla/baroneadesiwhaleyengine.hpp>
#include <ql/pricingengines/vanilla/binomialengine.hpp>
#include <ql/processes/blackscholesprocess.hpp>
#include <ql/quotes/simplequote.hpp>
#include <ql/settings.hpp>
#include <ql/termstructures/volatility/equityfx/blackconstantvol.hpp>
#include <ql/termstructures/yield/flatforward.hpp>
#include <ql/time/calendars/nullcalendar.hpp>
#include <ql/time/daycounters/actual365fixed.hpp>

#include "pricing/binomial.h"
#include "pricing/whaley.h"
#include "side_by_side.h"

namespace {

namespace ql = QuantLib;
using namespace velmora;

volatile double sink = 0.0;

constexpr double kF = 14300.0;
constexpr double kR = 0.07;
constexpr double kSigma = 0.3;
constexpr int kDays = 90;
const double kT = kDays / 365.0;

struct Option {
    double K;
    int isCall;
};

std::vector<Option> gridOptions() {
    std::vector<Option> options;
    for (int i = 0; i < 10; ++i) {
        for (const int isCall : {1, 0}) {
            options.push_back({10000.0 + 1000.0 * i, isCall});
        }
    }
    return options;
}

// QuantLib's side: for each option and engine a market of flat curves and quotes of its own (so
// that a bumped quote notifies only that option) and the option built once at 90, 89 and 91
// days; a price is a recalculation, a bumped input a change of quote.
class QuantLibOption {
public:
    QuantLibOption(const Option& o, bool tree) {
        ql::Settings::instance().evaluationDate() = today_;
        const ql::Handle<ql::YieldTermStructure> curve(
            ql::ext::make_shared<ql::FlatForward>(today_, ql::Handle<ql::Quote>(rate_), dayCount_));
        const ql::Handle<ql::BlackVolTermStructure> volatility(
            ql::ext::make_shared<ql::BlackConstantVol>(
                today_, ql::NullCalendar(), ql::Handle<ql::Quote>(volatility_), dayCount_));
        const auto process = ql::ext::make_shared<ql::BlackScholesMertonProcess>(
            ql::Handle<ql::Quote>(futures_), curve, curve, volatility);
        ql::ext::shared_ptr<ql::PricingEngine> engine;
        if (tree) {
            engine = ql::ext::make_shared<ql::BinomialVanillaEngine<ql::LeisenReimer>>(
                process, static_cast<ql::Size>(kFineTreeSteps));
        } else {
            engine = ql::ext::make_shared<ql::BaroneAdesiWhaleyApproximationEngine>(process);
        }
        const auto payoff = ql::ext::make_shared<ql::PlainVanillaPayoff>(
            o.isCall != 0 ? ql::Option::Call : ql::Option::Put, o.K);
        at_.reserve(3);
        for (const int days : {kDays, kDays - 1, kDays + 1}) {
            at_.emplace_back(payoff,
                             ql::ext::make_shared<ql::AmericanExercise>(today_, today_ + days));
            at_.back().setPricingEngine(engine);
        }
    }

    double price() {
        at_[0].recalculate();
        return at_[0].NPV();
    }
    double treeGreeks() { return at_[0].delta() + at_[0].gamma(); }

    // Revalued at F, sigma and r bumped up and down and at a day less and more to expiry: the
    // numbers of the greeks that the engine does not give, summed.
    double bumped() {
        double sum = 0.0;
        for (const auto& quote : {futures_, volatility_, rate_}) {
            const double value = quote->value();
            quote->setValue(value * (1.0 + 1e-4));
            sum += at_[0].NPV();
            quote->setValue(value * (1.0 - 1e-4));
            sum += at_[0].NPV();
            quote->setValue(value);
        }
        for (std::size_t i = 1; i < at_.size(); ++i) {
            at_[i].recalculate();
            sum += at_[i].NPV();
        }
        return sum;
    }

    // Revalued at sigma and r bumped and at the other two expiries: what a tree's user does for
    // vega, rho and theta.
    double bumpedBeyondTheTree() {
        double sum = 0.0;
        for (const auto& quote : {volatility_, rate_}) {
            const double value = quote->value();
            quote->setValue(value * (1.0 + 1e-4));
            sum += at_[0].NPV();
            quote->setValue(value * (1.0 - 1e-4));
            sum += at_[0].NPV();
            quote->setValue(value);
        }
        for (std::size_t i = 1; i < at_.size(); ++i) {
            at_[i].recalculate();
            sum += at_[i].NPV();
        }
        return sum;
    }

private:
    ql::Date today_{14, ql::March, 2006};
    ql::DayCounter dayCount_ = ql::Actual365Fixed();
    ql::ext::shared_ptr<ql::SimpleQuote> futures_ = ql::ext::make_shared<ql::SimpleQuote>(kF);
    ql::ext::shared_ptr<ql::SimpleQuote> rate_ = ql::ext::make_shared<ql::SimpleQuote>(kR);
    ql::ext::shared_ptr<ql::SimpleQuote> volatility_ =
        ql::ext::make_shared<ql::SimpleQuote>(kSigma);
    std::vector<ql::VanillaOption> at_;
};

struct QuantLibSide {
    explicit QuantLibSide(const std::vector<Option>& options) {
        whaley.reserve(options.size());
        tree.reserve(options.size());
        for (const Option& o : options) {
            whaley.emplace_back(o, false);
            tree.emplace_back(o, true);
        }
    }
    std::vector<QuantLibOption> whaley;
    std::vector<QuantLibOption> tree;
};

std::vector<bench::Pair> whaleyPairs(const std::vector<Option>& options, QuantLibSide& quantLib) {
    constexpr int kPasses = 50;  // grid passes per timed batch
    const double perOption = static_cast<double>(kPasses) * static_cast<double>(options.size());
    std::vector<bench::Pair> pairs;
    pairs.push_back({"Whaley price, per option", "ns", perOption,
                     [&options] {
                         double sum = 0.0;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (const Option& o : options) {
                                 sum += whaleyPrice(kF, o.K, kR, kT, kSigma, o.isCall);
                             }
                         }
                         sink = sum;
                     },
                     [&quantLib] {
                         double sum = 0.0;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (QuantLibOption& option : quantLib.whaley) {
                                 sum += option.price();
                             }
                         }
                         sink = sum;
                     },
                     "QuantLib BAW engine"});
    pairs.push_back({"Whaley price + 5 greeks, per option", "ns", perOption,
                     [&options] {
                         double sum = 0.0;
                         GreekSet g;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (const Option& o : options) {
                                 whaleyGreeks(kF, o.K, kR, kT, kSigma, o.isCall, g);
                                 sum += g.price + g.delta + g.gamma + g.theta + g.vega + g.rho;
                             }
                         }
                         sink = sum;
                     },
                     [&quantLib] {
                         double sum = 0.0;
                         for (int pass = 0; pass < kPasses; ++pass) {
                             for (QuantLibOption& option : quantLib.whaley) {
                                 sum += option.price() + option.bumped();
                             }
                         }
                         sink = sum;
                     },
                     "BAW engine, greeks by revaluing"});
    return pairs;
}

std::vector<bench::Pair> treePairs(const std::vector<Option>& options, QuantLibSide& quantLib) {
    const double perOption = 1000.0 * static_cast<double>(options.size());  // microseconds
    std::vector<bench::Pair> pairs;
    pairs.push_back({"tree price, 571 steps (the model's finer tree), per option", "us", perOption,
                     [&options] {
                         double sum = 0.0;
                         for (const Option& o : options) {
                             sum += binomialTreePrice(kF, o.K, kR, kT, kSigma, o.isCall,
                                                      kFineTreeSteps);
                         }
                         sink = sum;
                     },
                     [&quantLib] {
                         double sum = 0.0;
                         for (QuantLibOption& option : quantLib.tree) {
                             sum += option.price();
                         }
                         sink = sum;
                     },
                     "QuantLib LR engine, 571 steps"});
    pairs.push_back({"tree price + 5 greeks, per option", "us", perOption,
                     [&options] {
                         double sum = 0.0;
                         GreekSet g;
                         for (const Option& o : options) {
                             binomialTreeGreeks(kF, o.K, kR, kT, kSigma, o.isCall, g,
                                                kFineTreeSteps);
                             sum += g.price + g.delta + g.gamma + g.theta + g.vega + g.rho;
                         }
                         sink = sum;
                     },
                     [&quantLib] {
                         double sum = 0.0;
                         for (QuantLibOption& option : quantLib.tree) {
                             sum += option.price() + option.treeGreeks();
                             sum += option.bumpedBeyondTheTree();
                         }
                         sink = sum;
                     },
                     "LR engine, vega rho theta revalued"});
    return pairs;
}

}  // namespace

int main() {
    const std::vector<Option> options = gridOptions();
    QuantLibSide quantLib(options);
    bench::OneProcessor pinned;

    std::vector<bench::Pair> whaley = whaleyPairs(options, quantLib);
    bench::runInterleaved(whaley, 3);  // warm-up, not counted
    for (bench::Pair& p : whaley) {
        p.velmoraTimes.clear();
        p.referenceTimes.clear();
    }
    bench::runInterleaved(whaley, 101);

    std::vector<bench::Pair> tree = treePairs(options, quantLib);
    bench::runInterleaved(tree, 11);

    std::printf("medians of interleaved repetitions; ratio = Velmora / reference\n");
    bench::print(whaley, 40, 34);
    bench::print(tree, 40, 34);
    std::printf(
        "%zu options: F 14300, K 10000..19000, r 0.07, sigma 0.3, 90 days, calls and puts\n",
        options.size());
    return 0;
}
