/*
 * Checks the text of a double two ways: read back by std::from_chars it must give the same bits,
 * over edge values and random ones, and a table pins exact spellings. For finite values
 * shortestDouble and shortestFinite must agree; for NaN and the infinities the first writes a word
 * and the second nothing.
 */
#include "platform/shortest_double.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ShortestDouble, EveryDoubleReadsBackToTheSameBits) {
    std::mt19937_64 bits(20261222);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.07,
                                  1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  14300.0,
                                  -2.0530502534847570};
    for (int i = 0; i < 200000; ++i) {
        // Random bits, not random reals, reach every exponent, both signs and the subnormals.
        // About one pattern in 2048 has the exponent of an infinity or a NaN, near 98 of these
        // 200000, and is dropped because shortestFinite has no text for it.
        const double value = std::bit_cast<double>(bits());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (const double value : values) {
        const std::string text = shortestFinite(value);
        double back = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        // from_chars stops at the first character it can't use, so only an end pointer shows that
        // the whole text was the number.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        // Bits are compared because -0.0 == 0.0 holds, which would hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
        ASSERT_EQ(text.find(','), std::string::npos) << "'.' decimals";
        ASSERT_EQ(shortestDouble(value), text);
    }
}

TEST(ShortestDouble, WritesTheFilesTexts) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* text;    // shortestDouble
        const char* finite;  // shortestFinite and appendShortestFinite
    };
    const Case cases[] = {
        {0.0, "0", "0"},
        {-0.0, "-0", "-0"},                                            // the sign kept
        {14300.0, "14300", "14300"},                                   // an integer, no point
        {9007199254740992.0, "9007199254740992", "9007199254740992"},  // 2^53: every digit
        {1e21, "1e+21", "1e+21"},                                      // shorter than its digits
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {1e-7, "1e-07", "1e-07"},
        {std::numeric_limits<double>::denorm_min(), "5e-324", "5e-324"},
        {std::nextafter(std::numeric_limits<double>::min(), 0.0), "2.225073858507201e-308",
         "2.225073858507201e-308"},  // the largest subnormal
        {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308",
         "-1.7976931348623157e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "nan", ""},
        {kInf, "inf", ""},
        {-kInf, "-inf", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shortestDouble(c.value), c.text);
        EXPECT_EQ(shortestFinite(c.value), c.finite) << c.text;
        // With NaN the line stays "14000,", which leaves an empty last field.
        std::string line = "14000,";
        appendShortestFinite(line, c.value);
        EXPECT_EQ(line, std::string("14000,") + c.finite) << c.text;
    }
}

}  // namespace
}  // namespace velmora
