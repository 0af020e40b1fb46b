// Status strip areas, progress, tap-to-jump and start positions.
#include "viewer/viewer_geometry.h"

#include <algorithm>

// Keeps the arithmetic of the viewer's bottom strip and of character positions in one place,
// without state. progressRight and tapPosition scale against the same strip, one from position to
// x, the other from x to position. The remaining functions keep remembered, searched and found
// positions inside the text.
int decimalDigits(int32_t n)
{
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
    g.statusRect = PageRect{width - totalPartWidth - reservedWidth, top, width - totalPartWidth, height};
    g.tapRect = PageRect{kTextMargin, top, g.statusRect.left - kTextMargin, height};
    g.progressLeft = kTextMargin;
    g.progressTop = height - 7;
    g.progressBottom = height - 4;
    return g;
}

int progressRight(int32_t lastVisible, int32_t textLength, const PageRect& tapRect)
{
    if (lastVisible <= 0 || textLength <= 0)
        return kTextMargin;
    const int64_t span = int64_t{tapRect.right} - kTextMargin;
    // The product needs 64 bits for long texts. With a right end of 203 the span is 200, so
    // character 50 of 100 gives 3 + 100 = 103.
    return static_cast<int>(kTextMargin + int64_t{lastVisible} * span / textLength);
}

int32_t tapPosition(int x, int32_t textLength, const PageRect& tapRect)
{
    const int64_t span = int64_t{tapRect.right} - kTextMargin;
    if (textLength <= 0 || span <= 0)
        return -1;
    const int64_t offset = std::clamp<int64_t>(int64_t{x} - kTextMargin, 0, span);
    // Scaling by textLength - 1 makes the strip's right end the last character, not one past it.
    return static_cast<int32_t>(offset * (textLength - 1) / span);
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
        // A position beyond the text is cut to its length first, so the search starts at the last
        // character; position 0 wraps there too.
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
