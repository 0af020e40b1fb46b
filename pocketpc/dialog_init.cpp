// Dialog preparation: full screen below the top bar, and the done button.
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/top_bar.h"

// Checks the request, asks for the top bar, then sizes the dialog and adds the done button, each
// only when its flag is set.
BOOL SHInitDialog(SHINITDLGINFO* info)
{
    if (!info || !(info->dwMask & SHIDIM_FLAGS) || !IsWindow(info->hDlg)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    pocketpc::ensureTopBar();
    if (info->dwFlags & SHIDIF_SIZEDLGFULLSCREEN) {
        const int top = GetSystemMetrics(SM_CYMENU);
        // On a screen 320 high with top at 26, the height is 294.
        MoveWindow(info->hDlg, 0, top, GetSystemMetrics(SM_CXSCREEN),
                   GetSystemMetrics(SM_CYSCREEN) - top, FALSE);
    }
    if (info->dwFlags & SHIDIF_DONEBUTTON)
        pocketpc::setDoneButton(info->hDlg);
    return TRUE;
}
