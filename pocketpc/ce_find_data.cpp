// Conversion of the desktop find record to the device's layout.
#include "pocketpc/ce_find_data.h"

#include <cstring>

// Copies field by field because the two layouts differ, zeroing the record first so that dwOID is
// 0.
CeFindData toCeFindData(const WIN32_FIND_DATAW& desktop)
{
    CeFindData record;
    std::memset(&record, 0, sizeof(record));
    record.dwFileAttributes = desktop.dwFileAttributes;
    record.ftCreationTime = desktop.ftCreationTime;
    record.ftLastAccessTime = desktop.ftLastAccessTime;
    record.ftLastWriteTime = desktop.ftLastWriteTime;
    record.nFileSizeHigh = desktop.nFileSizeHigh;
    record.nFileSizeLow = desktop.nFileSizeLow;
    static_assert(sizeof(record.cFileName) == sizeof(desktop.cFileName), "same name room");
    std::memcpy(record.cFileName, desktop.cFileName, sizeof(record.cFileName));
    // Guarantees a terminator even if the source name fills the array.
    record.cFileName[MAX_PATH - 1] = L'\0';
    return record;
}
