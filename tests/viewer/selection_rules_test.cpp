// Paint pieces, pen hits and the redraws of a stylus drag, on a page laid
// out with 10-pixel characters.
#include "viewer/selection_rules.h"

#include "tests/text/text_units.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class TenPixels : public CharMeasurer {
public:
    std::map<TextUnit, int> special;
    int measureChar(TextUnit ch) override
    {
        auto found = special.find(ch);
        return found != special.end() ? found->second : 10;
    }
};

using Ranges = std::vector<CharRange>;

class SelectionRulesTest : public ::testing::Test {
protected:
    TenPixels measurer;
    CharWidthCache widths{measurer};
    PageListener quiet;
    PageLayout layout;
    Text text;

    // Lines of 10 pixels, wrapWidth 40: at most four characters a line.
    void open(const char* content, int linesPerPage = 4)
    {
        text = units(content);
        layout.text = text.data();
        layout.textLength = static_cast<int32_t>(text.size());
        layout.pagePos = 0;
        layout.applyFontMetrics(10, 16, 46, 14 + linesPerPage * 10, widths, quiet);
    }

    // The centre of character i's cell on line k.
    static int xOf(int column) { return 3 + column * 10 + 5; }
    static int yOf(int line) { return 3 + line * 10 + 5; }

    // Which characters a sequence of redraws leaves selected, starting from
    // those selected before: the screen as the redraws make it.
    static std::set<int32_t> apply(std::set<int32_t> selected, const Ranges& redraws)
    {
        for (const CharRange& r : redraws)
            for (int32_t i = r.first; i <= r.last; ++i) {
                if (r.selected)
                    selected.insert(i);
                else
                    selected.erase(i);
            }
        return selected;
    }
};

TEST_F(SelectionRulesTest, SixRedrawCases)
{
    const struct { int32_t a, e, h; Ranges expected; } cases[] = {
        {5, 6, 9, {{7, 9, true}}},                   // forward, growing
        {5, 9, 6, {{7, 9, false}}},                  // forward, shrinking
        {5, 2, 8, {{2, 4, false}, {5, 8, true}}},    // from behind the anchor to past it
        {5, 3, 1, {{1, 2, true}}},                   // backward, growing
        {5, 1, 3, {{1, 2, false}}},                  // backward, shrinking
        {5, 8, 2, {{6, 8, false}, {2, 4, true}}},    // from past the anchor to behind it
        {5, 5, 2, {{2, 4, true}}},                   // ... from the anchor alone
        {5, 7, 7, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selectionRedraws(c.a, c.e, c.h), c.expected) << c.a << " " << c.e << " " << c.h;
}

TEST_F(SelectionRulesTest, EveryDragLeavesExactlyTheRangeHighlighted)
{
    // From any selection to any new end, what the redraws leave on screen is
    // the new selection and nothing else.
    for (int32_t a = 0; a < 8; ++a)
        for (int32_t e = 0; e < 8; ++e)
            for (int32_t h = 0; h < 8; ++h) {
                std::set<int32_t> before, after;
                for (int32_t i = std::min(a, e); i <= std::max(a, e); ++i)
                    before.insert(i);
                for (int32_t i = std::min(a, h); i <= std::max(a, h); ++i)
                    after.insert(i);
                EXPECT_EQ(apply(before, selectionRedraws(a, e, h)), after) << a << " " << e << " " << h;
            }
}

TEST_F(SelectionRulesTest, PenHits)
{
    open("ab cd\n\nxyz");  // lines "ab c" broken at the space: "ab ", "cd\n", "\n", "xyz"
    ASSERT_EQ(layout.pageLines.size(), 4u);
    EXPECT_EQ(hitCharacter(layout, widths, xOf(0), yOf(0), false), 0);
    EXPECT_EQ(hitCharacter(layout, widths, 3, yOf(0), false), 0);        // a cell's left edge
    EXPECT_EQ(hitCharacter(layout, widths, 12, yOf(0), false), 0);       // its last pixel
    EXPECT_EQ(hitCharacter(layout, widths, 13, yOf(0), false), 1);
    EXPECT_EQ(hitCharacter(layout, widths, xOf(1), yOf(1), false), 4);  // "d" of "cd\n"
    EXPECT_EQ(hitCharacter(layout, widths, xOf(2), yOf(1), false), -1); // the hidden LF
    EXPECT_EQ(hitCharacter(layout, widths, xOf(2), yOf(1), true), 4);   // past the end with an anchor
    EXPECT_EQ(hitCharacter(layout, widths, xOf(0), yOf(2), true), -1);  // a line of only an LF
    EXPECT_EQ(hitCharacter(layout, widths, xOf(0), yOf(4), true), -1);  // below the last line
    EXPECT_EQ(hitCharacter(layout, widths, xOf(0), 2, true), -1);       // above the first
    EXPECT_EQ(hitCharacter(layout, widths, xOf(0), -30000, true), -1);  // a captured pen far off
    // Left of a line's first character (its margin, or a captured pen far
    // off): the first character with an anchor, nothing without.
    for (const int x : {0, 1, 2, -30000}) {
        EXPECT_EQ(hitCharacter(layout, widths, x, yOf(1), true), 3) << x;
        EXPECT_EQ(hitCharacter(layout, widths, x, yOf(3), true), 7) << x;
        EXPECT_EQ(hitCharacter(layout, widths, x, yOf(1), false), -1) << x;
    }
}

TEST_F(SelectionRulesTest, DragStartsOffSpacesAndMovesOverThem)
{
    open("ab cd\n\nxyz");
    int32_t anchor = -1, end = -1;
    EXPECT_TRUE(trackSelection(layout, widths, xOf(2), yOf(0), anchor, end).empty());  // the space
    EXPECT_EQ(anchor, -1);
    EXPECT_EQ(trackSelection(layout, widths, xOf(1), yOf(0), anchor, end), (Ranges{{1, 1, true}}));
    EXPECT_EQ(anchor, 1);
    EXPECT_EQ(trackSelection(layout, widths, xOf(2), yOf(0), anchor, end), (Ranges{{2, 2, true}}));
    EXPECT_TRUE(trackSelection(layout, widths, xOf(2), yOf(0), anchor, end).empty());  // same character
    EXPECT_EQ(trackSelection(layout, widths, 45, yOf(1), anchor, end), (Ranges{{3, 4, true}}));
    EXPECT_EQ(end, 4);
    EXPECT_TRUE(trackSelection(layout, widths, xOf(0), yOf(2), anchor, end).empty());  // LF-only line
    EXPECT_TRUE(trackSelection(layout, widths, xOf(0), 400, anchor, end).empty());     // below
    EXPECT_EQ(end, 4);
    // Back over the anchor: the forward part goes, the backward part comes.
    EXPECT_EQ(trackSelection(layout, widths, xOf(0), yOf(0), anchor, end),
              (Ranges{{2, 4, false}, {0, 0, true}}));
    EXPECT_EQ(anchor, 1);
    EXPECT_EQ(end, 0);
}

TEST_F(SelectionRulesTest, PagePiecesSplitAtTheSelection)
{
    open("abcd\nefg\n\nhi", 4);  // "abcd\n", "efg\n", "\n", "hi"
    ASSERT_EQ(layout.pageLines.size(), 4u);
    struct Piece { int line; int32_t first, last; int x; bool selected; };
    auto pieces = [&](int32_t anchor, int32_t end) {
        std::vector<Piece> out;
        for (const TextPiece& p : pagePieces(layout, widths, anchor, end)) {
            EXPECT_EQ(p.y, 3 + p.line * 10);
            out.push_back({p.line, p.first, p.last, p.x, p.selected});
        }
        return out;
    };
    auto same = [](const std::vector<Piece>& got, const std::vector<Piece>& want) {
        if (got.size() != want.size())
            return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i].line != want[i].line || got[i].first != want[i].first || got[i].last != want[i].last ||
                got[i].x != want[i].x || got[i].selected != want[i].selected)
                return false;
        return true;
    };
    // No selection: each line without its LF; the LF-only line draws nothing.
    EXPECT_TRUE(same(pieces(-1, -1), {{0, 0, 3, 3, false}, {1, 5, 7, 3, false}, {3, 10, 11, 3, false}}));
    // A selection from "c" to "f", given backwards: split on both lines.
    EXPECT_TRUE(same(pieces(6, 2), {{0, 0, 1, 3, false}, {0, 2, 3, 23, true}, {1, 5, 6, 3, true},
                                    {1, 7, 7, 23, false}, {3, 10, 11, 3, false}}));
    // A selection that began on an earlier page and ends inside the first line.
    layout.pagePos = 5;
    layout.pageLines.clear();
    layout.layoutForward(widths, quiet);
    EXPECT_TRUE(same(pieces(0, 5), {{0, 5, 5, 3, true}, {0, 6, 7, 13, false}, {2, 10, 11, 3, false}}));
}

TEST_F(SelectionRulesTest, RangePiecesDrawOnlyTheRange)
{
    open("abcd\nefg\n\nhi", 4);
    const std::vector<TextPiece> pieces = rangePieces(layout, widths, 2, 10, true);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].first, 2);
    EXPECT_EQ(pieces[0].last, 3);  // not the LF
    EXPECT_EQ(pieces[0].x, 23);
    EXPECT_EQ(pieces[1].first, 5);
    EXPECT_EQ(pieces[1].last, 7);
    EXPECT_EQ(pieces[2].first, 10);
    EXPECT_EQ(pieces[2].last, 10);
    EXPECT_EQ(pieces[2].line, 3);
    for (const TextPiece& p : pieces)
        EXPECT_TRUE(p.selected);
    // From -1: from the page's first character.
    const std::vector<TextPiece> fromTop = rangePieces(layout, widths, -1, 0, false);
    ASSERT_EQ(fromTop.size(), 1u);
    EXPECT_EQ(fromTop[0].first, 0);
    EXPECT_EQ(fromTop[0].last, 0);
    EXPECT_FALSE(fromTop[0].selected);
}

} // namespace
