// Line breaking and paging of the viewer's text.
#include "viewer/page_layout.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr TextUnit kSpace = 0x0020;

bool isBreakChar(TextUnit ch)
{
    switch (ch) {
    case kSpace: case '-': case ',': case '.': case '!': case '?': case ';': case ':':
        return true;
    default:
        return false;
    }
}

} // namespace

CharWidthCache::CharWidthCache(CharMeasurer& measurer)
    : measurer_(measurer), widths_(65536, kUnknown)
{
}

void CharWidthCache::clear()
{
    std::fill(widths_.begin(), widths_.end(), kUnknown);
}

int CharWidthCache::measure(TextUnit ch)
{
    const int w = measurer_.measureChar(ch);
    if (ch != kLineFeed && w < kUnknown)
        widths_[static_cast<uint16_t>(ch)] = w;
    return w;
}

int32_t PageLayout::paragraphStart(int32_t p) const
{
    // A text without LF is one paragraph of millions of characters: look at
    // four units at a time for a zero lane of the word XOR four LFs.
    constexpr uint64_t lanes = 0x0001000100010001ull;
    constexpr uint64_t highBits = 0x8000800080008000ull;
    if (p <= 0)
        return 0;
    int32_t i = std::min(p, textLength) - 1;
    for (; i >= 3; i -= 4) {
        uint64_t four;
        memcpy(&four, text + i - 3, sizeof(four));
        const uint64_t x = four ^ (lanes * kLineFeed);
        if ((x - lanes) & ~x & highBits)
            break;
    }
    for (; i >= 0; --i) {
        if (text[i] == kLineFeed)
            return i + 1;
    }
    return 0;
}

int32_t PageLayout::wrapBreak(int32_t lineStart, int32_t overflow) const
{
    int32_t o = overflow;
    if (text[o] == kSpace) {
        // The spaces stay at the end of this line, however far they reach.
        while (o < textLength && text[o] == kSpace)
            ++o;
        return o;
    }
    // A character that alone is wider than the line gets a line of its own;
    // breaking before it would leave the line empty and never move on.
    if (o <= lineStart)
        return lineStart + 1;
    // The line's first character is never a break point.
    for (int32_t i = o - 1; i > lineStart; --i) {
        if (isBreakChar(text[i]))
            return i + 1;
    }
    return o;
}

int32_t PageLayout::lineEnd(int32_t start, int32_t limit, CharWidthCache& widths) const
{
    // Locals, so that a measuring call on the slow path cannot make the
    // compiler reload them for every character.
    const TextUnit* const units = text;
    const int32_t* const known = widths.entries();
    const int64_t wrap = wrapWidth;
    // Widths with one of these bits set are LF, not measured yet or negative.
    constexpr int32_t kCareful = ~(CharWidthCache::kUnknown - 1);
    int64_t w = 0;
    int32_t a = start;
    for (;;) {
        // Four characters at a time while none needs care and the line fits.
        while (limit - a >= 4) {
            const int32_t w0 = known[static_cast<uint16_t>(units[a])];
            const int32_t w1 = known[static_cast<uint16_t>(units[a + 1])];
            const int32_t w2 = known[static_cast<uint16_t>(units[a + 2])];
            const int32_t w3 = known[static_cast<uint16_t>(units[a + 3])];
            if ((w0 | w1 | w2 | w3) & kCareful)
                break;
            const int64_t next = w + w0 + w1 + w2 + w3;
            if (next > wrap) {
                // One of the four overflows the line: find which.
                int32_t o = a;
                if ((w += w0) <= wrap && (++o, (w += w1) <= wrap) && (++o, (w += w2) <= wrap))
                    ++o;
                if (o + 1 == textLength)
                    return o + 1;
                return std::min(wrapBreak(start, o), limit);
            }
            w = next;
            a += 4;
        }
        if (a >= limit)
            return a;
        // Then one character, the careful way.
        const TextUnit ch = units[a++];
        int32_t advance = known[static_cast<uint16_t>(ch)];
        if (advance >= CharWidthCache::kUnknown) {
            if (ch == kLineFeed)
                return a;
            advance = widths.width(ch);
        }
        w += advance;
        if (w > wrap) {
            // The text's last character stays on its line. Any other limit is
            // the start of a line laid out before, and the line breaks as it
            // did then, so a previous page has the lines the next page had.
            if (a == textLength)
                return a;
            return std::min(wrapBreak(start, a - 1), limit);
        }
    }
}

void PageLayout::layoutForward(CharWidthCache& widths, PageListener& listener)
{
    int32_t a;
    if (!pageLines.empty()) {
        a = pageLines.back().end();
        if (a >= textLength)
            return;
    } else {
        a = paragraphStart(pagePos);
    }
    listener.pageTurnStarting();
    // Lines of the paragraph that end at or before pagePos are measured, not kept.
    int32_t added = 0;
    while (a < textLength && added < linesPerPage) {
        int32_t b = a;
        a = lineEnd(b, textLength, widths);
        if (a > pagePos) {
            pageLines.push_back(LineSpan{b, a - b});
            ++added;
        }
    }
    size_t keep = static_cast<size_t>(std::max(linesPerPage, 0));
    if (pageLines.size() > keep)
        pageLines.erase(pageLines.begin(), pageLines.end() - keep);
    widths.measuringDone();
    finishPage(listener);
    listener.pageTurnEnded();
}

void PageLayout::layoutBackward(CharWidthCache& widths, PageListener& listener)
{
    int32_t a = std::min(pagePos, textLength);
    if (a <= 0)
        return;
    listener.pageTurnStarting();
    int32_t added = 0;
    std::vector<LineSpan> paragraph;
    while (a > 0 && added < linesPerPage) {
        // Whole paragraphs are laid out from their start, so the lines break
        // exactly where the next page would break them. Only the paragraph's
        // last `wanted` lines can stay on the page; earlier ones are dropped as
        // they are passed, which keeps a long paragraph from piling up lines.
        int32_t wanted = linesPerPage - added;
        int32_t s = paragraphStart(a - 1);
        paragraph.clear();
        size_t first = 0;
        while (s < a) {
            int32_t b = s;
            s = lineEnd(b, a, widths);
            paragraph.push_back(LineSpan{b, s - b});
            if (paragraph.size() - first > static_cast<size_t>(wanted))
                ++first;
            if (first > paragraph.size() / 2 && first > 64) {
                paragraph.erase(paragraph.begin(), paragraph.begin() + first);
                first = 0;
            }
        }
        int32_t lines = static_cast<int32_t>(paragraph.size() - first);
        pageLines.insert(pageLines.begin(), paragraph.begin() + first, paragraph.end());
        added += lines;
        a = pageLines.front().start;
    }
    size_t keep = static_cast<size_t>(std::max(linesPerPage, 0));
    if (pageLines.size() > keep)
        pageLines.erase(pageLines.begin() + keep, pageLines.end());
    widths.measuringDone();
    finishPage(listener);
    listener.pageTurnEnded();
}

void PageLayout::applyFontMetrics(int logicalHeight, int renderedHeight, int clientWidth,
                                  int clientHeight, CharWidthCache& widths,
                                  PageListener& listener)
{
    // A logical height of 0 asks for the font's default size; the height it
    // really renders at is then the only sensible line spacing.
    int64_t height = logicalHeight != 0 ? logicalHeight : renderedHeight;
    if (height < 0)
        height = -height;
    lineSpacing = static_cast<int32_t>(std::clamp<int64_t>(height, 1, INT32_MAX));
    wrapWidth = static_cast<int32_t>(std::max<int64_t>(int64_t{clientWidth} - 6, INT32_MIN));
    linesPerPage = static_cast<int32_t>(std::max<int64_t>((int64_t{clientHeight} - 14) / lineSpacing, 0));
    textRect = PageRect{0, 0, clientWidth,
                        static_cast<int>(std::max<int64_t>(int64_t{clientHeight} - 11, INT32_MIN))};
    pageLines.clear();
    layoutForward(widths, listener);
}

void PageLayout::finishPage(PageListener& listener)
{
    pagePos = pageLines.empty() ? 0 : pageLines.front().start;
    listener.pageFinished();
}

int32_t PageLayout::lastVisibleChar(const LineSpan& line) const
{
    int32_t last = line.end() - 1;
    if (line.length > 1 && text[last] == kLineFeed)
        --last;
    return last;
}

int32_t PageLayout::pageLastVisibleChar() const
{
    return pageLines.empty() ? 0 : lastVisibleChar(pageLines.back());
}
