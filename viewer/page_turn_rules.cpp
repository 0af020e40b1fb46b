// How far back a page turn starts laying out.
#include "viewer/page_turn_rules.h"

#include <algorithm>

namespace {

// The paragraphs-th LF counted back from the units before end (end itself
// not counted) lies within reach, or the text's start does: that many
// paragraphs ending at end all start near.
bool paragraphsStartNear(const TextUnit* text, int32_t end, int32_t paragraphs)
{
    if (end <= kQuickTurnReach)
        return true;
    int32_t found = 0;
    for (int32_t i = end - 1; i >= end - kQuickTurnReach; --i) {
        if (text[i] == kLineFeed && ++found >= paragraphs)
            return true;
    }
    return false;
}

} // namespace

bool turnIsQuick(const PageLayout& page, bool backward)
{
    if (!page.text || page.textLength <= 0)
        return true;
    const int32_t position = std::min(std::max(page.pagePos, 0), page.textLength);
    // Each paragraph gives the previous page a line at least, so it lays out
    // linesPerPage of them at most, each from its start.
    if (backward)
        return paragraphsStartNear(page.text, std::max(position - 1, 0), std::max(page.linesPerPage, 1));
    // The next page starts where this one ends and lays out no more than itself.
    if (!page.pageLines.empty())
        return true;
    return paragraphsStartNear(page.text, position, 1);
}
