// Line breaking and paging with a width table: exact line starts.
#include "text/page_layout.h"

#include "tests/text/reference_layout.h"
#include "tests/text/text_units.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Every unit is 10 pixels wide unless the table says otherwise.
class TableMeasurer : public CharMeasurer {
public:
    std::map<TextUnit, int> special;
    std::vector<TextUnit> asked;

    int measureChar(TextUnit ch) override
    {
        asked.push_back(ch);
        return widthOf(ch);
    }
    int widthOf(TextUnit ch) const
    {
        auto found = special.find(ch);
        return found != special.end() ? found->second : 10;
    }
};

class RecordingListener : public PageListener {
public:
    std::vector<int32_t> finishedAt;
    int started = 0;
    int ended = 0;
    const PageLayout* layout = nullptr;

    void pageTurnStarting() override { ++started; }
    void pageFinished() override { finishedAt.push_back(layout->pagePos); }
    void pageTurnEnded() override { ++ended; }
};

class PageLayoutTest : public ::testing::Test {
protected:
    TableMeasurer measurer;
    CharWidthCache widths{measurer};
    RecordingListener listener;
    PageLayout layout;
    Text text;

    void SetUp() override { listener.layout = &layout; }

    // wrapWidth 40 (four 10-pixel characters fit), 10-pixel lines.
    void open(const Text& content, int linesPerPage = 3, int clientWidth = 46)
    {
        text = content;
        layout.text = text.data();
        layout.textLength = static_cast<int32_t>(text.size());
        layout.pagePos = 0;
        layout.applyFontMetrics(10, 16, clientWidth, 14 + linesPerPage * 10, widths, listener);
    }

    void jumpTo(int32_t position)
    {
        layout.pagePos = position;
        layout.pageLines.clear();
        layout.layoutForward(widths, listener);
    }

    Lines page() const
    {
        Lines lines;
        for (const LineSpan& line : layout.pageLines)
            lines.push_back(narrow(text.data() + line.start, line.length));
        return lines;
    }

    // All lines of the text, laid out line by line from the start.
    std::vector<LineSpan> allLines() { return programLines(layout, widths); }
};

TEST_F(PageLayoutTest, WrapBreakCases)
{
    struct Case {
        const char* text;
        int32_t lineStart;
        int32_t overflow;
        int32_t expected;
    };
    const Case cases[] = {
        {"ab   cd", 0, 2, 5},    // a space run stays on the line
        {"ab    ", 0, 2, 6},     // ... up to the end of the text
        {"a   bcd", 1, 1, 4},    // an overflowing space at the line start as well
        {"abcdef", 0, 4, 4},     // no break character: hard break
        {"-abcd", 0, 3, 3},      // the line's first character is never a break point
        {"a,b.cd", 0, 5, 4},     // the last break character before the overflow
        {"xx,abc,def", 3, 8, 7}, // the search stops at the line start
        {"xx,abcdef", 3, 8, 8},  // ... and never looks before it
        {"ab-c", 0, 2, 2},       // the overflowing character itself is not looked at
        {"Wabc", 0, 0, 1},       // a lone character wider than the line keeps a line
    };
    for (const Case& c : cases) {
        text = units(c.text);
        layout.text = text.data();
        layout.textLength = static_cast<int32_t>(text.size());
        EXPECT_EQ(layout.wrapBreak(c.lineStart, c.overflow), c.expected) << c.text;
    }
    for (char breakChar : std::string(" -,.!?;:")) {
        text = units((std::string("ab") + breakChar + "cdef").c_str());
        layout.text = text.data();
        layout.textLength = static_cast<int32_t>(text.size());
        EXPECT_EQ(layout.wrapBreak(0, 5), 3) << breakChar;
    }
}

TEST_F(PageLayoutTest, LinesBreakAtLineFeedsSpacesPunctuationAndHard)
{
    open(units("ab\n\ncdefgh ij\nk"), 6);
    EXPECT_EQ(page(), (Lines{"ab\n", "\n", "cdef", "gh ", "ij\n", "k"}));

    open(units("abcd    efgh"), 6);
    EXPECT_EQ(page(), (Lines{"abcd    ", "efgh"}));

    open(units("one,two-three"), 6);
    EXPECT_EQ(page(), (Lines{"one,", "two-", "three"}));

    // The text's last character stays on its line even when it overflows,
    // in a short line and in a long one (fifteen characters fit), measured
    // for the first time and again with the widths known.
    open(units("abcde"), 6);
    EXPECT_EQ(page(), (Lines{"abcde"}));
    for (int pass = 0; pass < 2; ++pass) {
        open(units("abcdefgh-jklmnop"), 6, 156);
        EXPECT_EQ(page(), (Lines{"abcdefgh-jklmnop"})) << pass;
    }
}

TEST_F(PageLayoutTest, CharacterWiderThanTheLineGetsALineOfItsOwn)
{
    measurer.special[static_cast<TextUnit>('W')] = 100;
    open(units("aWWb cd"), 6);
    EXPECT_EQ(page(), (Lines{"a", "W", "W", "b cd"}));

    // Laid out from inside the text, the lines before pagePos are not kept.
    jumpTo(3);
    EXPECT_EQ(page(), (Lines{"b cd"}));
    EXPECT_EQ(layout.pagePos, 3);

    // Even with a window narrower than any character, each page moves on.
    open(units("abc"), 2, 3);
    EXPECT_EQ(page(), (Lines{"a", "b"}));
    layout.layoutForward(widths, listener);
    EXPECT_EQ(page(), (Lines{"b", "c"}));
}

TEST_F(PageLayoutTest, NextAndPreviousPage)
{
    open(units("aaa bbb ccc ddd eee fff ggg"));
    EXPECT_EQ(page(), (Lines{"aaa ", "bbb ", "ccc "}));
    layout.layoutForward(widths, listener);
    EXPECT_EQ(page(), (Lines{"ddd ", "eee ", "fff "}));
    // Near the end the page keeps old lines so that it stays full.
    layout.layoutForward(widths, listener);
    EXPECT_EQ(page(), (Lines{"eee ", "fff ", "ggg"}));
    EXPECT_EQ(layout.pagePos, 16);

    // Next page on the last page: nothing happens at all.
    const size_t turns = listener.finishedAt.size();
    layout.layoutForward(widths, listener);
    EXPECT_EQ(listener.finishedAt.size(), turns);
    EXPECT_EQ(layout.pagePos, 16);

    layout.layoutBackward(widths, listener);
    EXPECT_EQ(page(), (Lines{"bbb ", "ccc ", "ddd "}));
    layout.layoutForward(widths, listener);
    EXPECT_EQ(page(), (Lines{"eee ", "fff ", "ggg"}));

    // Near the start the previous page begins at 0, filled from the old page.
    jumpTo(4);
    layout.layoutBackward(widths, listener);
    EXPECT_EQ(page(), (Lines{"aaa ", "bbb ", "ccc "}));
    EXPECT_EQ(layout.pagePos, 0);

    // Previous page on the first page: nothing happens.
    const size_t before = listener.finishedAt.size();
    layout.layoutBackward(widths, listener);
    EXPECT_EQ(listener.finishedAt.size(), before);
    EXPECT_EQ(listener.started, listener.ended);
}

TEST_F(PageLayoutTest, PreviousPageBreaksWhereTheNextPageDid)
{
    // Laid out from its paragraph's start, the line before "W" overflows on
    // its last character; it breaks there as it did going forward instead of
    // running past the window's edge.
    measurer.special[static_cast<TextUnit>('W')] = 55;
    open(units("a,bcdWxy"), 1);
    jumpTo(5);
    EXPECT_EQ(page(), (Lines{"W"}));
    layout.layoutBackward(widths, listener);
    EXPECT_EQ(page(), (Lines{"bcd"}));
    layout.layoutBackward(widths, listener);
    EXPECT_EQ(page(), (Lines{"a,"}));
}

TEST_F(PageLayoutTest, PreviousPageAcrossParagraphs)
{
    open(units("ab\n\ncdefgh ij\nk"));
    layout.layoutForward(widths, listener);
    EXPECT_EQ(page(), (Lines{"gh ", "ij\n", "k"}));
    layout.layoutBackward(widths, listener);
    EXPECT_EQ(page(), (Lines{"ab\n", "\n", "cdef"}));
}

TEST_F(PageLayoutTest, PagePositionSnapsToItsLineStart)
{
    open(units("ab\n\ncdefgh ij\nk"));
    jumpTo(6);
    EXPECT_EQ(page(), (Lines{"cdef", "gh ", "ij\n"}));
    EXPECT_EQ(layout.pagePos, 4);
    EXPECT_EQ(listener.finishedAt.back(), 4);
}

TEST_F(PageLayoutTest, PagePositionAtOrPastTheEndShowsNothingUntilNextPage)
{
    for (int32_t position : {15, 16, 1000}) {
        open(units("ab\n\ncdefgh ij\nk"));
        jumpTo(position);
        EXPECT_TRUE(layout.pageLines.empty()) << position;
        EXPECT_EQ(layout.pagePos, 0);
        layout.layoutForward(widths, listener);
        EXPECT_EQ(page(), (Lines{"ab\n", "\n", "cdef"})) << position;
    }
}

TEST_F(PageLayoutTest, NegativePagePositionShowsTheFirstPage)
{
    // A remembered position can be any number.
    for (int32_t position : {-1, -1000, INT32_MIN}) {
        open(units("ab\n\ncdefgh ij\nk"));
        jumpTo(position);
        EXPECT_EQ(page(), (Lines{"ab\n", "\n", "cdef"})) << position;
        EXPECT_EQ(layout.pagePos, 0);
    }
    jumpTo(INT32_MAX);
    EXPECT_TRUE(layout.pageLines.empty());
}

TEST_F(PageLayoutTest, ShortTextShowsAShortPage)
{
    open(units("ab\ncd"), 5);
    EXPECT_EQ(page(), (Lines{"ab\n", "cd"}));
    layout.layoutForward(widths, listener);
    EXPECT_EQ(page(), (Lines{"ab\n", "cd"}));

    open(Text(), 5);
    EXPECT_TRUE(layout.pageLines.empty());
    EXPECT_EQ(layout.pagePos, 0);
}

TEST_F(PageLayoutTest, WindowTooLowForOneLineShowsNothing)
{
    for (int clientHeight : {14 + 9, 14, 0, -50}) {
        text = units("abc def");
        layout.text = text.data();
        layout.textLength = static_cast<int32_t>(text.size());
        layout.pagePos = 4;
        layout.applyFontMetrics(10, 10, 46, clientHeight, widths, listener);
        EXPECT_EQ(layout.linesPerPage, 0) << clientHeight;
        EXPECT_TRUE(layout.pageLines.empty());
        EXPECT_EQ(layout.pagePos, 0);
        layout.layoutForward(widths, listener);
        layout.layoutBackward(widths, listener);
        EXPECT_TRUE(layout.pageLines.empty());
    }
}

TEST_F(PageLayoutTest, FontMetrics)
{
    struct Case {
        int logical;
        int rendered;
        int lineSpacing;
    };
    // A logical height of 0 takes the rendered height; no metric gives 0.
    for (const Case& c : {Case{-13, 16, 13}, Case{12, 16, 12}, Case{0, 16, 16}, Case{0, 0, 1}}) {
        text = units("abc");
        layout.text = text.data();
        layout.textLength = 3;
        layout.applyFontMetrics(c.logical, c.rendered, 240, 294, widths, listener);
        EXPECT_EQ(layout.lineSpacing, c.lineSpacing) << c.logical;
        EXPECT_EQ(layout.linesPerPage, 280 / c.lineSpacing);
        EXPECT_EQ(layout.wrapWidth, 234);
        EXPECT_EQ(layout.textRect.right, 240);
        EXPECT_EQ(layout.textRect.bottom, 283);
    }
}

TEST_F(PageLayoutTest, BlockNumbersAndLastVisibleCharacter)
{
    open(Text(1024, static_cast<TextUnit>('a')));
    EXPECT_EQ(layout.totalBlocks(), 0);
    EXPECT_EQ(layout.currentBlock(), 0);
    open(Text(1025, static_cast<TextUnit>('a')));
    EXPECT_EQ(layout.totalBlocks(), 1);
    EXPECT_EQ(layout.pageLastVisibleChar(), 11);
    EXPECT_EQ(layout.currentBlock(), 0);
    EXPECT_EQ(PageLayout::blockNumber(1023), 0);
    EXPECT_EQ(PageLayout::blockNumber(1024), 1);
    EXPECT_EQ(PageLayout::blockNumber(-1), 0);

    open(units("ab\n\ncd"));
    EXPECT_EQ(layout.lastVisibleChar(layout.pageLines[0]), 1); // before its LF
    EXPECT_EQ(layout.lastVisibleChar(layout.pageLines[1]), 3); // a line of only an LF
    EXPECT_EQ(layout.pageLastVisibleChar(), 5);
    jumpTo(100);
    EXPECT_EQ(layout.pageLastVisibleChar(), 0);
}

// A lone CR ends a line as an LF does, CR LF is one line end, and a tab
// reaches the next tab stop; neither a line end nor a tab is measured, and
// the characters keep their indices.
TEST_F(PageLayoutTest, ControlCharactersEndLinesAndTabsReachTheirStops)
{
    struct Case {
        const char* text;
        Lines lines;
        std::vector<int32_t> lastVisible;
    };
    const Case cases[] = {
        {"ab\rcd", {"ab\r", "cd"}, {1, 4}},
        {"ab\r\ncd", {"ab\r\n", "cd"}, {1, 5}},
        {"ab\r", {"ab\r"}, {1}},              // a text that ends in a lone CR
        {"a\r\rb\r\r\n", {"a\r", "\r", "b\r", "\r\n"}, {0, 2, 3, 5}},
        {"\r\n\r", {"\r\n", "\r"}, {0, 2}},
        // Tab stops every 25 pixels of a 40-pixel line, letters 10 wide.
        {"a\tb", {"a\tb"}, {2}},              // 10 + 15 + 10
        {"ab\tcde", {"ab\tc", "de"}, {3, 5}}, // 20 + 5 + 10, and d overflows
        {"\t\tx", {"\t", "\tx"}, {0, 2}},    // 25 + 25 overflows: a hard break before the tab
    };
    for (const Case& c : cases) {
        measurer.asked.clear();
        layout.tabStop = 25;
        open(units(c.text), 6);
        EXPECT_EQ(page(), c.lines) << c.text;
        std::vector<int32_t> lastVisible;
        for (const LineSpan& line : layout.pageLines)
            lastVisible.push_back(layout.lastVisibleChar(line));
        EXPECT_EQ(lastVisible, c.lastVisible) << c.text;
        for (TextUnit asked : measurer.asked)
            EXPECT_TRUE(asked != '\r' && asked != '\t' && asked != '\n') << c.text;
        // Backward from the end gives the same lines.
        const std::vector<LineSpan> forward = layout.pageLines;
        jumpTo(static_cast<int32_t>(text.size()));
        layout.pagePos = static_cast<int32_t>(text.size());
        layout.layoutBackward(widths, listener);
        EXPECT_TRUE(samePage(layout.pageLines, forward)) << c.text << ": " << describe(layout.pageLines);
    }
    // Paragraphs start after a lone CR, not inside a CR LF pair.
    text = units("ab\rcd\r\nef");
    layout.text = text.data();
    layout.textLength = static_cast<int32_t>(text.size());
    for (const auto& [p, start] : std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {3, 3}, {6, 3}, {7, 7}, {9, 7}, {12, 7}})
        EXPECT_EQ(layout.paragraphStart(p), start) << p;
    // A tab's room at an offset into its line; none without tab stops.
    layout.tabStop = 25;
    for (const auto& [offset, room] : std::vector<std::pair<int, int>>{{0, 25}, {1, 24}, {24, 1}, {25, 25}, {-3, 3}})
        EXPECT_EQ(layout.tabAdvance(offset), room) << offset;
    layout.tabStop = 0;
    EXPECT_EQ(layout.tabAdvance(7), 0);
}

TEST_F(PageLayoutTest, WidthsAreAskedOncePerUnitAndNeverForLineFeed)
{
    open(units("abab\nab\nba"), 2);
    layout.layoutForward(widths, listener);
    layout.layoutBackward(widths, listener);
    EXPECT_EQ(measurer.asked, (std::vector<TextUnit>{'a', 'b'}));
    widths.clear();
    jumpTo(0);
    EXPECT_EQ(measurer.asked.size(), 4u);
}

// Every page, forward and backward, is a run of the text's own lines.
TEST_F(PageLayoutTest, PagesForwardAndBackwardAgreeOnRandomTexts)
{
    std::mt19937 random(7);
    const char alphabet[] = "ab  ,-\nW";
    measurer.special[static_cast<TextUnit>('W')] = 55;
    measurer.special[static_cast<TextUnit>(',')] = 3;
    for (int round = 0; round < 300; ++round) {
        Text content;
        const int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i)
            content.push_back(static_cast<TextUnit>(alphabet[random() % 8]));
        const int lines = 1 + static_cast<int>(random() % 5);
        open(content, lines, 20 + static_cast<int>(random() % 60));
        const std::vector<LineSpan> all = allLines();
        int32_t covered = 0;
        for (const LineSpan& line : all) {
            ASSERT_EQ(line.start, covered);
            ASSERT_GT(line.length, 0);
            covered = line.end();
        }
        ASSERT_EQ(covered, layout.textLength);

        auto indexOf = [&](int32_t start) {
            for (size_t i = 0; i < all.size(); ++i) {
                if (all[i].start == start)
                    return static_cast<int>(i);
            }
            return -1;
        };
        auto expectPageAt = [&](int first) {
            const size_t count = std::min<size_t>(lines, all.size() - first);
            ASSERT_EQ(layout.pageLines.size(), count);
            for (size_t k = 0; k < count; ++k) {
                ASSERT_EQ(layout.pageLines[k].start, all[first + k].start);
                ASSERT_EQ(layout.pageLines[k].length, all[first + k].length);
            }
        };
        // Forward to the end, then backward to the start.
        for (int turn = 0; turn < 200 && !layout.pageLines.empty(); ++turn) {
            const int first = indexOf(layout.pagePos);
            ASSERT_GE(first, 0);
            expectPageAt(first);
            if (layout.pageLines.back().end() >= layout.textLength)
                break;
            layout.layoutForward(widths, listener);
        }
        // Backward to the start. The previous page is laid out only up to the
        // old page, so its last line may join lines that the next page split
        // where a later character overflowed; every other line is a line of
        // the text, and next page comes back to where it was.
        for (int turn = 0; turn < 200 && layout.pagePos > 0; ++turn) {
            const int32_t old = layout.pagePos;
            const bool full = layout.pageLines.size() == static_cast<size_t>(lines);
            layout.layoutBackward(widths, listener);
            ASSERT_LT(layout.pagePos, old);
            ASSERT_GE(indexOf(layout.pagePos), 0);
            for (const LineSpan& line : layout.pageLines) {
                ASSERT_GE(indexOf(line.start), 0);
                if (line.end() < old) {
                    const LineSpan& same = all[indexOf(line.start)];
                    ASSERT_EQ(line.length, same.length) << "line at " << line.start;
                }
            }
            if (layout.pagePos > 0) {
                ASSERT_EQ(layout.pageLines.size(), static_cast<size_t>(lines));
                ASSERT_EQ(layout.pageLines.back().end(), old);
                if (full) {
                    PageLayout copy = layout;
                    copy.layoutForward(widths, listener);
                    ASSERT_EQ(copy.pagePos, old);
                }
            }
        }
        // A jump anywhere shows the page of the line that holds it.
        if (!all.empty()) {
            const int32_t target = static_cast<int32_t>(random() % layout.textLength);
            jumpTo(target);
            ASSERT_FALSE(layout.pageLines.empty());
            ASSERT_LE(layout.pageLines.front().start, target);
            ASSERT_GT(layout.pageLines.front().end(), target);
            expectPageAt(indexOf(layout.pagePos));
        }
    }
}

// The program's lines and pages, turn by turn, are those of the rules applied
// one character at a time: lines that exactly fill the width, widths of 0,
// characters wider than the line, long runs of spaces, windows narrower than
// any character.
TEST_F(PageLayoutTest, RandomTurnsMatchTheRulesAppliedCharacterByCharacter)
{
    std::mt19937 random(11);
    const char alphabet[] = "abcdW    -,.!?;:\t\r\n\n";
    const int alphabetSize = static_cast<int>(sizeof(alphabet) - 1);
    for (int round = 0; round < 400; ++round) {
        measurer.special.clear();
        for (const char c : std::string("abcdW -,.!?;:")) {
            const int most = c == 'W' ? 120 : 13;
            measurer.special[static_cast<TextUnit>(c)] = static_cast<int>(random() % (most + 1));
        }
        widths.clear();
        Text content;
        const int length = static_cast<int>(random() % 300);
        // Some texts without line ends, as one long paragraph.
        const int letters = round % 5 == 0 ? alphabetSize - 3 : alphabetSize;
        layout.tabStop = static_cast<int32_t>(random() % 40);
        for (int i = 0; i < length; ++i)
            content.push_back(static_cast<TextUnit>(alphabet[random() % letters]));
        const int lines = static_cast<int>(random() % 6);
        open(content, lines, 1 + static_cast<int>(random() % 160));

        ReferenceLayout rules;
        rules.text = layout.text;
        rules.textLength = layout.textLength;
        rules.wrapWidth = layout.wrapWidth;
        rules.linesPerPage = lines;
        rules.widthOf = [this](TextUnit ch) { return measurer.widthOf(ch); };
        rules.tabStop = layout.tabStop;
        rules.jumpTo(0);
        ASSERT_TRUE(samePage(layout.pageLines, rules.pageLines)) << "round " << round;

        const std::vector<LineSpan> all = allLines();
        ASSERT_TRUE(samePage(all, rules.allLines())) << "round " << round;

        for (int k = 0; k < 20 && length > 1; ++k) {
            const int32_t o = static_cast<int32_t>(random() % (length - 1));
            const int32_t s = static_cast<int32_t>(random() % (o + 1));
            ASSERT_EQ(layout.wrapBreak(s, o), rules.wrapBreak(s, o))
                << "round " << round << " start " << s << " overflow " << o;
        }

        for (int turn = 0; turn < 30; ++turn) {
            const unsigned op = random() % 8;
            const size_t finished = listener.finishedAt.size();
            const int turns = rules.turns;
            if (op < 4) {
                layout.layoutForward(widths, listener);
                rules.layoutForward();
            } else if (op < 7) {
                layout.layoutBackward(widths, listener);
                rules.layoutBackward();
            } else {
                const int32_t target = static_cast<int32_t>(random() % (length + 10)) - 5;
                jumpTo(target);
                rules.jumpTo(target);
            }
            ASSERT_TRUE(samePage(layout.pageLines, rules.pageLines))
                << "round " << round << " turn " << turn << " op " << op << ": "
                << describe(layout.pageLines) << "instead of " << describe(rules.pageLines);
            ASSERT_EQ(layout.pagePos, rules.pagePos) << "round " << round << " turn " << turn;
            ASSERT_EQ(listener.finishedAt.size() - finished, static_cast<size_t>(rules.turns - turns))
                << "round " << round << " turn " << turn;
        }
    }
    EXPECT_EQ(listener.started, listener.ended);
}

} // namespace
