// The viewer's status strip arithmetic: the areas of the block numbers and of
// the progress strip, where the progress line ends, where a tap on the strip
// jumps to, and the positions a page or a search may start from.
// No platform headers.
#pragma once

#include "pocketpc/screen_scale_rules.h"
#include "text/page_layout.h"

#include <cstdint>

// Height of the status strip at the bottom of the client area.
constexpr pocketpc::ScaledPixels kStatusHeight{11};
// Left and top margin of the text and left end of the progress line.
constexpr pocketpc::ScaledPixels kTextMargin{3};

struct StatusGeometry {
    // The current block number's area and the strip a tap jumps through.
    PageRect statusRect;
    PageRect tapRect;
    // The progress line: two rows from progressLeft to the moving right end.
    int progressLeft = kTextMargin;
    int progressTop = 0;
    int progressBottom = 0;
};

// Decimal digits of n (at least 1; a minus sign is not a digit).
int decimalDigits(int32_t n);

// The areas for a client of width x height: totalPartWidth is the extent of
// the total block number and "/", reservedWidth the room for the current number.
StatusGeometry statusGeometry(int width, int height, int totalPartWidth, int reservedWidth);

// The strip's pixels 3 .. tapRect.right - 1 (the last one the pen can reach)
// stand for the characters 0 .. textLength - 1 on one scale, for the taps
// and for the progress line alike.

// Right end of the progress line for a page whose last character is last:
// 3 (nothing drawn) at the start, else one past the last pixel whose tap
// jumps to last or before it (a line is drawn up to its end, not through
// it); at the text's end the line runs through the strip's last pixel.
int progressRight(int32_t last, int32_t textLength, const PageRect& tapRect);

// The text position a tap at x on the strip jumps to: the character its
// pixel stands for, so the last pixel jumps to the text's last character;
// -1 when the tap cannot mean a position (no text, or a strip without width).
int32_t tapPosition(int x, int32_t textLength, const PageRect& tapRect);

// Where a page starts from a remembered position: the position when it lies
// inside the text, else the start.
int32_t startPosition(int32_t remembered, int32_t textLength);

// The index a search starts at after the last match at findPos: one further
// in the search's direction, wrapping at either end of the text.
int32_t nextFindStart(int32_t findPos, int32_t textLength, bool backward);

// A found range (first .. last) made to fit a text of textLength characters:
// false when nothing of it lies inside (it is then dropped), else true with
// last pulled back to the text's end.
bool fitRange(int32_t& first, int32_t& last, int32_t textLength);

// A selection or a pending copy (anchor .. end, either order, as the pen
// drew it) made to fit a text of textLength characters: false when its first
// character lies outside, else true with whichever end lies past the text's
// end pulled back to it; the ends keep their order.
bool fitSelection(int32_t& anchor, int32_t& end, int32_t textLength);
