// Entries from the platform's find records, with the shell's icon index.
#pragma once

#include <windows.h>

#include <string>

#include "panel/file_entry.h"
#include "pocketpc/ce_find_data.h"

FindRecord toFindRecord(const CeFindData& record);

// An entry for an object of directoryPath ("" for the root, else "\a\b").
FileEntry fromFindData(const CeFindData& record, const std::wstring& directoryPath);

// Recomputes sortKey, displayName, extension and iconIndex from findData,
// for example after a rename has copied the new find record into the entry.
void deriveNames(FileEntry& entry, const std::wstring& directoryPath);
