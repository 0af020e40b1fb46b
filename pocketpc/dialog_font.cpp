// The device's dialog face: every dialog and control without a font of its
// own draws in Tahoma 8 point, as on the device, not in the desktop's
// "System" face.
#include "pocketpc/layer_hooks.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/screen_scale_rules.h"

namespace {

bool hasOwnFont(HWND window)
{
    return SendMessageW(window, WM_GETFONT, 0, 0) != 0;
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

void pocketpc::giveChildDialogFace(HWND control)
{
    HWND parent = GetParent(control);
    if (!parent || !pocketpc::hasClass(parent, L"#32770") || hasOwnFont(control))
        return;
    HFONT face = reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0));
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(face ? face : pocketpc::dialogFace()), FALSE);
}

// Before a dialog's own WM_INITDIALOG its controls take the face, and a
// control made later as a dialog's child takes it as it is created.
void pocketpc::installDialogFace()
{
    pocketpc::watchWindows(pocketpc::kWatchDialogFace);
}
