// Entries from the device's find records, with the shell's icon index.
#pragma once

#include <string>

#include "panel/file_entry.h"

// An entry for an object of directoryPath ("" for the root, else "\a\b").
FileEntry fromFindData(const FindRecord& record, const std::wstring& directoryPath);

// Recomputes sortKey, displayName, extension and iconIndex from findData,
// for example after a rename has copied the new find record into the entry.
void deriveNames(FileEntry& entry, const std::wstring& directoryPath);
