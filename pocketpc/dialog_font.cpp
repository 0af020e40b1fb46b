// The device's dialog face: every dialog and control without a font of its
// own draws in Tahoma 8 point, as on the device, not in the desktop's
// "System" face.
#include "pocketpc/layer_hooks.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/screen_scale_rules.h"

namespace {

HHOOK createHook = nullptr;
HHOOK initHook = nullptr;

bool isDialog(HWND window) { return pocketpc::hasClass(window, L"#32770"); }

bool hasOwnFont(HWND window)
{
    return SendMessageW(window, WM_GETFONT, 0, 0) != 0;
}

// Before the dialog's own WM_INITDIALOG: the controls made from a template
// take the face before the dialog's procedure sees them.
LRESULT CALLBACK beforeInit(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == WM_INITDIALOG && isDialog(call->hwnd))
            pocketpc::giveDialogFace(call->hwnd);
    }
    return CallNextHookEx(initHook, code, wParam, lParam);
}

// A control made later, as a dialog's child, takes the dialog's face.
LRESULT CALLBACK afterCreate(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (call->message == WM_CREATE && call->lResult != -1 &&
            (GetWindowLongW(call->hwnd, GWL_STYLE) & WS_CHILD)) {
            HWND parent = GetParent(call->hwnd);
            if (parent && isDialog(parent) && !hasOwnFont(call->hwnd)) {
                HFONT face = reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0));
                SendMessageW(call->hwnd, WM_SETFONT,
                             reinterpret_cast<WPARAM>(face ? face : pocketpc::dialogFace()), FALSE);
            }
        }
    }
    return CallNextHookEx(createHook, code, wParam, lParam);
}

} // namespace

HFONT pocketpc::dialogFace()
{
    static HFONT face = [] {
        // 8 points: 11 pixels at 96 dots per inch, twice that at 192.
        pocketpc::takeScreenDpi();
        LOGFONTW description = {};
        description.lfHeight = -pocketpc::scaled(11);
        description.lfWeight = FW_NORMAL;
        description.lfCharSet = DEFAULT_CHARSET;
        lstrcpyW(description.lfFaceName, L"Tahoma");
        return CreateFontIndirectW(&description);
    }();
    return face;
}

void pocketpc::giveDialogFace(HWND dialog)
{
    if (!IsWindow(dialog))
        return;
    // The dialog manager takes a dialog's font only from its template, so a
    // dialog without one keeps none: its controls get the face directly.
    HFONT face = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    if (!face)
        face = dialogFace();
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!hasOwnFont(child))
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(face), FALSE);
}

bool pocketpc::removeDialogFace()
{
    const bool had = initHook || createHook;
    if (initHook)
        UnhookWindowsHookEx(initHook);
    if (createHook)
        UnhookWindowsHookEx(createHook);
    initHook = createHook = nullptr;
    return had;
}

void pocketpc::installDialogFace()
{
    if (!initHook)
        initHook = SetWindowsHookExW(WH_CALLWNDPROC, beforeInit, nullptr, GetCurrentThreadId());
    if (!createHook)
        createHook = SetWindowsHookExW(WH_CALLWNDPROCRET, afterCreate, nullptr, GetCurrentThreadId());
}
