// Which units the text output draws as themselves, and a page's pieces as
// one run of units and moves.
#include "viewer/page_paint_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PagePaintRules, OnlyUnitsNoCallReordersOrShapesAreDrawnAsThemselves)
{
    const struct {
        char16_t unit;
        bool itself;
    } cases[] = {
        {u'a', true},       {u'~', true},       {u'\u00E9', true},  {u'\u0416', true},  {u'\u03A9', true},
        {u'\u2014', true},  {u'\u2401', true},  {u'\u00A4', true},  {u'\u4E2D', true},  {u'\u30A2', true},
        {u'\uAC00', true},  {u'\uFF21', true},  {u'\u2502', true},
        // Line ends and controls are never handed over as themselves.
        {u'\t', false},     {u'\n', false},     {u'\u0001', false}, {u'\u007F', false},
        // Combining marks, which a shaping call may move onto their base.
        {u'\u0301', false}, {u'\u0483', false}, {u'\u20D7', false}, {u'\u3099', false}, {u'\u302A', false},
        // Right-to-left letters and the controls that make a call reorder.
        {u'\u05D0', false}, {u'\u0627', false}, {u'\u0710', false}, {u'\u200F', false}, {u'\u202B', false},
        {u'\u202E', false}, {u'\u200E', false}, {u'\u2067', false}, {u'\uFB50', false}, {u'\uFE70', false},
        // Scripts the output shapes, surrogates, private use, the byte order mark.
        {u'\u0915', false}, {u'\u0E01', false}, {u'\u0F40', false}, {u'\u1CD0', false}, {u'\uA840', false},
        {char16_t(0xD800), false}, {char16_t(0xDC00), false}, {u'\uE000', false}, {u'\uFEFF', false}, {u'\uFFFD', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawnAsItself(static_cast<TextUnit>(c.unit)), c.itself) << std::hex << int(c.unit);
}

// Walking the moves from the run's first origin (x to the right, y up)
// reaches every unit's own origin, across pieces on several lines and
// pieces far apart.
TEST(PagePaintRules, ARunsMovesLeadFromEachUnitToTheNext)
{
    struct Piece {
        int x, y;
        std::vector<int> advances;
    };
    const Piece pieces[] = {
        {3, 3, {5, 6, 7}},
        {3, 19, {4}},
        {3, 19, {}},  // a piece of nothing adds nothing
        {40, 67, {2, -1, 9}},  // negative advances of odd fonts
        {3, 35, {1000000, 3}},
    };
    TextRun run;
    std::vector<TextUnit> units;
    std::vector<std::pair<long long, long long>> origins;
    TextUnit next = 'a';
    for (const Piece& piece : pieces) {
        std::vector<TextUnit> pieceUnits;
        long long x = piece.x;
        for (const int advance : piece.advances) {
            pieceUnits.push_back(next++);
            origins.emplace_back(x, piece.y);
            x += advance;
        }
        units.insert(units.end(), pieceUnits.begin(), pieceUnits.end());
        run.add(piece.x, piece.y, pieceUnits.data(), piece.advances.data(), static_cast<int>(pieceUnits.size()));
    }
    ASSERT_EQ(run.size(), static_cast<int>(units.size()));
    EXPECT_TRUE(std::vector<TextUnit>(run.units(), run.units() + run.size()) == units);
    long long x = run.x(), y = run.y();
    for (int i = 0; i < run.size(); ++i) {
        EXPECT_EQ(x, origins[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(y, origins[static_cast<size_t>(i)].second) << i;
        x += run.moves()[2 * i];
        y -= run.moves()[2 * i + 1];
    }
    // The last unit moves along its own line.
    EXPECT_EQ(run.moves()[2 * run.size() - 2], 3);
    EXPECT_EQ(run.moves()[2 * run.size() - 1], 0);
    run.clear();
    EXPECT_TRUE(run.empty());
}

} // namespace
