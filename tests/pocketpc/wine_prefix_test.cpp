// What the run and test prefixes must give the program: the caption buttons'
// symbol font, glyphs for Japanese, Chinese and Korean text in the list's
// and the viewer's fonts, a system font of any height, and the file types a
// Wine user has (a .txt opens in Notepad).
#include <gtest/gtest.h>
#include <windows.h>

#include <shlwapi.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::wstring faceOf(const wchar_t* face, BYTE charset)
{
    LOGFONTW font = {};
    font.lfHeight = -12;
    font.lfCharSet = charset;
    lstrcpyW(font.lfFaceName, face);
    HFONT handle = CreateFontIndirectW(&font);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, handle);
    wchar_t found[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, found);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(handle);
    return found;
}

// One character drawn black on white into a memory bitmap, as its pixels.
std::vector<DWORD> render(HFONT font, wchar_t character)
{
    const int size = 32;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all = {0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, 2, 2, 0, nullptr, &character, 1, nullptr);
    GdiFlush();
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    std::vector<DWORD> copy(pixels, pixels + size * size);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return copy;
}

bool blank(const std::vector<DWORD>& pixels)
{
    for (DWORD pixel : pixels)
        if ((pixel & 0xFFFFFF) != 0xFFFFFF)
            return false;
    return true;
}

TEST(WinePrefixTest, CaptionButtonsFindTheSymbolFont)
{
    EXPECT_EQ(faceOf(L"Marlett", SYMBOL_CHARSET), L"Marlett");
    // The device's face, that the dialogs' shell font stands for.
    EXPECT_EQ(faceOf(L"Tahoma", DEFAULT_CHARSET), L"Tahoma");
}

// The viewer's text and status fonts start from the system font's
// description with a height of their own.
HFONT systemFontAt(int height)
{
    LOGFONTW font = {};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(font), &font);
    font.lfHeight = height;
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfQuality = 5;
    return CreateFontIndirectW(&font);
}

TEST(WinePrefixTest, ListAndViewerFontsShowKanaHanziAndHangul)
{
    // The list view draws with the GUI font when it is given none; the viewer's
    // default face is the system font's.
    HFONT viewerFont = systemFontAt(20);
    const struct { const char* name; HFONT font; } fonts[] = {
        {"GUI font", static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))},
        {"system font at 20", viewerFont},
    };
    const struct { const char* name; wchar_t character; } samples[] = {
        {"hiragana a", 0x3042}, {"katakana a", 0x30A2}, {"hanzi zhong", 0x4E2D},
        {"kanji kan", 0x6F22},  {"hangul han", 0xD55C}, {"hangul guk", 0xAD6D},
    };
    for (const auto& font : fonts) {
        // A code point no font has: the missing-glyph box.
        const std::vector<DWORD> missing = render(font.font, 0x0378);
        std::vector<std::vector<DWORD>> drawn;
        for (const auto& sample : samples) {
            drawn.push_back(render(font.font, sample.character));
            EXPECT_FALSE(blank(drawn.back())) << font.name << ": " << sample.name;
            EXPECT_NE(drawn.back(), missing) << font.name << ": " << sample.name << " shows as the missing-glyph box";
        }
        // Not one box for all: each character has its own shape.
        for (size_t i = 1; i < drawn.size(); ++i)
            EXPECT_NE(drawn[i], drawn[0]) << font.name << ": " << samples[i].name;
    }
    DeleteObject(viewerFont);
}

// The bitmap "System" font has one height: the viewer's 11-pixel status line
// would be cut and its text would not follow the chosen size.
TEST(WinePrefixTest, TheSystemFontTakesTheHeightAsked)
{
    for (int height : {11, 20, 40}) {
        HFONT font = systemFontAt(height);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(font);
        EXPECT_NE(metrics.tmPitchAndFamily & TMPF_TRUETYPE, 0) << height;
        EXPECT_LE(metrics.tmHeight, height) << height;
        EXPECT_GE(metrics.tmHeight, height - 2) << height;
    }
}

TEST(WinePrefixTest, TextFilesOpenWithNotepad)
{
    wchar_t program[MAX_PATH] = L"";
    DWORD length = MAX_PATH;
    ASSERT_EQ(AssocQueryStringW(0, ASSOCSTR_EXECUTABLE, L".txt", L"open", program, &length), S_OK);
    std::wstring found = program;
    CharLowerW(&found[0]);
    EXPECT_NE(found.find(L"notepad.exe"), std::wstring::npos) << std::string(found.begin(), found.end());
}

} // namespace
