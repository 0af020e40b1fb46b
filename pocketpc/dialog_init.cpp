// Dialog preparation: full screen below the top bar, the done button and the dialog face.
#include "pocketpc/layer_hooks.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/top_bar.h"

BOOL SHInitDialog(SHINITDLGINFO* info)
{
    if (!info || !(info->dwMask & SHIDIM_FLAGS) || !IsWindow(info->hDlg)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    pocketpc::ensureTopBar();
    // The controls made after this take the face as they are created.
    pocketpc::installDialogFace();
    pocketpc::giveDialogFace(info->hDlg);
    if (info->dwFlags & SHIDIF_SIZEDLGFULLSCREEN) {
        const int top = GetSystemMetrics(SM_CYMENU);
        MoveWindow(info->hDlg, 0, top, GetSystemMetrics(SM_CXSCREEN),
                   GetSystemMetrics(SM_CYSCREEN) - top, FALSE);
    }
    if (info->dwFlags & SHIDIF_DONEBUTTON)
        pocketpc::setDoneButton(info->hDlg);
    return TRUE;
}
