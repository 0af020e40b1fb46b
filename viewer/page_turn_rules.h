// Whether a page turn is quick enough to go without the wait cursor: the
// cursor costs as much as a quick turn itself, and would only flicker.
#pragma once

#include <cstdint>

#include "text/page_layout.h"

// Characters a turn may lay out before its page and still count as quick: a
// few milliseconds of measuring, well below what the eye sees.
constexpr int32_t kQuickTurnReach = 1 << 22;

// The next turn (backward: the previous page; else the next page, or the
// page at pagePos when the page has no lines) lays out at most its own page
// and kQuickTurnReach characters before it (the previous page reaches back to
// the start of as many paragraphs as it has lines). A turn that starts from a
// paragraph's start further back (a jump, or the previous page, in a long
// text with few LFs) is not quick.
bool turnIsQuick(const PageLayout& page, bool backward);
