// The screen's scale: fixed numbers at 96 and at 192 dots per inch, back to
// QVGA pixels, and the number that follows the screen's dpi.
#include <gtest/gtest.h>

#include <climits>

#include "pocketpc/screen_scale_rules.h"

namespace {

using namespace pocketpc;

TEST(ScreenScale, FixedNumbersAtEachDpiAndBack)
{
    const struct {
        int qvga, dpi, drawn;
    } cases[] = {
        {11, 96, 11}, {11, 192, 22}, {3, 192, 6}, {0, 192, 0}, {-11, 192, -22},
        {3, 144, 5},  // 4.5 rounds away from zero
        {-3, 144, -5},
        {26, 0, 26},   // no dpi: as QVGA
        {26, -5, 26},
        {INT_MAX, 192, INT_MAX}, {INT_MIN, 192, INT_MIN},  // kept in range
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaleToDpi(c.qvga, c.dpi), c.drawn) << c.qvga << " at " << c.dpi;

    EXPECT_EQ(unscaleFromDpi(302, 192), 151);
    EXPECT_EQ(unscaleFromDpi(301, 192), 151);  // 150.5 rounds up
    EXPECT_EQ(unscaleFromDpi(100, 96), 100);
    // A width set at VGA shown at VGA again comes back within a pixel, and
    // stays there from then on.
    for (int width = 1; width < 700; ++width) {
        const int again = scaleToDpi(unscaleFromDpi(width, 192), 192);
        EXPECT_LE(again - width, 1) << width;
        EXPECT_GE(again - width, -1) << width;
        EXPECT_EQ(scaleToDpi(unscaleFromDpi(again, 192), 192), again) << width;
    }
}

TEST(ScreenScale, ScaledNumbersFollowTheScreensDpi)
{
    constexpr ScaledPixels margin{3};
    setScreenDpi(192);
    EXPECT_EQ(screenDpi(), 192);
    EXPECT_EQ(scaled(26), 52);
    EXPECT_EQ(unscaled(52), 26);
    EXPECT_EQ(margin + 0, 6);
    setScreenDpi(0);
    EXPECT_EQ(screenDpi(), 96);
    EXPECT_EQ(margin + 0, 3);
    EXPECT_EQ(unscaled(52), 52);
}

} // namespace
