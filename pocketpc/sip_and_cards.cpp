// The soft input panel's state, storage-card enumeration, extra controls and
// the device window style.
#include "pocketpc/device_files.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/layer_hooks.h"
#include "pocketpc/top_bar.h"

namespace {

bool sipShown = false;

// On the device storage cards carry the temporary attribute; on the desktop
// they are the root's mount points and links.
bool isStorageCard(const FindRecord& record)
{
    const uint32_t attributes = record.dwFileAttributes;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    return (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_TEMPORARY)) != 0;
}

} // namespace

BOOL SipShowIM(DWORD flags)
{
    sipShown = (flags & SIPF_ON) != 0;
    return TRUE;
}

bool pocketpc::sipIsShown()
{
    return sipShown;
}

BOOL SHInitExtraControls()
{
    pocketpc::takeScreenDpi();
    pocketpc::ensureTopBar();
    pocketpc::installRotateKey();
    pocketpc::installHoldGesture();
    pocketpc::installBoxFitting();
    pocketpc::installDialogFace();
    return TRUE;
}

// The handle is the platform's own search handle, so FindClose ends it.
HANDLE FindFirstFlashCard(FindRecord* findData)
{
    HANDLE search = findFirstObject(L"\\*", *findData);
    if (search == INVALID_HANDLE_VALUE)
        return search;
    while (!isStorageCard(*findData)) {
        if (!findNextObject(search, *findData)) {
            FindClose(search);
            SetLastError(ERROR_NO_MORE_FILES);
            return INVALID_HANDLE_VALUE;
        }
    }
    return search;
}

BOOL FindNextFlashCard(HANDLE search, FindRecord* findData)
{
    do {
        if (!findNextObject(search, *findData))
            return FALSE;
    } while (!isStorageCard(*findData));
    return TRUE;
}

DWORD pocketpc::deviceWindowStyle(DWORD style)
{
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_POPUP;
    return style;
}
