// What the viewer draws: the pieces of each page line in normal or selected
// colours, the characters a pen position hits, and which characters change
// colour as a stylus drag moves the end of the selection. No platform headers.
#pragma once

#include "text/page_layout.h"

#include <cstdint>
#include <vector>

// Characters first .. last to draw in one colour.
struct CharRange {
    int32_t first = 0;
    int32_t last = 0;
    bool selected = false;

    bool operator==(const CharRange& other) const
    {
        return first == other.first && last == other.last && selected == other.selected;
    }
};

// One call of the text output: characters first .. last of the page line
// `line` at (x, y) of the client area.
struct TextPiece {
    int line = 0;
    int32_t first = 0;
    int32_t last = 0;
    int x = 0;
    int y = 0;
    bool selected = false;
};

// The whole page: each line without its line end (lines of only an LF draw
// nothing), split where the selection anchor .. end (either order; anchor -1
// for none) starts and ends.
std::vector<TextPiece> pagePieces(const PageLayout& layout, CharWidthCache& widths, int32_t anchor,
                                  int32_t end);

// Only the characters from .. to (from -1: the page's first) of the page, all
// in one colour, at the places pagePieces gives them.
std::vector<TextPiece> rangePieces(const PageLayout& layout, CharWidthCache& widths, int32_t from,
                                   int32_t to, bool selected);

// The character under the pen at (x, y), or -1: on a line of the page, not
// its hidden LF. Off the line's ends, when pastEndHits is set (a drag with an
// anchor), left of its first character is its first character and right of
// its last visible character that one; without it, nothing.
int32_t hitCharacter(const PageLayout& layout, CharWidthCache& widths, int x, int y, bool pastEndHits);

// The colour changes when the selection's end moves from oldEnd to hit
// while its anchor stays, in drawing order.
std::vector<CharRange> selectionRedraws(int32_t anchor, int32_t oldEnd, int32_t hit);

// The pen moved to (x, y): updates anchor and end as a drag does and returns
// the characters to draw again. Nothing changes over an LF-only line, below
// the last line, on the same character, or when a selection would start on
// a space.
std::vector<CharRange> trackSelection(const PageLayout& layout, CharWidthCache& widths, int x, int y,
                                      int32_t& anchor, int32_t& end);
