// What a window's client area, or the screen, shows now, read without painting it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace harness {

// A 32-bit bitmap whose rows run from the top, with its pixels at bits.
inline HBITMAP topDownBitmap(int width, int height, void** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    *bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// A rectangle of a device context's pixels copied into a top-down 32-bit
// bitmap, row by row from the top.
inline std::vector<uint32_t> pixelsOf(HDC source, int left, int top, int width, int height)
{
    void* bits = nullptr;
    HBITMAP bitmap = harness::topDownBitmap(width, height, &bits);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const uint32_t*>(bits);
    std::vector<uint32_t> pixels(first, first + width * height);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return pixels;
}

// The client area's pixels as they are on the screen now, row by row from
// the top, 0x00RRGGBB each.
inline std::vector<uint32_t> clientPixels(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    HDC screen = GetDC(window);
    std::vector<uint32_t> pixels = pixelsOf(screen, 0, 0, client.right, client.bottom);
    ReleaseDC(window, screen);
    return pixels;
}

// What the screen shows in a rectangle (screen coordinates), every window on
// it included: a window's own DC shows that window alone, not one above it.
inline std::vector<uint32_t> screenPixels(const RECT& area)
{
    HDC screen = GetDC(nullptr);
    std::vector<uint32_t> pixels =
        pixelsOf(screen, area.left, area.top, area.right - area.left, area.bottom - area.top);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace harness
