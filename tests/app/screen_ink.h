// How tall a text's glyphs show: rows of a rectangle of pixels that hold any
// pixel other than the background, and the same for a text drawn alone in a
// font of a given height, as a measure to compare with.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/harness/client_pixels.h"

namespace screen_test {

// Rows (of a width-wide top-down bitmap) within rect that hold a pixel
// unlike the one at the rectangle's bottom right corner.
inline int inkHeight(const std::vector<uint32_t>& pixels, int width, const RECT& rect)
{
    const uint32_t background = pixels[static_cast<size_t>((rect.bottom - 1) * width + rect.right - 1)];
    int top = -1, bottom = -1;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (pixels[static_cast<size_t>(y * width + x)] != background) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The ink height of text drawn in face at lfHeight height, black on white.
inline int referenceInk(const wchar_t* face, int height, const std::wstring& text)
{
    LOGFONTW description = {};
    description.lfHeight = height;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&description);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    const int size = 200;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldFont = SelectObject(memory, font);
    RECT all = {0, 0, size, size};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkColor(memory, RGB(255, 255, 255));
    SetTextColor(memory, RGB(0, 0, 0));
    TextOutW(memory, 4, 4, text.c_str(), static_cast<int>(text.size()));
    const std::vector<uint32_t> pixels = harness::pixelsOf(memory, 0, 0, size, size);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return inkHeight(pixels, size, all);
}

// Every visible child of window lies inside its client area.
inline std::vector<std::wstring> childrenOutside(HWND window)
{
    std::vector<std::wstring> outside;
    RECT client = {};
    GetClientRect(window, &client);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        RECT rect = {};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        if (rect.left < 0 || rect.top < 0 || rect.right > client.right || rect.bottom > client.bottom) {
            wchar_t name[32] = L"", text[32] = L"";
            GetClassNameW(child, name, 32);
            GetWindowTextW(child, text, 32);
            outside.push_back(std::wstring(name) + L" '" + text + L"'");
        }
    }
    return outside;
}

} // namespace screen_test
