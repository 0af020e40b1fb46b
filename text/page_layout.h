// Breaks a decoded text into lines that fit the viewer's width and collects
// the lines of one page, turning forward and backward. No platform headers:
// the window supplies character widths and the page-turn side effects.
#pragma once

#include "text/text_unit.h"

#include <cstdint>
#include <vector>

// One laid-out line: the characters start .. start + length - 1, including the
// LF that ends it and the spaces or break character at which it was broken.
struct LineSpan {
    int32_t start = 0;
    int32_t length = 0;

    int32_t end() const { return start + length; }
};

// Measures the advance width of one UTF-16 unit in the text font, in pixels.
class CharMeasurer {
public:
    virtual int measureChar(TextUnit ch) = 0;
    // The page turn is over: resources taken for measuring can go.
    virtual void measuringDone() {}

protected:
    ~CharMeasurer() = default;
};

// The advance widths of one font. Each unit is asked of the measurer the first
// time it is needed and kept, so a page turn costs a table look-up per character.
class CharWidthCache {
public:
    explicit CharWidthCache(CharMeasurer& measurer);

    // Entries below kUnknown are known widths of 0 or more. LF, CR and tab
    // (whose room the layout decides), units not
    // measured yet, negative widths and absurd widths of 2^30 pixels or more
    // all read kUnknown, so the layout's inner loop can sum entries without
    // looking at them: one of these makes any line of a sane width overflow.
    static constexpr int32_t kUnknown = 1 << 30;

    int width(TextUnit ch)
    {
        int32_t w = widths_[static_cast<uint16_t>(ch)];
        return w < kUnknown ? w : measure(ch);
    }
    // One entry per UTF-16 unit, as described at kUnknown.
    const int32_t* entries() const { return widths_.data(); }
    // Forgets every width: the font changed.
    void clear();
    void measuringDone() { measurer_.measuringDone(); }

private:
    int measure(TextUnit ch);

    CharMeasurer& measurer_;
    std::vector<int32_t> widths_;
    // The negative widths measured, by unit (0: none); made at the first one.
    std::vector<int32_t> negative_;
};

// What a page turn asks of the window that shows the page. Every hook does
// nothing unless overridden.
class PageListener {
public:
    virtual ~PageListener() = default;
    // Before any character is measured (the wait cursor, the measuring context).
    virtual void pageTurnStarting() {}
    // After pagePos names the new page: remember it, move the progress, repaint.
    virtual void pageFinished() {}
    // At the very end of the turn (the cursor comes back).
    virtual void pageTurnEnded() {}
};

struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The layout state of the viewer: the text it shows, the page on screen and
// the metrics of the text font and the window.
class PageLayout {
public:
    // Characters per block of the status numbers.
    static constexpr int32_t kBlockSize = 1024;

    const TextUnit* text = nullptr;
    int32_t textLength = 0;
    // First character of the page; a line start once a page is shown.
    int32_t pagePos = 0;
    // The lines of the page, top to bottom, contiguous; at most linesPerPage.
    std::vector<LineSpan> pageLines;
    int32_t wrapWidth = 0;
    int32_t linesPerPage = 0;
    int32_t lineSpacing = 0;
    // Pixels from one tab stop to the next; 0 or less: a tab takes no room.
    int32_t tabStop = 0;
    PageRect textRect;

    // Whether the character at index ends its line: an LF, or a CR that no
    // LF follows.
    bool endsLine(int32_t index) const
    {
        const TextUnit ch = text[index];
        return ch == kLineFeed ||
               (ch == kCarriageReturnUnit && (index + 1 >= textLength || text[index + 1] != kLineFeed));
    }
    // The room the character at index takes when it starts offset pixels
    // after its line's start: none for a line end (an LF, a CR), up to the
    // next tab stop for a tab, else its width.
    int advanceAt(int32_t index, int64_t offset, CharWidthCache& widths) const
    {
        const TextUnit ch = text[index];
        if (ch == kLineFeed || ch == kCarriageReturnUnit)
            return 0;
        if (ch == kTabUnit)
            return tabAdvance(offset);
        return widths.width(ch);
    }
    int tabAdvance(int64_t offset) const;

    // One past the last line end before p (looking only inside the text,
    // and at the LF after a CR at p - 1), else 0.
    int32_t paragraphStart(int32_t p) const;
    static int32_t blockNumber(int32_t index) { return index / kBlockSize; }
    // Where the next line starts when the line from lineStart overflows at the
    // character overflow (overflow < textLength - 1).
    int32_t wrapBreak(int32_t lineStart, int32_t overflow) const;

    // With lines on the page: the next page, or nothing at the end of the text.
    // With none: the page holding the line that contains pagePos.
    void layoutForward(CharWidthCache& widths, PageListener& listener);
    // The previous page, or nothing at the start of the text. Paragraphs are
    // laid out from their start up to the old page, so the page's last line
    // may hold what the next page showed on two lines, when it was a
    // character of the old page that made the line overflow.
    void layoutBackward(CharWidthCache& widths, PageListener& listener);
    // Takes new font and window metrics and lays out the page at pagePos again.
    // logicalHeight is the font's own height; renderedHeight the height its
    // text metrics report, used when the logical height is 0.
    void applyFontMetrics(int logicalHeight, int renderedHeight, int clientWidth,
                          int clientHeight, CharWidthCache& widths, PageListener& listener);
    // The common end of every page turn.
    void finishPage(PageListener& listener);

    // The line's last character other than its line end (an LF, a CR, or a
    // CR LF pair); the line's first character when it holds nothing else.
    int32_t lastVisibleChar(const LineSpan& line) const;
    // The last visible character of the page; 0 without lines.
    int32_t pageLastVisibleChar() const;
    int32_t currentBlock() const { return blockNumber(pageLastVisibleChar()); }
    int32_t totalBlocks() const { return blockNumber(textLength - 1); }

private:
    // Measures one line from start, ending at an LF, at limit or where it
    // overflows; returns where the next line starts.
    int32_t lineEnd(int32_t start, int32_t limit, CharWidthCache& widths) const;
};
