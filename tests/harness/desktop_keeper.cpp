// Holds the Wine virtual desktop open for a whole test run. Started once by
// the test command with no inherited pipes, it keeps the desktop's process
// from being started anew, on demand, by every test program (which would
// leave that process holding CTest's pipes after the test ended).
// The run command starts it too; with the argument "landscape" it first
// turns the desktop a quarter: a virtual desktop can take its own size and
// the common screen sizes (320 x 240, 640 x 480), but a desktop made in
// landscape could not be turned back to its portrait size.
#include <windows.h>

#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    // A window makes this process a client of the desktop; it stays hidden.
    CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (commandLine && std::strcmp(commandLine, "landscape") == 0) {
        DEVMODEW mode = {};
        mode.dmSize = sizeof(mode);
        mode.dmPelsWidth = static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN));
        mode.dmPelsHeight = static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN));
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        if (GetSystemMetrics(SM_CXSCREEN) < GetSystemMetrics(SM_CYSCREEN))
            ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
