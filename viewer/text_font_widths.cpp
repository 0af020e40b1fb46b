// GetCharWidth32 per unit, once per font, and the font's line height.
#include "viewer/text_font_widths.h"

// Measures character widths on demand for the width cache, which reaches measureChar through the
// measurer interface. The first width takes a window context and selects the font into it; later
// ones reuse it until release restores the old font and hands it back. setFont has to come before
// measuring, as it supplies window and font, and applyFontMetrics passes the cache and the font's
// heights on to the page layout.
TextFontWidths::TextFontWidths() : cache_(*this)
{
}

TextFontWidths::~TextFontWidths()
{
    release();
}

void TextFontWidths::setFont(HWND window, HFONT font)
{
    // Comes before window_ changes, because ReleaseDC needs the window the context was taken from.
    release();
    window_ = window;
    font_ = font;
    cache_.clear();
}

void TextFontWidths::release()
{
    if (!dc_)
        return;
    SelectObject(dc_, previousFont_);
    ReleaseDC(window_, dc_);
    dc_ = nullptr;
    previousFont_ = nullptr;
}

int TextFontWidths::measureChar(TextUnit ch)
{
    if (!dc_) {
        dc_ = GetDC(window_);
        if (!dc_)
            return 0;
        previousFont_ = SelectObject(dc_, font_);
    }
    INT width = 0;
    const UINT unit = static_cast<UINT>(static_cast<uint16_t>(ch));
    if (!GetCharWidth32W(dc_, unit, unit, &width))
        width = 0;
    return width;
}

void fontHeights(HWND window, HFONT font, int& logicalHeight, int& renderedHeight)
{
    LOGFONTW description = {};
    GetObjectW(font, sizeof(description), &description);
    // May be negative, such as -16 for a font requested by character height, while tmHeight is a
    // positive cell height.
    logicalHeight = description.lfHeight;
    TEXTMETRICW metrics = {};
    HDC dc = GetDC(window);
    if (dc) {
        HGDIOBJ previous = SelectObject(dc, font);
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
    }
    renderedHeight = metrics.tmHeight;
}

void applyFontMetrics(PageLayout& layout, HWND window, HFONT font, int clientWidth,
                      int clientHeight, TextFontWidths& widths, PageListener& listener)
{
    int logicalHeight = 0;
    int renderedHeight = 0;
    fontHeights(window, font, logicalHeight, renderedHeight);
    layout.applyFontMetrics(logicalHeight, renderedHeight, clientWidth, clientHeight,
                            widths.cache(), listener);
}
