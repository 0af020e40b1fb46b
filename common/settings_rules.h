// Stored settings read back into the forms the program works with; a value
// that does not fit counts as not stored.
//
// Plain C++: no platform header.
#pragma once

#include <string>

// A stored "Path" in the directory model's form: "\" followed by plain
// components joined by "\" (none empty, none "." or "..", none holding a
// character a name cannot hold). Anything else ("Docs", "/Docs", "\Docs\",
// "\..", "\\?\Z:\etc") gives "", the root.
std::wstring directoryPathFromStored(const std::wstring& stored);

// Whether a text is one name of the file system: not empty, not "." or "..",
// no control character and none of \ / : * ? " < > |.
bool isPlainName(const std::wstring& name);

// The width a column gets from its stored "Column_Width": the stored width,
// or defaultWidth when none is stored (0) or the stored one is negative or
// wider than ten screens of screenWidth.
int columnWidthFromStored(int stored, int defaultWidth, int screenWidth);
