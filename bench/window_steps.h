// Steps the window benchmarks share: taking the messages there are, drawing
// what a list shows, scrolling it a screen, a key or a button through the
// real input path.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace bench {

// Takes every message there is, as the program's loop does.
inline void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Draws the list's visible rows at once.
inline void drawNow(HWND list)
{
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// Scrolls one screen down and draws what came into view.
inline void scrollOneScreen(HWND list)
{
    RECT client;
    GetClientRect(list, &client);
    SendMessageW(list, LVM_SCROLL, 0, client.bottom - client.top);
    UpdateWindow(list);
}

// A key down or up through the real input path.
inline void sendKey(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

// A mouse button event (flags) at a point on the screen, the pointer moved there first.
inline void sendButton(POINT screen, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (screen.x * 65536 + 32768) / GetSystemMetrics(SM_CXSCREEN);
    input.mi.dy = (screen.y * 65536 + 32768) / GetSystemMetrics(SM_CYSCREEN);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

} // namespace bench
