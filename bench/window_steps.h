// Steps the window benchmarks share: taking the messages there are, drawing
// what a list shows, scrolling it a screen.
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

} // namespace bench
