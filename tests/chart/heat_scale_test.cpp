// The heat map's colours: the sign by hue, zero neutral, a colour that only deepens as the amount
// grows, and text of a readable contrast on every colour the scale gives.
#include "chart/heat_scale.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace velmora {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The scale's values over a sweep of 20001 amounts from -1.25 to 1.25 times the limit.
std::vector<double> sweep(double limit) {
    std::vector<double> values;
    for (int i = -10000; i <= 10000; ++i) {
        values.push_back(limit * 1.25 * i / 10000.0);
    }
    return values;
}

// The WCAG formula against values worked out by hand and published pairs.
TEST(HeatScale, ContrastIsTheWcagRatio) {
    struct Case {
        Rgb a;
        Rgb b;
        double ratio;
        const char* why;
    };
    const Case cases[] = {
        {kBlackText, kWhiteText, 21.0, "the largest ratio: (1 + 0.05) / 0.05"},
        {{118, 118, 118}, kWhiteText, 4.54, "#767676 on white, the lightest grey that passes"},
        {{119, 119, 119}, kWhiteText, 4.48, "#777777 on white just fails"},
        {{0, 0, 255}, kWhiteText, 8.59, "pure blue: luminance 0.0722"},
        {{255, 0, 0}, kBlackText, 5.25, "pure red: luminance 0.2126"},
        {{40, 80, 120}, {40, 80, 120}, 1.0, "a colour on itself"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005) << c.why;
        EXPECT_DOUBLE_EQ(contrastRatio(c.a, c.b), contrastRatio(c.b, c.a)) << c.why;
    }
    EXPECT_DOUBLE_EQ(relativeLuminance(kWhiteText), 1.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(kBlackText), 0.0);
}

// Green for a profit, red for a loss, the neutral grey at zero alone; no number has its own grey.
TEST(HeatScale, TheHueIsTheSignAndZeroIsNeutral) {
    for (const double limit : {1.0, 0.01, 2500.0, 1e300}) {
        const HeatScale scale{limit};
        EXPECT_EQ(heatColour(scale, 0.0), kHeatNeutral) << limit;
        EXPECT_EQ(heatColour(scale, -0.0), kHeatNeutral) << limit;
        EXPECT_EQ(heatColour(scale, kNaN), kHeatMissing) << limit;
        EXPECT_EQ(heatColour(scale, limit), kHeatProfitDeepest) << limit;
        EXPECT_EQ(heatColour(scale, -limit), kHeatLossDeepest) << limit;
        EXPECT_EQ(heatColour(scale, kInf), kHeatProfitDeepest) << "held to the limit";
        EXPECT_EQ(heatColour(scale, -kInf), kHeatLossDeepest);
        for (const double v : sweep(limit)) {
            const Rgb colour = heatColour(scale, v);
            EXPECT_NE(colour, kHeatMissing) << v;
            // From a fiftieth of the limit on, the hue says the sign at a glance.
            if (std::fabs(v) >= limit / 50) {
                if (v > 0) {
                    EXPECT_GT(colour.green, colour.red) << v << " is a profit";
                } else {
                    EXPECT_GT(colour.red, colour.green) << v << " is a loss";
                }
            }
        }
    }
    // An amount on a scale of limit 0 (a table of zeros) is beyond it.
    EXPECT_EQ(heatColour(HeatScale{}, 0.0), kHeatNeutral);
    EXPECT_EQ(heatColour(HeatScale{}, 3.0), kHeatProfitDeepest);
}

// Along each side every channel, and so the luminance, falls or stays as the amount grows: the
// colour never lightens; it reaches its deepest at the limit and stays there beyond it.
TEST(HeatScale, TheColourDeepensWithTheAmount) {
    const HeatScale scale{800.0};
    for (const double side : {1.0, -1.0}) {
        Rgb previous = kHeatNeutral;
        double previousIntensity = 0.0;
        double previousLuminance = relativeLuminance(kHeatNeutral);
        int changes = 0;
        for (int i = 1; i <= 12500; ++i) {
            const double v = side * 800.0 * i / 10000.0;
            const double intensity = heatIntensity(scale, v);
            const Rgb colour = heatColour(scale, v);
            ASSERT_GE(intensity, previousIntensity) << v;
            ASSERT_LE(colour.red, previous.red) << v;
            ASSERT_LE(colour.green, previous.green) << v;
            ASSERT_LE(colour.blue, previous.blue) << v;
            const double luminance = relativeLuminance(colour);
            ASSERT_LE(luminance, previousLuminance) << v;
            changes += colour != previous ? 1 : 0;
            previous = colour;
            previousIntensity = intensity;
            previousLuminance = luminance;
        }
        EXPECT_EQ(previousIntensity, 1.0);
        EXPECT_GT(changes, 150) << "a smooth scale, not a few steps";
        EXPECT_LT(relativeLuminance(previous), 0.15) << "the deepest colour is dark";
    }
}

// Black or white text on every colour of the scale (a dense sweep on scales from tiny to huge),
// on the neutral and on the missing cell's grey reads at 4.5:1 at least; and the choice is the
// better of the two.
TEST(HeatScale, TextOnEveryColourReadsAtLeastFourAndAHalfToOne) {
    std::vector<Rgb> colours{kHeatNeutral, kHeatMissing};
    for (const double limit : {1.0, 1e-6, 123456.0}) {
        for (const double v : sweep(limit)) {
            colours.push_back(heatColour(HeatScale{limit}, v));
        }
    }
    int white = 0;
    for (const Rgb colour : colours) {
        const Rgb text = readableTextColour(colour);
        ASSERT_TRUE(text == kBlackText || text == kWhiteText);
        EXPECT_GE(contrastRatio(colour, text), kReadableContrast)
            << int{colour.red} << ',' << int{colour.green} << ',' << int{colour.blue};
        EXPECT_GE(contrastRatio(colour, text),
                  contrastRatio(colour, text == kBlackText ? kWhiteText : kBlackText));
        white += text == kWhiteText ? 1 : 0;
    }
    EXPECT_GT(white, 0) << "the deep colours take white text";
    EXPECT_EQ(readableTextColour(kHeatNeutral), kBlackText);
}

TEST(HeatScale, TheLimitIsTheLargestSizeAmongTheNumbers) {
    const std::vector<double> values{3.0, -12.5, kNaN, 7.0, 0.0, kInf, -kInf};
    EXPECT_EQ(heatScaleOf(values).limit, 12.5);
    EXPECT_EQ(heatScaleOf(std::vector<double>{}).limit, 0.0);
    EXPECT_EQ(heatScaleOf(std::vector<double>{kNaN, 0.0}).limit, 0.0);
    EXPECT_EQ(heatIntensity(HeatScale{12.5}, -6.25), 0.5);
    EXPECT_EQ(heatIntensity(HeatScale{1e308}, 1.5e308), 1.0) << "no overflow";
}

}  // namespace
}  // namespace velmora
