// Holds the Wine virtual desktop open for a whole test run. Started once by
// the test command with no inherited pipes, it keeps the desktop's process
// from being started anew, on demand, by every test program (which would
// leave that process holding CTest's pipes after the test ended).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // A window makes this process a client of the desktop; it stays hidden.
    CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
