// Steps a list view benchmark times: drawing what shows, scrolling a screen.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace bench {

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
