// Status strip areas, progress, tap-to-jump and start positions.
#include "viewer/viewer_geometry.h"

#include <algorithm>

// Turns sizes and text positions of the viewer's status strip into each other with plain integer
// arithmetic that keeps no state. statusGeometry lays out the strip first; its tapRect then gives
// progressRight and tapPosition their common scale through stripSteps, so line and taps agree. The
// remaining functions bring stored or found positions inside the current text before it is
// indexed.
int decimalDigits(int32_t n)
{
    // Widened before negating, since the lowest int32_t has no positive counterpart in 32 bits.
    int64_t value = n < 0 ? -int64_t{n} : n;
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

StatusGeometry statusGeometry(int width, int height, int totalPartWidth, int reservedWidth)
{
    StatusGeometry g;
    const int top = height - kStatusHeight;
    // Filled from the right: with width 240, total part 30 and reserved 25, the current number
    // spans 185 to 210.
    g.statusRect = PageRect{width - totalPartWidth - reservedWidth, top, width - totalPartWidth, height};
    g.tapRect = PageRect{kTextMargin, top, g.statusRect.left - kTextMargin, height};
    g.progressLeft = kTextMargin;
    g.progressTop = height - pocketpc::scaled(7);
    g.progressBottom = height - pocketpc::scaled(4);
    return g;
}

namespace {

// Pixels of the strip after its first: the last one is kTextMargin + this.
int64_t stripSteps(const PageRect& tapRect)
{
    return int64_t{tapRect.right} - 1 - kTextMargin;
}

} // namespace

int progressRight(int32_t last, int32_t textLength, const PageRect& tapRect)
{
    const int64_t steps = stripSteps(tapRect);
    if (last <= 0 || textLength <= 1 || steps < 0)
        return kTextMargin;
    // The last pixel whose tap jumps to last or before it: the line covers
    // what a tap on it would bring back to this page or an earlier one.
    const int64_t end = std::min<int64_t>(last, textLength - 1);
    // Inverts tapPosition's rounding down. With margin 3, 100 steps, 11 characters and last 5,
    // pixels is 599 / 10 = 59: offset 59 still taps to 5, offset 60 to 6.
    const int64_t pixels = std::min(steps, ((end + 1) * steps - 1) / (textLength - 1));
    return static_cast<int>(kTextMargin + pixels + 1);
}

int32_t tapPosition(int x, int32_t textLength, const PageRect& tapRect)
{
    const int64_t steps = stripSteps(tapRect);
    if (textLength <= 0 || steps < 0)
        return -1;
    // Also keeps the division below from dividing by zero.
    if (steps == 0 || textLength == 1)
        return 0;
    const int64_t offset = std::clamp<int64_t>(int64_t{x} - kTextMargin, 0, steps);
    return static_cast<int32_t>(offset * (textLength - 1) / steps);
}

int32_t startPosition(int32_t remembered, int32_t textLength)
{
    return remembered >= 0 && remembered < textLength ? remembered : 0;
}

int32_t nextFindStart(int32_t findPos, int32_t textLength, bool backward)
{
    if (textLength <= 0)
        return 0;
    if (backward) {
        // A findPos past a shortened text is pulled back first: 20 in 10 characters starts at 9.
        const int32_t start = std::min(findPos, textLength) - 1;
        return start < 0 ? textLength - 1 : start;
    }
    const int32_t start = std::max(findPos, -1) + 1;
    return start >= textLength ? 0 : start;
}

bool fitRange(int32_t& first, int32_t& last, int32_t textLength)
{
    if (first < 0 || first >= textLength || last < first)
        return false;
    last = std::min(last, textLength - 1);
    return true;
}

bool fitSelection(int32_t& anchor, int32_t& end, int32_t textLength)
{
    // An unset end of -1 makes the minimum negative, so it is refused with both ends untouched.
    const int32_t first = std::min(anchor, end);
    if (first < 0 || first >= textLength)
        return false;
    anchor = std::min(anchor, textLength - 1);
    end = std::min(end, textLength - 1);
    return true;
}
