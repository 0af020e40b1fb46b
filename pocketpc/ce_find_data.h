// The find record as Windows CE defines it (WIN32_FIND_DATAW on the device):
// no reserved words and no short name, an object identifier instead.
#pragma once

#include <windows.h>

struct CeFindData {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    wchar_t cFileName[MAX_PATH];
};

// Fills the device's record from the desktop's; the object identifier is 0.
CeFindData toCeFindData(const WIN32_FIND_DATAW& desktop);
