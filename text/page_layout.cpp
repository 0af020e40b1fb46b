// Line breaking and paging of the viewer's text.
#include "text/page_layout.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first of eight units at which their summed entries pass room. The
// entries are 0 or more, so the sums up to each unit only grow and the
// count of those within room is that unit's place; the sums are taken in
// pairs, a few adds deep rather than seven.
inline int32_t firstOverflow(const TextUnit* eight, const int32_t* known, int64_t room)
{
    const int64_t e0 = known[static_cast<uint16_t>(eight[0])];
    const int64_t e1 = known[static_cast<uint16_t>(eight[1])];
    const int64_t e2 = known[static_cast<uint16_t>(eight[2])];
    const int64_t e3 = known[static_cast<uint16_t>(eight[3])];
    const int64_t e4 = known[static_cast<uint16_t>(eight[4])];
    const int64_t e5 = known[static_cast<uint16_t>(eight[5])];
    const int64_t e6 = known[static_cast<uint16_t>(eight[6])];
    const int64_t s1 = e0 + e1;
    const int64_t s3 = s1 + (e2 + e3);
    const int64_t s5 = s3 + (e4 + e5);
    return int32_t{e0 <= room} + int32_t{s1 <= room} + int32_t{s1 + e2 <= room} + int32_t{s3 <= room} +
           int32_t{s3 + e4 <= room} + int32_t{s5 <= room} + int32_t{s5 + e6 <= room};
}

// Appends the line start .. end - 1. The fields are stored in place: a span
// built on the stack and copied would be written in halves and read back
// whole, which stalls the processor on every line.
void addLine(std::vector<LineSpan>& lines, int32_t start, int32_t end)
{
    LineSpan& line = lines.emplace_back();
    line.start = start;
    line.length = end - start;
}

} // namespace

CharWidthCache::CharWidthCache(CharMeasurer& measurer)
    : measurer_(measurer), widths_(65536, kUnknown)
{
}

void CharWidthCache::clear()
{
    std::fill(widths_.begin(), widths_.end(), kUnknown);
    negative_.clear();
}

int CharWidthCache::measure(TextUnit ch)
{
    const uint16_t unit = static_cast<uint16_t>(ch);
    if (!negative_.empty() && negative_[unit] < 0)
        return negative_[unit];
    const int w = measurer_.measureChar(ch);
    if (ch == kLineFeed || ch == kCarriageReturnUnit || ch == kTabUnit || w >= kUnknown)
        return w;
    if (w >= 0) {
        widths_[unit] = w;
    } else {
        if (negative_.empty())
            negative_.assign(65536, 0);
        negative_[unit] = w;
    }
    return w;
}

int32_t PageLayout::paragraphStart(int32_t p) const
{
    // A text without line ends is one paragraph of millions of characters:
    // look at four units at a time for a zero lane of the word XOR four LFs
    // or four CRs.
    constexpr uint64_t lanes = 0x0001000100010001ull;
    constexpr uint64_t highBits = 0x8000800080008000ull;
    if (p <= 0)
        return 0;
    int32_t i = std::min(p, textLength) - 1;
    for (;;) {
#if defined(__SSE2__)
        // Sixteen units at a time while none is an LF or a CR.
        const __m128i lineFeeds = _mm_set1_epi16(static_cast<short>(kLineFeed));
        const __m128i returns = _mm_set1_epi16(static_cast<short>(kCarriageReturnUnit));
        for (; i >= 15; i -= 16) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i - 15));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i - 7));
            const __m128i ends = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi16(low, lineFeeds), _mm_cmpeq_epi16(low, returns)),
                _mm_or_si128(_mm_cmpeq_epi16(high, lineFeeds), _mm_cmpeq_epi16(high, returns)));
            if (_mm_movemask_epi8(ends))
                break;
        }
#endif
        for (; i >= 3; i -= 4) {
            uint64_t four;
            memcpy(&four, text + i - 3, sizeof(four));
            const uint64_t x = four ^ (lanes * kLineFeed);
            const uint64_t y = four ^ (lanes * kCarriageReturnUnit);
            if (((x - lanes) & ~x & highBits) | ((y - lanes) & ~y & highBits))
                break;
        }
        // The four units from i down hold a line end, or i < 3.
        const int32_t stop = std::max(i - 3, 0);
        for (; i >= stop; --i) {
            if (endsLine(i))
                return i + 1;
        }
        if (i < 0)
            return 0;
    }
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
    int32_t i = o - 1;
#if defined(__SSE2__)
    // Eight units at a time, ending at i; a mask bit pair per break character.
    while (i >= 7 && i > lineStart) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i - 7));
        const __m128i odd = _mm_or_si128(v, _mm_set1_epi16(1));
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(odd, _mm_set1_epi16(kSpace | 1)),   // space !
                                      _mm_cmpeq_epi16(odd, _mm_set1_epi16(',' | 1))),     // , -
                         _mm_or_si128(_mm_cmpeq_epi16(odd, _mm_set1_epi16(':' | 1)),      // : ;
                                      _mm_cmpeq_epi16(v, _mm_set1_epi16('.')))),
            _mm_cmpeq_epi16(v, _mm_set1_epi16('?')));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        // Lanes at or before the line's first character don't count.
        const int32_t before = lineStart - (i - 7) + 1;
        if (before > 0)
            mask &= ~0u << (2 * before);
        if (mask)
            return i - 7 + (31 - __builtin_clz(mask)) / 2 + 1;
        i -= 8;
    }
#endif
    for (; i > lineStart; --i) {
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
    // Entries lie in 0 .. kUnknown, and one of kUnknown overflows any width
    // below it: blocks of eight entries are summed without looking at them,
    // and only the block that overflows is taken apart.
    const bool blind = wrap >= 0 && wrap < CharWidthCache::kUnknown;
    int64_t w = 0;
    int32_t a = start;
    for (;;) {
        while (blind && limit - a >= 8) {
            const TextUnit* const u = units + a;
            const int64_t e0 = known[static_cast<uint16_t>(u[0])];
            const int64_t e1 = known[static_cast<uint16_t>(u[1])];
            const int64_t e2 = known[static_cast<uint16_t>(u[2])];
            const int64_t e3 = known[static_cast<uint16_t>(u[3])];
            const int64_t e4 = known[static_cast<uint16_t>(u[4])];
            const int64_t e5 = known[static_cast<uint16_t>(u[5])];
            const int64_t e6 = known[static_cast<uint16_t>(u[6])];
            const int64_t e7 = known[static_cast<uint16_t>(u[7])];
            const int64_t sum = ((e0 + e1) + (e2 + e3)) + ((e4 + e5) + (e6 + e7));
            if (w + sum <= wrap) {
                w += sum;
                a += 8;
                continue;
            }
            const int32_t o = firstOverflow(units + a, known, wrap - w) + a;
            // A block summing below kUnknown holds no unit without a width.
            if (sum < CharWidthCache::kUnknown || known[static_cast<uint16_t>(units[o])] < CharWidthCache::kUnknown) {
                if (o + 1 == textLength)
                    return o + 1;
                return std::min(wrapBreak(start, o), limit);
            }
            // An LF ends the line that fits up to it.
            if (units[o] == kLineFeed)
                return o + 1;
            // A unit without a table width: up to it, the careful way.
            while (a < o)
                w += known[static_cast<uint16_t>(units[a++])];
            break;
        }
        if (a >= limit)
            return a;
        // One character, the careful way.
        const TextUnit ch = units[a++];
        int32_t advance = known[static_cast<uint16_t>(ch)];
        if (advance >= CharWidthCache::kUnknown) {
            if (ch == kLineFeed)
                return a;
            if (ch == kCarriageReturnUnit) {
                // A lone CR ends the line; one before an LF is part of its end.
                if (a >= textLength || units[a] != kLineFeed)
                    return a;
                advance = 0;
            } else if (ch == kTabUnit) {
                advance = tabAdvance(w);
            } else {
                advance = widths.width(ch);
            }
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
            addLine(pageLines, b, a);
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
            addLine(paragraph, b, s);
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
    if (last > line.start && text[last] == kLineFeed)
        --last;
    if (last > line.start && text[last] == kCarriageReturnUnit)
        --last;
    return last;
}

int PageLayout::tabAdvance(int64_t offset) const
{
    if (tabStop <= 0)
        return 0;
    // Offsets can be negative with fonts of negative advances.
    const int64_t into = ((offset % tabStop) + tabStop) % tabStop;
    return static_cast<int>(tabStop - into);
}

int32_t PageLayout::pageLastVisibleChar() const
{
    return pageLines.empty() ? 0 : lastVisibleChar(pageLines.back());
}
