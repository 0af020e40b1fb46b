// The file name dialog's rules: its modes, texts, the length it allows and
// which typed names it refuses before asking the file system.
#pragma once

#include <cstddef>
#include <string>

// Rename the selected entry, or create an empty file or a directory.
enum class FileNameMode { Rename = 0, NewFile = 1, NewDir = 2 };

// The frame caption while the dialog shows: "Rename", "New File", "New Dir".
const wchar_t* fileNameTitle(FileNameMode mode);
// The caption above the name: "File name:", "New file name:", "New dir name:".
const wchar_t* fileNameLabel(FileNameMode mode);

// Characters a name may have in a directory whose path is pathLength long:
// 259 less the path, and never below 1 (the edit control takes 0 as "no limit").
int fileNameLimit(size_t pathLength);

// Whether a typed name names one object of the current directory: not empty,
// not "." or "..", and without "\" or "/" (those would reach another
// directory while the list shows the row here). Anything else is left to the
// file system.
bool isSingleName(const std::wstring& name);
