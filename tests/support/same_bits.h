#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <ios>

#include <gtest/gtest.h>

namespace velmora::test {

// The same bits of a double, or NaN on both sides (a NaN's payload is not a result).
inline ::testing::AssertionResult sameBits(double actual, double expected) {
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected) ||
        (std::isnan(actual) && std::isnan(expected))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hexfloat << actual << " against " << expected;
}

}  // namespace velmora::test
