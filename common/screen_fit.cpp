// Full-screen windows between the top bar and their menu bar.
#include "common/screen_fit.h"

#include "pocketpc/pocketpc_shell.h"

void fitToScreen(HWND window)
{
    const int top = GetSystemMetrics(SM_CYMENU);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    int bottom = GetSystemMetrics(SM_CYSCREEN);
    if (HWND menuBar = SHFindMenuBar(window)) {
        RECT bar;
        GetWindowRect(menuBar, &bar);
        bottom -= bar.bottom - bar.top;
    }
    MoveWindow(window, 0, top, width, bottom - top, FALSE);
}
