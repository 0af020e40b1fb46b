// GetCharWidth32 per unit, once per font, and the font's line height.
#include "viewer/text_font_widths.h"

#include <algorithm>
#include <cstdint>

// The cache gets this object as its CharMeasurer through the private base. setFont has to name a
// window and font before anything is measured; after that takeContext borrows the drawing context
// when first needed, and release gives it back.
TextFontWidths::TextFontWidths() : cache_(*this)
{
}

TextFontWidths::~TextFontWidths()
{
    release();
}

void TextFontWidths::setFont(HWND window, HFONT font)
{
    // Comes before window_ changes, because the context must go back to the window it was taken
    // from, with the earlier font no longer selected in it.
    release();
    window_ = window;
    font_ = font;
    cache_.clear();
    standIns_.clear();
    ascent_ = -1;
    depths_.clear();
}

TextUnit TextFontWidths::controlShownAs(TextUnit ch)
{
    const uint16_t unit = static_cast<uint16_t>(ch);
    if (unit >= 32 || ch == kTabUnit || ch == kLineFeed || ch == kCarriageReturnUnit)
        return ch;
    if (standIns_.empty()) {
        // The control pictures (U+2400 on) where the face has them, else one
        // stand-in for all; GetGlyphIndicesW marks a glyph the face lacks.
        standIns_.assign(32, L'?');
        HDC dc = GetDC(window_);
        if (dc) {
            HGDIOBJ previous = SelectObject(dc, font_);
            WCHAR pictures[33];
            WORD glyphs[33] = {};
            for (int i = 0; i < 32; ++i)
                pictures[i] = static_cast<WCHAR>(0x2400 + i);
            pictures[32] = 0x00A4;
            // One call asks for the 32 pictures and, in the last slot, the fallback. Unit 7, for
            // example, becomes U+2407 if the face has that glyph.
            if (GetGlyphIndicesW(dc, pictures, 33, glyphs, GGI_MARK_NONEXISTING_GLYPHS) == 33) {
                const WCHAR fallback = glyphs[32] != 0xFFFF ? pictures[32] : L'?';
                for (int i = 0; i < 32; ++i)
                    standIns_[static_cast<size_t>(i)] = glyphs[i] != 0xFFFF ? pictures[i] : fallback;
            }
            SelectObject(dc, previous);
            ReleaseDC(window_, dc);
        }
    }
    return standIns_[unit];
}

void TextFontWidths::release()
{
    if (!dc_)
        return;
    // The context's earlier font goes back in before the context is returned, so font_ isn't left
    // selected in it.
    SelectObject(dc_, previousFont_);
    ReleaseDC(window_, dc_);
    dc_ = nullptr;
    previousFont_ = nullptr;
}

bool TextFontWidths::takeContext()
{
    if (!dc_) {
        dc_ = GetDC(window_);
        if (!dc_)
            return false;
        previousFont_ = SelectObject(dc_, font_);
    }
    return true;
}

// Fills the table that endsAboveNextLine reads directly on later calls. A context taken here stays
// open until measuringDone, setFont or the destructor releases it.
bool TextFontWidths::measureDepth(TextUnit shown, int lineSpacing)
{
    const uint16_t unit = static_cast<uint16_t>(shown);
    if (depths_.empty())
        depths_.assign(65536, kDepthUnknown);
    if (depths_[unit] == kDepthUnknown || ascent_ < 0) {
        if (!takeContext())
            return false;
        if (ascent_ < 0) {
            // A failure here stores nothing, so the next question tries again.
            TEXTMETRICW metrics = {};
            if (!GetTextMetricsW(dc_, &metrics))
                return false;
            ascent_ = std::max<int>(metrics.tmAscent, 0);
        }
        if (depths_[unit] == kDepthUnknown) {
            // The glyph's box as the font draws it: from gmptGlyphOrigin.y
            // above the baseline down gmBlackBoxY rows.
            static const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
            GLYPHMETRICS metrics = {};
            const DWORD got = GetGlyphOutlineW(dc_, unit, GGO_METRICS, &metrics, 0, nullptr, &identity);
            // A box of 12 rows starting 9 above the baseline reaches 3 below it. The lower clamp
            // stops short of INT16_MIN, which marks a depth not measured yet.
            const long depth = static_cast<long>(metrics.gmBlackBoxY) - metrics.gmptGlyphOrigin.y;
            depths_[unit] = got == GDI_ERROR ? kDepthUnbounded
                                             : static_cast<int16_t>(std::clamp<long>(depth, INT16_MIN + 1, INT16_MAX));
        }
    }
    // With an ascent of 13 and a depth of 3, a spacing of 16 is just enough and 15 is not.
    return int64_t{depths_[unit]} + ascent_ <= lineSpacing && depths_[unit] != kDepthUnbounded;
}

int TextFontWidths::measureChar(TextUnit ch)
{
    if (!takeContext())
        return 0;
    INT width = 0;
    const UINT unit = static_cast<UINT>(static_cast<uint16_t>(shownAs(ch)));
    if (!GetCharWidth32W(dc_, unit, unit, &width))
        width = 0;
    return width;
}

void fontHeights(HWND window, HFONT font, int& logicalHeight, int& renderedHeight)
{
    int averageWidth = 0;
    fontHeights(window, font, logicalHeight, renderedHeight, averageWidth);
}

void fontHeights(HWND window, HFONT font, int& logicalHeight, int& renderedHeight, int& averageWidth)
{
    LOGFONTW description = {};
    GetObjectW(font, sizeof(description), &description);
    // Passed on with its sign: in a LOGFONT a negative height means character height, a positive
    // one cell height.
    logicalHeight = description.lfHeight;
    TEXTMETRICW metrics = {};
    HDC dc = GetDC(window);
    if (dc) {
        HGDIOBJ previous = SelectObject(dc, font);
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
    }
    // Without a drawing context the metrics are still zeroed, so both values come out as 0.
    renderedHeight = metrics.tmHeight;
    averageWidth = metrics.tmAveCharWidth;
}

void applyFontMetrics(PageLayout& layout, HWND window, HFONT font, int clientWidth,
                      int clientHeight, TextFontWidths& widths, PageListener& listener)
{
    int logicalHeight = 0;
    int renderedHeight = 0;
    int averageWidth = 0;
    fontHeights(window, font, logicalHeight, renderedHeight, averageWidth);
    // Set before the layout call, which lays out the page with it; an average width of 6 puts the
    // stops 48 apart. This function doesn't call setFont, so widths must already be set to the
    // same font.
    layout.tabStop = kTabStopChars * averageWidth;
    layout.applyFontMetrics(logicalHeight, renderedHeight, clientWidth, clientHeight,
                            widths.cache(), listener);
}
