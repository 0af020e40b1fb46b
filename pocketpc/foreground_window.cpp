// Bringing a window to the front in the device's form that also brings its owned windows.
#include "pocketpc/pocketpc_shell.h"

BOOL pocketpc::setForegroundWindow(HWND window)
{
    const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(window);
    HWND plain = reinterpret_cast<HWND>(value & ~static_cast<ULONG_PTR>(1));
    if (!(value & 1))
        return SetForegroundWindow(plain);
    if (!IsWindow(plain)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The window with its owned windows: the one of them last active (a
    // dialog open over it) takes the activation, the others come along.
    HWND target = GetLastActivePopup(plain);
    if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target))
        target = plain;
    if (IsIconic(plain))
        ShowWindowAsync(plain, SW_RESTORE);
    SetWindowPos(plain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    return SetForegroundWindow(target);
}
