// The screen's scale and turn: its dots per inch read once for the layouts,
// and the device's rotate button, which on the desktop is a key.
#include "pocketpc/layer_hooks.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/screen_scale_rules.h"

namespace {

HHOOK keyHook = nullptr;
// Whether the rotate key is down: its repeats while held turn nothing.
bool rotateKeyDown = false;

bool setScreenSize(int width, int height)
{
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
}

// The rotate key, down and up, reaches no window: its press turns the screen
// once the message loop runs again, so that the turn comes as any other
// screen change does, not from inside the hook.
LRESULT CALLBACK keyProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == pocketpc::kRotateKey) {
        const bool down = (lParam & 0x80000000) == 0;
        if (down && !rotateKeyDown)
            pocketpc::postScreenTurn();
        rotateKeyDown = down;
        return 1;
    }
    return CallNextHookEx(keyHook, code, wParam, lParam);
}

} // namespace

int pocketpc::takeScreenDpi()
{
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int found = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        setScreenDpi(found);
        return screenDpi();
    }();
    return dpi;
}

bool pocketpc::turnScreen()
{
    return setScreenSize(GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_CXSCREEN));
}

void pocketpc::installRotateKey()
{
    if (!keyHook)
        keyHook = SetWindowsHookExW(WH_KEYBOARD, keyProc, nullptr, GetCurrentThreadId());
}
