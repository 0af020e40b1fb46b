// Units the text output draws as themselves, and a page's lines as one run.
#include "viewer/page_paint_rules.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

struct UnitRange {
    uint16_t first;
    uint16_t last;
};

// Left-to-right letters, digits, punctuation and symbols, without the
// combining marks, the directional and invisible formatting characters and
// the line and paragraph separators that lie among them. The text output
// reorders and shapes a call only when it holds a right-to-left letter, a
// right-to-left embedding or override, or a unit of the shaped scripts; a
// call of these units alone draws each unit's own glyph at its origin.
constexpr UnitRange kDrawnAsThemselves[] = {
    {0x0020, 0x007E},  // ASCII
    {0x00A0, 0x02FF},  // Latin-1, Latin Extended A and B, IPA, modifier letters
    {0x0370, 0x0482},  // Greek and Coptic, Cyrillic up to its combining marks
    {0x048A, 0x052F},  // the rest of Cyrillic and its supplement
    {0x1D00, 0x1DBF},  // phonetic extensions
    {0x1E00, 0x1FFF},  // Latin Extended Additional, Greek Extended
    {0x2000, 0x200A},  // spaces
    {0x2010, 0x2027},  // dashes, quotes, bullets, ellipsis
    {0x2030, 0x205E},  // per mille to four dots
    {0x2070, 0x20CF},  // superscripts, subscripts, currency signs
    {0x2100, 0x2BFF},  // letterlike symbols to miscellaneous symbols and arrows (control pictures too)
    {0x2E00, 0x2E7F},  // supplemental punctuation
    {0x3000, 0x3029},  // CJK symbols up to the ideographic tone marks
    {0x3030, 0x3098},  // more CJK symbols, hiragana up to the combining sound marks
    {0x309B, 0x9FFF},  // the rest of the kana, bopomofo, CJK ideographs
    {0xAC00, 0xD7A3},  // Hangul syllables
    {0xF900, 0xFAFF},  // CJK compatibility ideographs
    {0xFF01, 0xFFEF},  // halfwidth and fullwidth forms
};

} // namespace

bool drawnAsItself(TextUnit unit)
{
    const uint16_t u = static_cast<uint16_t>(unit);
    for (const UnitRange& range : kDrawnAsThemselves) {
        if (u < range.first)
            return false;
        if (u <= range.last)
            return true;
    }
    return false;
}

void TextRun::add(int x, int y, const TextUnit* units, const int* advances, int count)
{
    if (count <= 0)
        return;
    if (units_.empty()) {
        x_ = x;
        y_ = y;
    } else {
        // The last unit moves on to this piece's first origin instead of
        // along its own line.
        moves_[moves_.size() - 2] = static_cast<int>(std::clamp<long long>(x - lastX_, INT_MIN, INT_MAX));
        moves_[moves_.size() - 1] = static_cast<int>(std::clamp<long long>(lastY_ - y, INT_MIN, INT_MAX));
    }
    long long origin = x;
    for (int i = 0; i < count; ++i) {
        units_.push_back(units[i]);
        moves_.push_back(advances[i]);
        moves_.push_back(0);
        lastX_ = origin;
        origin += advances[i];
    }
    lastY_ = y;
}

void TextRun::clear()
{
    units_.clear();
    moves_.clear();
    x_ = y_ = 0;
    lastX_ = lastY_ = 0;
}
