#include "chart/axis_ticks.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace velmora {
namespace {

// Steps from 1e-300 to 5e307: their powers of ten are finite, and so are the steps.
constexpr std::int32_t kLowestExponent = -300;
constexpr std::int32_t kHighestExponent = 307;
// A tick index at most this large times a mantissa of at most 5 is an exact double, and the ticks
// it gives are distinct doubles (their distance is more than the resolution of their size).
constexpr double kMaxIndex = 1125899906842624.0;  // 2^50
// Where a fixed text stops reading well and the labels turn scientific.
constexpr double kFixedLimit = 1e12;
constexpr std::int32_t kMaxFixedDecimals = 6;
constexpr std::int32_t kMaxScientificDigits = 15;

double powerOfTen(std::int32_t exponent) {
    return std::pow(10.0, static_cast<double>(exponent));
}

// multiple x 10^exponent with one rounding: a negative power of ten is no exact double, so it
// divides by the positive one, which is exact up to 10^22.
double scaled(double multiple, std::int32_t exponent) {
    return exponent >= 0 ? multiple * powerOfTen(exponent) : multiple / powerOfTen(-exponent);
}

bool validExponent(std::int32_t exponent) {
    return kLowestExponent <= exponent && exponent <= kHighestExponent;
}

}  // namespace

double TickStep::value() const {
    return scaled(static_cast<double>(mantissa), exponent);
}

TickStep TickStep::next() const {
    switch (mantissa) {
        case 1: return {2, exponent};
        case 2: return {5, exponent};
        default: return {1, exponent + 1};
    }
}

std::optional<TickStep> stepAtLeast(double least) {
    if (!(least > 0.0) || !std::isfinite(least)) {
        return std::nullopt;
    }
    // The decade of `least` from its logarithm, then checked on the powers themselves, which the
    // logarithm may miss by one at an exact power of ten.
    const double decade = std::floor(std::log10(least));
    if (decade < kLowestExponent || decade > kHighestExponent) {
        return std::nullopt;
    }
    auto exponent = static_cast<std::int32_t>(decade);
    if (scaled(1.0, exponent) > least) {
        --exponent;
    } else if (exponent < kHighestExponent && scaled(1.0, exponent + 1) <= least) {
        ++exponent;
    }
    for (const std::int32_t mantissa : {1, 2, 5}) {
        if (scaled(mantissa, exponent) >= least) {
            return validExponent(exponent) ? std::optional<TickStep>({mantissa, exponent})
                                           : std::nullopt;
        }
    }
    return validExponent(exponent + 1) ? std::optional<TickStep>({1, exponent + 1}) : std::nullopt;
}

double AxisTicks::value(std::int32_t i) const {
    const double index = static_cast<double>(firstIndex + i);
    return scaled(index * step.mantissa, step.exponent);
}

std::optional<AxisTicks> ticksAt(double low, double high, TickStep step) {
    if (!std::isfinite(low) || !std::isfinite(high) || low > high ||
        !validExponent(step.exponent) ||
        (step.mantissa != 1 && step.mantissa != 2 && step.mantissa != 5)) {
        return std::nullopt;
    }
    const double size = step.value();
    const double lowIndex = low / size;
    const double highIndex = high / size;
    if (!(std::fabs(lowIndex) <= kMaxIndex && std::fabs(highIndex) <= kMaxIndex)) {
        return std::nullopt;
    }
    AxisTicks ticks{step, static_cast<std::int64_t>(std::ceil(lowIndex)), 0};
    auto last = static_cast<std::int64_t>(std::floor(highIndex));
    // The quotients may round across a tick that lies exactly on an end; the ticks decide.
    const auto at = [&ticks](std::int64_t index) {
        return scaled(static_cast<double>(index) * ticks.step.mantissa, ticks.step.exponent);
    };
    if (at(ticks.firstIndex - 1) >= low) {
        --ticks.firstIndex;
    } else if (at(ticks.firstIndex) < low) {
        ++ticks.firstIndex;
    }
    if (at(last + 1) <= high) {
        ++last;
    } else if (at(last) > high) {
        --last;
    }
    const std::int64_t count = std::max<std::int64_t>(0, last - ticks.firstIndex + 1);
    if (count > kMaxTicks) {
        return std::nullopt;
    }
    ticks.count = static_cast<std::int32_t>(count);
    return ticks;
}

std::optional<AxisTicks> niceTicks(double low, double high, std::int32_t maxCount) {
    if (maxCount < 1 || !std::isfinite(low) || !std::isfinite(high) || !(low < high)) {
        return std::nullopt;
    }
    // Halves, so that the width of a range over the whole of the doubles stays finite.
    const double halfWidth = high / 2 - low / 2;
    std::optional<TickStep> step = stepAtLeast(halfWidth / maxCount * 2);
    // That step gives at most one tick more than asked; and ticks too fine for the size of the
    // ends are no distinct doubles. Coarser steps mend both.
    for (int attempt = 0; step && attempt < 3 * (kHighestExponent - kLowestExponent); ++attempt) {
        const std::optional<AxisTicks> ticks = ticksAt(low, high, *step);
        if (ticks && ticks->count <= maxCount) {
            return ticks;
        }
        const TickStep coarser = step->next();
        step = validExponent(coarser.exponent) ? std::optional<TickStep>(coarser) : std::nullopt;
    }
    return std::nullopt;
}

std::u16string tickLabel(const AxisTicks& ticks, std::int32_t i) {
    const double value = ticks.value(i);
    if (value == 0.0) {
        return u"0";
    }
    const double largest = ticks.count > 0 ? std::max(std::fabs(ticks.value(0)),
                                                      std::fabs(ticks.value(ticks.count - 1)))
                                           : std::fabs(value);
    const std::int32_t decimals = std::max(0, -ticks.step.exponent);
    if (largest < kFixedLimit && decimals <= kMaxFixedDecimals) {
        return formatFixed(value, decimals);
    }
    // As many digits after the leading one as the step's place lies below the largest tick's.
    const std::int32_t lead = largest > 0.0
                                  ? static_cast<std::int32_t>(std::floor(std::log10(largest)))
                                  : ticks.step.exponent;
    const std::int32_t digits = std::clamp(lead - ticks.step.exponent, 0, kMaxScientificDigits);
    return formatScientific(value, digits);
}

}  // namespace velmora
