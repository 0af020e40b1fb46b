// Widths from a real font in a window, the line height of a font of height 0,
// and the platform case table.
#include "viewer/text_font_widths.h"

#include "text/text_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TextFontTest : public ::testing::Test {
protected:
    HWND window = nullptr;

    void SetUp() override
    {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 240, 300, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    HFONT makeFont(int height)
    {
        LOGFONTW description = {};
        GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
        description.lfHeight = height;
        description.lfWidth = 0;
        description.lfWeight = FW_NORMAL;
        return CreateFontIndirectW(&description);
    }

    int directWidth(HFONT font, wchar_t ch)
    {
        HDC dc = GetDC(window);
        HGDIOBJ previous = SelectObject(dc, font);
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
    for (HFONT font : {narrow, wide, narrow}) {
        widths.setFont(window, font);
        for (wchar_t ch : sample) {
            EXPECT_EQ(widths.cache().width(ch), directWidth(font, ch)) << int(ch);
            EXPECT_EQ(widths.cache().width(ch), directWidth(font, ch)) << int(ch);
        }
    }
    EXPECT_GT(widths.cache().width(L'W'), widths.cache().width(L'i'));
    widths.setFont(window, nullptr);
    DeleteObject(narrow);
    DeleteObject(wide);
}

TEST_F(TextFontTest, FontOfHeightZeroUsesItsRenderedHeight)
{
    HFONT font = makeFont(0);
    int logical = -1;
    int rendered = -1;
    fontHeights(window, font, logical, rendered);
    EXPECT_EQ(logical, 0);
    EXPECT_GT(rendered, 0);

    std::vector<wchar_t> text(5000, L'x');
    PageLayout layout;
    layout.text = text.data();
    layout.textLength = static_cast<int32_t>(text.size());
    TextFontWidths widths;
    widths.setFont(window, font);
    PageListener listener;
    applyFontMetrics(layout, window, font, 240, 294, widths, listener);
    EXPECT_EQ(layout.lineSpacing, rendered);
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
        const ULONG_PTR direct =
            reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(unit))));
        ASSERT_EQ(upper[unit], static_cast<wchar_t>(direct & 0xFFFF)) << unit;
    }
    const std::wstring text = L"\u041F\u0420\u0418\u0412\u0415\u0422 world";
    EXPECT_EQ(searchText(L"\u043F\u0440\u0438", text.data(), static_cast<int>(text.size()), 3,
                         false, false),
              0);
    EXPECT_EQ(searchText(L"\u043F\u0440\u0438", text.data(), static_cast<int>(text.size()), 3,
                         false, true),
              -1);
    EXPECT_EQ(searchText(L"WORLD", text.data(), static_cast<int>(text.size()), 2, true, false), 7);
}

} // namespace
