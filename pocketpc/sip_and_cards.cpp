// The soft input panel's state, storage-card enumeration, extra controls and
// the device window style.
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/layer_hooks.h"
#include "pocketpc/top_bar.h"

namespace {

bool sipShown = false;

// On the device storage cards carry the temporary attribute; on the desktop
// they are the root's mount points and links.
bool isStorageCard(const WIN32_FIND_DATAW& data)
{
    const DWORD attributes = data.dwFileAttributes;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (data.cFileName[0] == L'.' && (data.cFileName[1] == 0 || (data.cFileName[1] == L'.' && data.cFileName[2] == 0)))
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
    pocketpc::ensureTopBar();
    pocketpc::installHoldGesture();
    pocketpc::installBoxFitting();
    return TRUE;
}

// The handle is the platform's own search handle, so FindClose ends it.
HANDLE FindFirstFlashCard(CeFindData* findData)
{
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(L"\\*", &data);
    if (search == INVALID_HANDLE_VALUE)
        return search;
    while (!isStorageCard(data)) {
        if (!FindNextFileW(search, &data)) {
            FindClose(search);
            SetLastError(ERROR_NO_MORE_FILES);
            return INVALID_HANDLE_VALUE;
        }
    }
    *findData = toCeFindData(data);
    return search;
}

BOOL FindNextFlashCard(HANDLE search, CeFindData* findData)
{
    WIN32_FIND_DATAW data;
    do {
        if (!FindNextFileW(search, &data))
            return FALSE;
    } while (!isStorageCard(data));
    *findData = toCeFindData(data);
    return TRUE;
}

DWORD pocketpc::deviceWindowStyle(DWORD style)
{
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_POPUP;
    return style;
}
