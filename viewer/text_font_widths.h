// Character widths of the viewer's text font, measured in a window's drawing
// context and kept per font, and the font metrics the page layout needs.
#pragma once

#include "text/page_layout.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// Asks GetCharWidth32 for one unit at a time in a drawing context of the
// window with the font selected. The context is taken at the first width that
// is not yet known and given back at the end of the page turn.
class TextFontWidths : private CharMeasurer {
public:
    TextFontWidths();
    ~TextFontWidths();
    TextFontWidths(const TextFontWidths&) = delete;
    TextFontWidths& operator=(const TextFontWidths&) = delete;

    // Measures in this window with this font from now on, forgetting the widths
    // of any earlier font.
    void setFont(HWND window, HFONT font);
    CharWidthCache& cache() { return cache_; }

    // What is drawn for a unit: a control character other than tab, LF and
    // CR is shown by a stand-in the font has (its control picture, else
    // the currency sign, else "?"), never by the font's missing-glyph box;
    // every other unit is itself. Its width is the stand-in's.
    TextUnit shownAs(TextUnit ch)
    {
        return static_cast<uint16_t>(ch) >= 32 ? ch : controlShownAs(ch);
    }

    // Whether the glyph drawn for a shown unit ends above the next line's
    // top when lines are lineSpacing apart: it reaches no further below its
    // baseline than the spacing leaves under the font's ascent. A glyph whose
    // extent the font cannot give does not.
    bool endsAboveNextLine(TextUnit shown, int lineSpacing)
    {
        if (ascent_ >= 0 && !depths_.empty()) {
            const int16_t depth = depths_[static_cast<uint16_t>(shown)];
            if (depth != kDepthUnknown)
                return depth != kDepthUnbounded && depth + ascent_ <= lineSpacing;
        }
        return measureDepth(shown, lineSpacing);
    }

private:
    // A depth not measured yet, and one that keeps a glyph from counting as
    // ending above any line.
    static constexpr int16_t kDepthUnknown = INT16_MIN;
    static constexpr int16_t kDepthUnbounded = INT16_MAX;

    TextUnit controlShownAs(TextUnit ch);
    bool measureDepth(TextUnit shown, int lineSpacing);
    int measureChar(TextUnit ch) override;
    void measuringDone() override { release(); }
    void release();
    bool takeContext();

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    CharWidthCache cache_;
    // The stand-ins of the 32 control characters for the font; empty until asked.
    std::vector<TextUnit> standIns_;
    // The font's ascent, -1 until asked; the pixels each unit's glyph
    // reaches below the baseline, by unit, made at the first question.
    int ascent_ = -1;
    std::vector<int16_t> depths_;
};

// The font's logical height, the height its text metrics give in the window,
// and their average character width.
void fontHeights(HWND window, HFONT font, int& logicalHeight, int& renderedHeight);
void fontHeights(HWND window, HFONT font, int& logicalHeight, int& renderedHeight, int& averageWidth);

// Tab stops are every eight average character widths.
constexpr int kTabStopChars = 8;

// Takes the font's height, its tab stops and the client size into the layout and lays out
// the page at pagePos again.
void applyFontMetrics(PageLayout& layout, HWND window, HFONT font, int clientWidth,
                      int clientHeight, TextFontWidths& widths, PageListener& listener);
