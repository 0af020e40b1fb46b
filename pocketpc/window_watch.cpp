// How the layer meets the thread's windows: one hook on window creation (a
// hook on window events, called when a window is made, activated or
// destroyed, never for the messages sent between windows), and a subclass on
// each window the layer must see messages of. A hook on sent messages would
// be called for every message sent anywhere in the thread, and under Wine
// each such hook costs every message tens of microseconds.
#include "pocketpc/layer_hooks.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/top_bar.h"

#include <commctrl.h>

namespace {

// The subclasses' ids: one for the life of a window, one for a child's creation.
const UINT_PTR kWindowSubclass = 0x506F6D6C; // "Poml"
const UINT_PTR kCreationSubclass = 0x506F6D63;

HHOOK creationHook = nullptr;
unsigned watched = 0;

bool isDialog(HWND window) { return pocketpc::hasClass(window, L"#32770"); }
bool isMenu(HWND window) { return pocketpc::hasClass(window, L"#32768"); }

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The controls made from a template take the face before the
        // dialog's procedure sees them; the system lays a box out while it
        // initialises it, so the fitting comes right after.
        const bool dialog = isDialog(window);
        if (dialog && (watched & pocketpc::kWatchDialogFace))
            pocketpc::giveDialogFace(window);
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (dialog && (watched & pocketpc::kWatchBoxFitting))
            pocketpc::fitDialogToScreen(window);
        return result;
    }
    case WM_ENABLE:
    case WM_ACTIVATE:
    case WM_SETTEXT:
    case WM_DESTROY: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (watched & pocketpc::kWatchTopBar)
            pocketpc::topBarSees(window, message, wParam);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, windowProc, kWindowSubclass);
        return DefSubclassProc(window, message, wParam, lParam);
    default:
        return DefSubclassProc(window, message, wParam, lParam);
    }
}

// A control made as a dialog's child takes the dialog's face once it exists.
LRESULT CALLBACK creationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message != WM_CREATE && message != WM_NCDESTROY)
        return DefSubclassProc(window, message, wParam, lParam);
    RemoveWindowSubclass(window, creationProc, kCreationSubclass);
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_CREATE && result != -1 && (watched & pocketpc::kWatchDialogFace))
        pocketpc::giveChildDialogFace(window);
    return result;
}

// The windows whose messages the layer reads: every window of the program's
// own (not a menu, not one of the layer's bars), and dialogs made as children.
void watchWindow(HWND window, bool child)
{
    if (child ? !isDialog(window) : (isMenu(window) || pocketpc::isLayerWindow(window)))
        return;
    SetWindowSubclass(window, windowProc, kWindowSubclass, 0);
}

LRESULT CALLBACK creationHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        const bool child = (create->style & WS_CHILD) != 0;
        watchWindow(window, child);
        if (child && (watched & pocketpc::kWatchDialogFace) && create->hwndParent && isDialog(create->hwndParent))
            SetWindowSubclass(window, creationProc, kCreationSubclass, 0);
    }
    return CallNextHookEx(creationHook, code, wParam, lParam);
}

BOOL CALLBACK watchExisting(HWND window, LPARAM)
{
    watchWindow(window, false);
    return TRUE;
}

} // namespace

void pocketpc::watchWindows(unsigned what)
{
    watched |= what;
    if (creationHook)
        return;
    creationHook = SetWindowsHookExW(WH_CBT, creationHookProc, nullptr, GetCurrentThreadId());
    // The windows made before the layer was asked in are watched from now on.
    EnumThreadWindows(GetCurrentThreadId(), watchExisting, 0);
}

void pocketpc::stopWatching(unsigned what)
{
    watched &= ~what;
}
