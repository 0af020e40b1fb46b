// Widths from a real font in a window, the line height of a font of height 0,
// and the platform case table.
#include "viewer/text_font_widths.h"

#include "text/text_search.h"
#include "tests/harness/client_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Compares font measurements with what GDI itself reports or draws. The fixture makes a hidden
// window before each test and destroys it after; its helpers build fonts and read a unit's width
// straight from the window's device context. Where ink matters, a unit is drawn into a memory
// bitmap and its pixels are scanned. TextFontWidths is given a font before it is asked anything,
// and a null font before the fonts are deleted. The case table test needs no window, so it stands
// outside the fixture.
class TextFontTest : public ::testing::Test {
protected:
    HWND window = nullptr;

    void SetUp() override
    {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 240, 300, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        // A fatal failure here keeps the test body from running; GetDC on a null window would
        // otherwise measure with the screen's context.
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    HFONT makeFont(int height)
    {
        LOGFONTW description = {};
        GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
        // Positive heights ask for a cell height, negative ones for a character height, and 0
        // leaves the size to the font mapper. The caller owns the font and deletes it.
        description.lfHeight = height;
        description.lfWidth = 0;
        description.lfWeight = FW_NORMAL;
        return CreateFontIndirectW(&description);
    }

    int directWidth(HFONT font, wchar_t ch)
    {
        HDC dc = GetDC(window);
        HGDIOBJ previous = SelectObject(dc, font);
        // Stays -1 if the call fails, so a failure is not taken for a width of 0.
        INT width = -1;
        GetCharWidth32W(dc, ch, ch, &width);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
        return width;
    }
};

TEST_F(TextFontTest, CachedWidthsAreTheFontsOwn)
{
    HFONT narrow = makeFont(-11);
    HFONT wide = makeFont(-24);
    TextFontWidths widths;
    const wchar_t sample[] = {L'i', L'W', L' ', L'\t', L'\r', 0x0416, 0x4E00, 0xD800};
    // Going back to the narrow font shows whether widths kept from the wide one survive a change
    // of font.
    for (HFONT font : {narrow, wide, narrow}) {
        widths.setFont(window, font);
        for (wchar_t ch : sample) {
            EXPECT_EQ(widths.cache().width(ch), directWidth(font, ch)) << int(ch);
            // Asked twice so that a repeated request is checked as well as a first one.
            EXPECT_EQ(widths.cache().width(ch), directWidth(font, ch)) << int(ch);
        }
    }
    EXPECT_GT(widths.cache().width(L'W'), widths.cache().width(L'i'));
    widths.setFont(window, nullptr);
    DeleteObject(narrow);
    DeleteObject(wide);
}

// The lowest row a unit inks when drawn alone with its cell's top at row 0
// (-1 when it inks none), in the font's own rendering.
int lowestInkedRow(HFONT font, wchar_t unit)
{
    const int width = 96, height = 160;
    void* bits = nullptr;
    HBITMAP bitmap = harness::topDownBitmap(width, height, &bits);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    HGDIOBJ previousFont = SelectObject(memory, font);
    const RECT all = {0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0, 0, 0));
    ExtTextOutW(memory, 16, 0, 0, nullptr, &unit, 1, nullptr);
    // GDI may batch its drawing, so it has to finish before the bitmap's memory is read directly.
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    int lowest = -1;
    // Rows go from top to bottom, so the last match is the lowest. The mask drops the top byte,
    // which is no part of the colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF)
                lowest = y;
    // The old objects go back first: a bitmap still selected cannot be deleted, and the font
    // belongs to the caller.
    SelectObject(memory, previousFont);
    SelectObject(memory, previousBitmap);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return lowest;
}

// A glyph counts as ending above the next line only when its ink does:
// never when a line starting at its lowest inked row would be touched, and
// always once a row lies between that row and the line (the glyph's box may
// end a row below its last visible ink), in several faces, and in a size
// whose descenders reach into the next line.
TEST_F(TextFontTest, GlyphsEndAboveTheNextLineWhereTheirInkEnds)
{
    const wchar_t units[] = {L'g', L'j', L'Q', L'_', L'|', L'(', L'@', L'x', L'\u0434', L'\u0449', L'\u0443',
                             L'\u2502', L'\u2588', L'\u222B', L'\u4E2D', L'\u00C5'};
    for (const wchar_t* face : {L"", L"Tahoma", L"DejaVu Serif"}) {
        for (const int height : {16, -11, 30}) {
            LOGFONTW description = {};
            GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
            if (face[0])
                wcscpy(description.lfFaceName, face);
            description.lfHeight = height;
            description.lfWidth = 0;
            description.lfWeight = FW_NORMAL;
            description.lfQuality = 5;  // ClearType, as the viewer draws
            HFONT font = CreateFontIndirectW(&description);
            TextFontWidths widths;
            widths.setFont(window, font);
            for (const wchar_t unit : units) {
                const int lowest = lowestInkedRow(font, unit);
                ASSERT_GE(lowest, 0) << int(unit);
                // With the lowest ink in row 12, a line at 12 must be refused and one at 14
                // accepted. 13 is left unchecked, since either answer is allowed there.
                EXPECT_FALSE(widths.endsAboveNextLine(unit, lowest)) << int(unit) << " height " << height;
                EXPECT_TRUE(widths.endsAboveNextLine(unit, lowest + 2)) << int(unit) << " height " << height;
            }
            widths.setFont(window, nullptr);
            DeleteObject(font);
        }
    }
}

TEST_F(TextFontTest, FontOfHeightZeroUsesItsRenderedHeight)
{
    HFONT font = makeFont(0);
    int logical = -1;
    int rendered = -1;
    fontHeights(window, font, logical, rendered);
    EXPECT_EQ(logical, 0);
    EXPECT_GT(rendered, 0);

    // One paragraph long enough to fill the page; with less text, pageLines would be shorter than
    // linesPerPage.
    std::vector<wchar_t> text(5000, L'x');
    PageLayout layout;
    layout.text = text.data();
    layout.textLength = static_cast<int32_t>(text.size());
    TextFontWidths widths;
    widths.setFont(window, font);
    PageListener listener;
    applyFontMetrics(layout, window, font, 240, 294, widths, listener);
    EXPECT_EQ(layout.lineSpacing, rendered);
    // Of the 294 rows, 14 are not for lines. A rendered height of 16 would give 280 / 16 = 17
    // lines, the remainder dropped.
    EXPECT_EQ(layout.linesPerPage, 280 / rendered);
    EXPECT_EQ(static_cast<int>(layout.pageLines.size()), layout.linesPerPage);

    HFONT sized = makeFont(-13);
    widths.setFont(window, sized);
    applyFontMetrics(layout, window, sized, 240, 294, widths, listener);
    EXPECT_EQ(layout.lineSpacing, 13);
    widths.setFont(window, nullptr);
    DeleteObject(font);
    DeleteObject(sized);
}

TEST(PlatformCase, TableHoldsCharUpperWOfEveryUnitAndFoldsTheSearch)
{
    const wchar_t* upper = platformUpperCase();
    for (uint32_t unit = 0; unit < 65536; ++unit) {
        // CharUpperW takes a pointer value with a zero high part as a single character and returns
        // the result in the low 16 bits.
        const ULONG_PTR direct =
            reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(unit))));
        ASSERT_EQ(upper[unit], static_cast<wchar_t>(direct & 0xFFFF)) << unit;
    }
    const std::wstring text = L"\u041F\u0420\u0418\u0412\u0415\u0422 world";
    EXPECT_EQ(searchText(L"\u043F\u0440\u0438", text.data(), static_cast<int>(text.size()), 3,
                         false, false),
              0);
    // Only the last argument differs from the call before: with true, the lower-case pattern no
    // longer matches the capitals.
    EXPECT_EQ(searchText(L"\u043F\u0440\u0438", text.data(), static_cast<int>(text.size()), 3,
                         false, true),
              -1);
    EXPECT_EQ(searchText(L"WORLD", text.data(), static_cast<int>(text.size()), 2, true, false), 7);
}

} // namespace
