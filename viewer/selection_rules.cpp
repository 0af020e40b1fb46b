// Paint pieces, pen hits and the redraws of a moving selection.
#include "viewer/selection_rules.h"

#include "viewer/viewer_geometry.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr TextUnit kSpace = 0x0020;

int lineTop(const PageLayout& layout, int line)
{
    return kTextMargin + line * layout.lineSpacing;
}

// The line under y, or -1.
int lineAt(const PageLayout& layout, int y)
{
    if (layout.lineSpacing <= 0 || y < kTextMargin)
        return -1;
    const int64_t line = (int64_t{y} - kTextMargin) / layout.lineSpacing;
    return line < static_cast<int64_t>(layout.pageLines.size()) ? static_cast<int>(line) : -1;
}

// A line of nothing but its line end (an LF, a CR, CR LF) draws nothing.
bool onlyLineEnd(const PageLayout& layout, const LineSpan& line)
{
    const TextUnit last = layout.text[layout.lastVisibleChar(line)];
    return last == kLineFeed || last == kCarriageReturnUnit;
}

// Adds the pieces of first .. last of one line, split at the selection lo ..
// hi (lo > hi: none) unless forced gives every piece its colour.
void addPieces(std::vector<TextPiece>& pieces, const PageLayout& layout, CharWidthCache& widths, int line,
               int32_t first, int32_t last, int32_t lo, int32_t hi, int forced)
{
    // x has to be summed from the line's start even when first lies further in, because advanceAt
    // takes each character's distance from the margin as well as its index.
    const LineSpan& span = layout.pageLines[static_cast<size_t>(line)];
    int x = kTextMargin;
    for (int32_t i = span.start; i < first; ++i)
        x += layout.advanceAt(i, x - kTextMargin, widths);
    int32_t i = first;
    while (i <= last) {
        // A forced of 0 or 1 overrides the selection; only -1 lets lo and hi decide.
        const bool selected = forced >= 0 ? forced != 0 : (i >= lo && i <= hi);
        int32_t runLast = last;
        if (forced < 0) {
            if (!selected && lo > i && lo <= last)
                runLast = lo - 1;
            else if (selected && hi < last)
                runLast = hi;
        }
        pieces.push_back(TextPiece{line, i, runLast, x, lineTop(layout, line), selected});
        // Carries i past the piece and x to the origin of the next one, which is also what ends
        // the outer loop.
        for (; i <= runLast; ++i)
            x += layout.advanceAt(i, x - kTextMargin, widths);
    }
}

} // namespace

std::vector<TextPiece> pagePieces(const PageLayout& layout, CharWidthCache& widths, int32_t anchor,
                                  int32_t end)
{
    std::vector<TextPiece> pieces;
    // No selection: a range no character falls in.
    int32_t lo = INT32_MAX, hi = -1;
    // Both ends must be set. Otherwise lo stays above hi, no character tests as selected, and
    // every line comes out as one normal piece.
    if (anchor >= 0 && end >= 0) {
        lo = std::min(anchor, end);
        hi = std::max(anchor, end);
    }
    for (size_t k = 0; k < layout.pageLines.size(); ++k) {
        const LineSpan& line = layout.pageLines[k];
        if (onlyLineEnd(layout, line))
            continue;
        // The selection goes in unclipped, though it may span several lines; addPieces compares it
        // with this line's own first and last.
        addPieces(pieces, layout, widths, static_cast<int>(k), line.start, layout.lastVisibleChar(line), lo, hi,
                  -1);
    }
    return pieces;
}

std::vector<TextPiece> rangePieces(const PageLayout& layout, CharWidthCache& widths, int32_t from,
                                   int32_t to, bool selected)
{
    std::vector<TextPiece> pieces;
    for (size_t k = 0; k < layout.pageLines.size(); ++k) {
        const LineSpan& line = layout.pageLines[k];
        // Relies on pageLines being in text order: once a line starts after to, so do the rest.
        if (line.start > to)
            break;
        const int32_t last = layout.lastVisibleChar(line);
        if (last < from || onlyLineEnd(layout, line))
            continue;
        // A from of -1 becomes the line's own start here. The empty selection 0 .. -1 is not
        // looked at, since forced is 0 or 1.
        addPieces(pieces, layout, widths, static_cast<int>(k), std::max(from, line.start), std::min(to, last), 0,
                  -1, selected ? 1 : 0);
    }
    return pieces;
}

int32_t hitCharacter(const PageLayout& layout, CharWidthCache& widths, int x, int y, bool pastEndHits)
{
    const int k = lineAt(layout, y);
    if (k < 0)
        return -1;
    const LineSpan& line = layout.pageLines[static_cast<size_t>(k)];
    const int32_t last = layout.lastVisibleChar(line);
    if (onlyLineEnd(layout, line))
        return -1;
    // Off either end of the line a drag holds on to the nearer character.
    if (x < kTextMargin)
        return pastEndHits ? line.start : -1;
    // Adds up the same advances from the same margin as addPieces, so a hit lands on the character
    // drawn there.
    int64_t left = kTextMargin;
    for (int32_t i = line.start; i <= last; ++i) {
        const int64_t right = left + layout.advanceAt(i, left - kTextMargin, widths);
        // The right edge belongs to the next character, so neighbours never both match and a
        // character of zero width can't be hit.
        if (x >= left && x < right)
            return i;
        left = right;
    }
    return pastEndHits ? last : -1;
}

// Both ends of a selection are inclusive and may lie in either order. Only characters whose colour
// changes are returned, apart from the anchor, which may be drawn again in its selected colour.
std::vector<CharRange> selectionRedraws(int32_t anchor, int32_t oldEnd, int32_t hit)
{
    const int32_t a = anchor, e = oldEnd, h = hit;
    if (h >= a) {
        // The end crossed the anchor from left to right: with anchor 10, old end 7 and hit 12, 7
        // .. 9 go back to normal and 10 .. 12 are drawn selected.
        if (e < a)
            return {{e, a - 1, false}, {a, h, true}};
        if (h > e)
            return {{e + 1, h, true}};
        if (h < e)
            return {{h + 1, e, false}};
        return {};
    }
    // The anchor itself stays selected: it belongs to the new range as well.
    if (e > a)
        return {{a + 1, e, false}, {h, a - 1, true}};
    if (e == a)
        return {{h, a - 1, true}};
    // Here both ends lie left of the anchor. With anchor 10 and old end 7, a hit at 5 selects 5 ..
    // 6, while a hit at 9 clears 7 .. 8.
    if (h < e)
        return {{h, e - 1, true}};
    if (h > e)
        return {{e, h - 1, false}};
    return {};
}

std::vector<CharRange> trackSelection(const PageLayout& layout, CharWidthCache& widths, int x, int y,
                                      int32_t& anchor, int32_t& end)
{
    // Until there is an anchor, a pen beyond a line's ends hits nothing, so a selection can only
    // start on a character itself.
    const int32_t hit = hitCharacter(layout, widths, x, y, anchor != -1);
    if (hit < 0 || hit == end)
        return {};
    if (anchor == -1) {
        // The anchor stays -1 over a space, so the same drag can still start at a later character.
        if (layout.text[hit] == kSpace)
            return {};
        anchor = end = hit;
        return {{hit, hit, true}};
    }
    // Must come before end is overwritten, as the changes are worked out from the old end.
    std::vector<CharRange> redraws = selectionRedraws(anchor, end, hit);
    end = hit;
    return redraws;
}
