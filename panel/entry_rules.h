// What kind of row an entry is, as the list's menus and double tap see it.
#pragma once

#include "panel/file_entry.h"

enum class EntryKind { Parent, Directory, TextFile, OtherFile };

// The one parent entry "..", shown at row 0 below the root; never an object
// of the directory, whatever its name shows.
bool isParentEntry(const FileEntry& entry);
// A file (not a directory) whose extension is "txt"; the extension is held lowered.
bool isTextFile(const FileEntry& entry);
EntryKind entryKindOf(const FileEntry& entry);
