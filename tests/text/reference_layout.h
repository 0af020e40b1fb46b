// The viewer's line breaking and paging rules applied one character at a
// time, with no shortcut of any kind: the lines and pages the program's fast
// layout must give, and the program's own lines to hold against them. Used by
// the unit tests and the fuzzer.
#pragma once

#include "text/page_layout.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ReferenceLayout {
public:
    const TextUnit* text = nullptr;
    int32_t textLength = 0;
    int64_t wrapWidth = 0;
    int32_t linesPerPage = 0;
    // The advance width of one unit; never asked for LF, CR or a tab.
    std::function<int64_t(TextUnit)> widthOf;
    // Pixels between tab stops; a tab reaches the next one (none: no room).
    int64_t tabStop = 0;

    int32_t pagePos = 0;
    std::vector<LineSpan> pageLines;
    // Page turns that reached the end of the turn (pagePos updated).
    int turns = 0;

    static bool isBreakChar(TextUnit ch)
    {
        return ch == ' ' || ch == '-' || ch == ',' || ch == '.' || ch == '!' || ch == '?' ||
               ch == ';' || ch == ':';
    }

    // An LF ends a line, and so does a CR that no LF follows.
    bool endsLine(int64_t i) const
    {
        return text[i] == kLineFeed ||
               (text[i] == kCarriageReturnUnit && (i + 1 >= textLength || text[i + 1] != kLineFeed));
    }

    // The room of a unit at w pixels into its line.
    int64_t advance(TextUnit ch, int64_t w) const
    {
        if (ch == kLineFeed || ch == kCarriageReturnUnit)
            return 0;
        if (ch == kTabUnit) {
            if (tabStop <= 0)
                return 0;
            int64_t into = w % tabStop;
            if (into < 0)
                into += tabStop;
            return tabStop - into;
        }
        return widthOf(ch);
    }

    int32_t paragraphStart(int32_t p) const
    {
        for (int64_t i = int64_t{std::min(p, textLength)} - 1; i >= 0; --i) {
            if (endsLine(i))
                return static_cast<int32_t>(i + 1);
        }
        return 0;
    }

    int32_t wrapBreak(int32_t s, int32_t o) const
    {
        if (text[o] == ' ') {
            while (o < textLength && text[o] == ' ')
                ++o;
            return o;
        }
        // A character wider than the line alone: it keeps a line of its own.
        if (o <= s)
            return s + 1;
        for (int32_t i = o - 1; i > s; --i) {
            if (isBreakChar(text[i]))
                return i + 1;
        }
        return o;
    }

    bool layoutForward()
    {
        int32_t a;
        if (!pageLines.empty()) {
            a = pageLines.back().end();
            if (a >= textLength)
                return false;
        } else {
            a = paragraphStart(pagePos);
        }
        int32_t b = a;
        int64_t w = 0;
        int32_t n = 0;
        while (a < textLength && n < linesPerPage) {
            const TextUnit ch = text[a];
            const bool lineEnd = endsLine(a);
            w += advance(ch, w);
            a = a + 1;
            if (w > wrapWidth || lineEnd || a == textLength) {
                if (!(lineEnd || a == textLength))
                    a = wrapBreak(b, a - 1);
                if (a > pagePos) {
                    pageLines.push_back(span(b, a));
                    ++n;
                }
                b = a;
                w = 0;
            }
        }
        while (pageLines.size() > keep())
            pageLines.erase(pageLines.begin());
        finishPage();
        return true;
    }

    bool layoutBackward()
    {
        int32_t a = std::min(pagePos, textLength);
        if (a <= 0)
            return false;
        int32_t n = 0;
        int64_t w = 0;
        while (a > 0 && n < linesPerPage) {
            int32_t s = paragraphStart(a - 1);
            int32_t b = s;
            size_t j = 0;
            while (s < a) {
                const TextUnit ch = text[s];
                w += advance(ch, w);
                s = s + 1;
                // Unlike the bare rule (which ends the line at a whatever its
                // width), a line that overflows on the old page's edge breaks
                // as it did going forward, and never reaches into the old page.
                // The text's last character stays on its line.
                const bool overflow = w > wrapWidth && s < textLength;
                if (overflow || s == a) {
                    if (overflow)
                        s = std::min(wrapBreak(b, s - 1), a);
                    pageLines.insert(pageLines.begin() + j, span(b, s));
                    ++j;
                    ++n;
                    b = s;
                    w = 0;
                }
            }
            a = pageLines.front().start;
        }
        if (n > linesPerPage)
            pageLines.erase(pageLines.begin(), pageLines.begin() + (n - linesPerPage));
        if (pageLines.size() > keep())
            pageLines.erase(pageLines.begin() + keep(), pageLines.end());
        finishPage();
        return true;
    }

    // Sets pagePos, empties the page and lays out the page at pagePos.
    void jumpTo(int32_t position)
    {
        pagePos = position;
        pageLines.clear();
        layoutForward();
    }

    // Every line of the text, from its start to its end.
    std::vector<LineSpan> allLines() const
    {
        ReferenceLayout one = *this;
        one.linesPerPage = 1;
        one.jumpTo(0);
        std::vector<LineSpan> lines;
        while (!one.pageLines.empty()) {
            lines.push_back(one.pageLines.front());
            if (!one.layoutForward())
                break;
        }
        return lines;
    }

private:
    static LineSpan span(int32_t start, int32_t end)
    {
        LineSpan line;
        line.start = start;
        line.length = end - start;
        return line;
    }
    size_t keep() const { return static_cast<size_t>(std::max(linesPerPage, 0)); }
    void finishPage()
    {
        pagePos = pageLines.empty() ? 0 : pageLines.front().start;
        ++turns;
    }
};

// Every line of the text as the program lays it out, one line a page from
// the start.
inline std::vector<LineSpan> programLines(const PageLayout& layout, CharWidthCache& widths)
{
    PageLayout one = layout;
    one.linesPerPage = 1;
    one.pagePos = 0;
    one.pageLines.clear();
    PageListener quiet;
    std::vector<LineSpan> lines;
    one.layoutForward(widths, quiet);
    while (!one.pageLines.empty()) {
        lines.push_back(one.pageLines.front());
        if (one.pageLines.front().end() >= one.textLength)
            break;
        one.layoutForward(widths, quiet);
    }
    return lines;
}

// Whether two pages hold the same lines.
inline bool samePage(const std::vector<LineSpan>& a, const std::vector<LineSpan>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LineSpan& x, const LineSpan& y) {
        return x.start == y.start && x.length == y.length;
    });
}

// "start+length" of each line, for failure messages.
inline std::string describe(const std::vector<LineSpan>& lines)
{
    std::string out;
    for (const LineSpan& line : lines)
        out += std::to_string(line.start) + "+" + std::to_string(line.length) + " ";
    return out;
}
