// The status strip's arithmetic and the start positions of pages and searches.
#include "viewer/viewer_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks the viewer's pure arithmetic on literal numbers, so no window or file is needed. The
// status strip's rectangles come first, then the two mappings across such a strip, from text
// position to pixel and from tapped pixel back to position. The last tests cover how positions and
// ranges outside the text are wrapped, reset or cut.
TEST(ViewerGeometryTest, StatusAreasOfA240By275Client)
{
    // Total part 20 pixels ("12/"), three digits of 6 reserved.
    const StatusGeometry g = statusGeometry(240, 275, 20, 18);
    EXPECT_EQ(g.statusRect.left, 202);
    EXPECT_EQ(g.statusRect.right, 220);
    EXPECT_EQ(g.statusRect.top, 264);
    EXPECT_EQ(g.statusRect.bottom, 275);
    EXPECT_EQ(g.tapRect.left, 3);
    EXPECT_EQ(g.tapRect.right, 199);
    EXPECT_EQ(g.tapRect.top, 264);
    EXPECT_EQ(g.progressTop, 268);
    EXPECT_EQ(g.progressBottom, 271);
}

TEST(ViewerGeometryTest, DecimalDigits)
{
    // The sign isn't counted, so -1 has one digit. INT_MIN is listed because its negation doesn't
    // fit in 32 bits.
    const struct { int32_t n; int digits; } cases[] = {
        {0, 1}, {9, 1}, {10, 2}, {999, 3}, {1000, 4}, {-1, 1}, {INT_MAX, 10}, {INT_MIN, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalDigits(c.n), c.digits) << c.n;
}

// The strip 3 .. 202: its last pixel, 202, stands for the text's last
// character, for the taps as for the progress line.
TEST(ViewerGeometryTest, ProgressRunsFromTheLeftEndThroughTheStripsLastPixel)
{
    const PageRect strip{3, 0, 203, 11};
    EXPECT_EQ(progressRight(0, 1000, strip), 3);    // nothing drawn at the start
    EXPECT_EQ(progressRight(500, 1000, strip), 103);
    EXPECT_EQ(progressRight(999, 1000, strip), 203);  // drawn up to 203: through 202
    EXPECT_EQ(progressRight(5000, 1000, strip), 203);
    EXPECT_EQ(progressRight(0, 0, strip), 3);
    EXPECT_EQ(progressRight(0, 1, strip), 3);
    // A 64-bit product: 2^31 - 2 times a 200-pixel span does not overflow.
    EXPECT_EQ(progressRight(INT_MAX - 1, INT_MAX, strip), 203);
}

TEST(ViewerGeometryTest, TapJumpsInProportionAndTheLastPixelToTheLastCharacter)
{
    const PageRect strip{3, 0, 203, 11};
    const struct { int x; int32_t length; int32_t position; } cases[] = {
        {3, 1001, 0},
        {103, 1001, 502},
        {202, 1001, 1000},
        {203, 1001, 1000},
        {INT_MAX, 1001, 1000},
        {-50, 1001, 0},
        {202, 20 * 1024 * 1024, 20 * 1024 * 1024 - 1},  // a 20 MB log
        {202, INT_MAX, INT_MAX - 1},
        {201, INT_MAX, static_cast<int32_t>(int64_t{198} * (INT_MAX - 1) / 199)},
        {202, 1, 0},
        {150, 2, 0},
        {202, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tapPosition(c.x, c.length, strip), c.position) << c.x << " in " << c.length;
    // No text, or a strip of no width (or less): nothing to jump to; a strip
    // of one pixel is the start.
    EXPECT_EQ(tapPosition(100, 0, strip), -1);
    EXPECT_EQ(tapPosition(3, 1001, PageRect{3, 0, 3, 11}), -1);
    EXPECT_EQ(tapPosition(3, 1001, PageRect{3, 0, -40, 11}), -1);
    EXPECT_EQ(tapPosition(3, 1001, PageRect{3, 0, 4, 11}), 0);
}

TEST(ViewerGeometryTest, TapsAndProgressShareOneScale)
{
    // Wherever the pen taps, the line drawn for the character it jumps to
    // ends at that pixel in a text with a character or more per pixel, and
    // reaches it in a shorter one; it never reaches a pixel that would jump
    // past that character.
    const PageRect strip{3, 0, 203, 11};
    for (const int32_t length : {2, 10, 150, 200, 1001, 20 * 1024 * 1024 + 7, INT_MAX})
        for (int x = 4; x < strip.right; ++x) {
            const int32_t position = tapPosition(x, length, strip);
            const int right = progressRight(position, length, strip);
            if (position == 0)
                continue;  // the start draws nothing
            if (length > 200)
                ASSERT_EQ(right, x + 1) << x << " in " << length;
            ASSERT_GE(right, x + 1) << x << " in " << length;
            if (right < strip.right)
                ASSERT_GT(tapPosition(right, length, strip), position) << x << " in " << length;
        }
}

TEST(ViewerGeometryTest, StartAndFindPositionsStayInsideTheText)
{
    EXPECT_EQ(startPosition(5, 10), 5);
    // A position equal to the length is already outside and restarts at 0.
    EXPECT_EQ(startPosition(10, 10), 0);
    EXPECT_EQ(startPosition(-3, 10), 0);
    EXPECT_EQ(startPosition(0, 0), 0);

    // Forward starts one after findPos and wraps to 0; backward starts one before and wraps to
    // length - 1.
    const struct { int32_t findPos, length; bool backward; int32_t start; } cases[] = {
        {0, 10, false, 1},   {8, 10, false, 9},  {9, 10, false, 0},  {25, 10, false, 0},
        {5, 10, true, 4},    {0, 10, true, 9},   {25, 10, true, 9},  {-7, 10, false, 0},
        {0, 1, false, 0},    {0, 1, true, 0},    {3, 0, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextFindStart(c.findPos, c.length, c.backward), c.start)
            << c.findPos << " in " << c.length << (c.backward ? " backward" : " forward");
}

TEST(ViewerGeometryTest, FoundRangesAreDroppedOrClampedToTheText)
{
    // Only a kept range has its last index cut: 8..12 becomes 8..9, while the dropped 10..12 keeps
    // its 12.
    const struct { int32_t first, last, length; bool kept; int32_t fittedLast; } cases[] = {
        {2, 4, 10, true, 4}, {8, 12, 10, true, 9}, {10, 12, 10, false, 12},
        {-1, 3, 10, false, 3}, {0, 0, 0, false, 0}, {5, 4, 10, false, 4},
    };
    for (const auto& c : cases) {
        int32_t first = c.first, last = c.last;
        EXPECT_EQ(fitRange(first, last, c.length), c.kept) << c.first << ".." << c.last;
        EXPECT_EQ(last, c.fittedLast);
    }
}

TEST(ViewerGeometryTest, SelectionsInEitherDirectionFitTheText)
{
    const struct { int32_t anchor, end, length; bool kept; int32_t fittedAnchor, fittedEnd; } cases[] = {
        {2, 4, 10, true, 2, 4},   {4, 2, 10, true, 4, 2},      // dragged rightward, leftward
        {8, 12, 10, true, 8, 9},  {12, 8, 10, true, 9, 8},     // running past the text's end
        {5, 5, 10, true, 5, 5},   {9, 0, 10, true, 9, 0},
        {10, 12, 10, false, 10, 12}, {12, 10, 10, false, 12, 10},  // wholly past it
        {0, 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        int32_t anchor = c.anchor, end = c.end;
        EXPECT_EQ(fitSelection(anchor, end, c.length), c.kept) << c.anchor << ".." << c.end;
        if (c.kept) {
            EXPECT_EQ(anchor, c.fittedAnchor) << c.anchor << ".." << c.end;
            EXPECT_EQ(end, c.fittedEnd) << c.anchor << ".." << c.end;
        }
    }
}

} // namespace
