// The kinds of rows.
#include "panel/entry_rules.h"

bool isParentEntry(const FileEntry& entry)
{
    return entry.isParent;
}

bool isTextFile(const FileEntry& entry)
{
    return !entry.isDirectory && entry.extension() == L"txt";
}

EntryKind entryKindOf(const FileEntry& entry)
{
    // Tested before the directory flag, because the parent entry carries isDirectory = 1 too and
    // would otherwise come back as a plain Directory.
    if (isParentEntry(entry))
        return EntryKind::Parent;
    if (entry.isDirectory)
        return EntryKind::Directory;
    return isTextFile(entry) ? EntryKind::TextFile : EntryKind::OtherFile;
}
