// Entries from the device's find records, with the shell's icon index.
#include "panel/entry_from_find.h"

#include "panel/shell_icons.h"

// The directory matters only for types whose icon is the file's own, and
// those are asked for by path when their row is first drawn.
FileEntry fromFindData(const FindRecord& record, const std::wstring& /*directoryPath*/)
{
    FileEntry entry = entryFromRecord(record);
    entry.iconIndex = ShellIcons::instance().iconForEntry(entry);
    return entry;
}

void deriveNames(FileEntry& entry, const std::wstring& /*directoryPath*/)
{
    deriveNameTexts(entry);
    entry.iconIndex = ShellIcons::instance().iconForEntry(entry);
}
