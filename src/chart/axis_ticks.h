#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// A distance between ticks that reads well: 1, 2 or 5 times a power of ten.
struct TickStep {
    std::int32_t mantissa = 1;  // 1, 2 or 5
    std::int32_t exponent = 0;  // the power of ten
    bool operator==(const TickStep&) const = default;

    // The step as the double nearest to it.
    double value() const;
    // The next larger step: 1 -> 2 -> 5 -> 10.
    TickStep next() const;
};

// The smallest step not below `least`, a finite positive distance; nullopt for any other, or where
// the step would be no finite double.
std::optional<TickStep> stepAtLeast(double least);

// The ticks of an axis: every multiple of the step from `low` to `high`, ends included.
struct AxisTicks {
    TickStep step;
    std::int64_t firstIndex = 0;  // the first tick is firstIndex times the step
    std::int32_t count = 0;

    // The i-th tick, 0 <= i < count: the double nearest to the round value.
    double value(std::int32_t i) const;
};

// At most this many ticks make one axis.
inline constexpr std::int32_t kMaxTicks = 10000;

// The ticks at `step` over [low, high]. nullopt when an end is not finite, low > high, or the ticks
// would be more than kMaxTicks or no longer distinct doubles (a step below the ends' resolution).
// A range between two ticks has none.
std::optional<AxisTicks> ticksAt(double low, double high, TickStep step);

// The ticks of the smallest step that puts at most `maxCount` ticks on [low, high]. nullopt for a
// range ticksAt refuses, a range of one value (there is no distance to divide), or maxCount < 1.
std::optional<AxisTicks> niceTicks(double low, double high, std::int32_t maxCount);

// The text of the i-th tick, alike for every tick of the set: fixed with as many decimals as the
// step has ("0.05", "10150"), scientific with as many digits as tell the ticks apart where a fixed
// text would be long ("1.5e+20", "2.0e-13"); zero is "0" in either.
std::u16string tickLabel(const AxisTicks& ticks, std::int32_t i);

}  // namespace velmora
