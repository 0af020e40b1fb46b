// Which page turns are quick enough to go without the wait cursor.
#include "viewer/page_turn_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TurnCase {
    const char* what;
    int32_t paragraph;  // units of the long paragraph without LF (0: none)
    bool linesShown;    // the page has lines (a next page, not a jump)
    bool backward;
    bool quick;
};

// A text of short lines, one paragraph of the given length, then short
// lines again; the page stands just after the long paragraph.
class TurnText {
public:
    explicit TurnText(int32_t paragraph)
    {
        for (int i = 0; i < 100; ++i)
            line(40);
        units.insert(units.end(), static_cast<size_t>(paragraph), TextUnit('x'));
        units.push_back(kLineFeed);
        after = static_cast<int32_t>(units.size());
        for (int i = 0; i < 100; ++i)
            line(40);
        page.text = units.data();
        page.textLength = static_cast<int32_t>(units.size());
        page.linesPerPage = 20;
    }
    std::vector<TextUnit> units;
    int32_t after = 0;
    PageLayout page;

private:
    void line(int length)
    {
        units.insert(units.end(), static_cast<size_t>(length), TextUnit('a'));
        units.push_back(kLineFeed);
    }
};

TEST(PageTurnRules, OnlyTurnsThatLayOutFarBeforeTheirPageAreSlow)
{
    const int32_t far = kQuickTurnReach + 1000;
    const TurnCase cases[] = {
        {"next page after a long paragraph", far, true, false, true},
        {"jump just past a long paragraph's LF", far, false, false, true},
        {"previous page after a long paragraph", far, true, true, false},
        {"previous page after a short paragraph", 500, true, true, true},
        {"previous page with no long paragraph", 0, true, true, true},
    };
    for (const TurnCase& c : cases) {
        TurnText text(c.paragraph);
        text.page.pagePos = text.after;
        if (c.linesShown)
            text.page.pageLines.push_back(LineSpan{text.after, 41});
        EXPECT_EQ(turnIsQuick(text.page, c.backward), c.quick) << c.what;
    }
}

TEST(PageTurnRules, AJumpIntoALongParagraphIsSlowUnlessItsStartIsNear)
{
    TurnText text(kQuickTurnReach + 5000);
    const int32_t paragraphStart = text.after - kQuickTurnReach - 5001;
    // The page at a position inside the paragraph: laid out from its start.
    text.page.pagePos = paragraphStart + kQuickTurnReach + 10;
    EXPECT_FALSE(turnIsQuick(text.page, false));
    text.page.pagePos = paragraphStart + kQuickTurnReach - 10;
    EXPECT_TRUE(turnIsQuick(text.page, false));
}

TEST(PageTurnRules, ThePreviousPageCountsAsManyParagraphsAsItHasLines)
{
    // Short lines right before the page, but a long paragraph before them:
    // the previous page reaches into it when it has more lines than they.
    std::vector<TextUnit> units(static_cast<size_t>(kQuickTurnReach) + 10, TextUnit('x'));
    for (int i = 0; i < 5; ++i)
        units.push_back(kLineFeed);
    PageLayout page;
    page.text = units.data();
    page.textLength = static_cast<int32_t>(units.size());
    page.pagePos = page.textLength;
    page.linesPerPage = 3;
    EXPECT_TRUE(turnIsQuick(page, true));
    page.linesPerPage = 10;
    EXPECT_FALSE(turnIsQuick(page, true));
}

TEST(PageTurnRules, ATextWithinTheReachIsAlwaysQuick)
{
    std::vector<TextUnit> units(1000, TextUnit('x'));
    PageLayout page;
    page.text = units.data();
    page.textLength = 1000;
    page.linesPerPage = 20;
    for (int32_t position : {0, 1, 999, 1000, 5000}) {
        page.pagePos = position;
        EXPECT_TRUE(turnIsQuick(page, true)) << position;
        EXPECT_TRUE(turnIsQuick(page, false)) << position;
    }
    page.text = nullptr;
    page.textLength = 0;
    EXPECT_TRUE(turnIsQuick(page, false));
}

} // namespace
