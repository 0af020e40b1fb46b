// Entries from the platform's find records.
#include "panel/file_entry_win.h"

#include <cstring>

#include "panel/shell_icons.h"

static_assert(sizeof(FindRecord) == sizeof(CeFindData), "the device's find record layout");

FindRecord toFindRecord(const CeFindData& record)
{
    FindRecord result;
    result.dwFileAttributes = record.dwFileAttributes;
    result.ftCreationTime = {record.ftCreationTime.dwLowDateTime, record.ftCreationTime.dwHighDateTime};
    result.ftLastAccessTime = {record.ftLastAccessTime.dwLowDateTime, record.ftLastAccessTime.dwHighDateTime};
    result.ftLastWriteTime = {record.ftLastWriteTime.dwLowDateTime, record.ftLastWriteTime.dwHighDateTime};
    result.nFileSizeHigh = record.nFileSizeHigh;
    result.nFileSizeLow = record.nFileSizeLow;
    result.dwOID = record.dwOID;
    std::memcpy(result.cFileName, record.cFileName, sizeof(result.cFileName));
    return result;
}

// The directory matters only for types whose icon is the file's own, and
// those are asked for by path when their row is first drawn.
FileEntry fromFindData(const CeFindData& record, const std::wstring& /*directoryPath*/)
{
    FileEntry entry = entryFromRecord(toFindRecord(record));
    entry.iconIndex = ShellIcons::instance().iconForEntry(entry);
    return entry;
}

void deriveNames(FileEntry& entry, const std::wstring& /*directoryPath*/)
{
    deriveNameTexts(entry);
    entry.iconIndex = ShellIcons::instance().iconForEntry(entry);
}
