// Rules of copying and moving that need no window: the name of a copy made
// next to its source.
//
// Plain C++: no platform header.
#pragma once

#include <string>

// The target of a copy into the directory that holds its source: the name
// with ".copy" appended ("a.txt" gives "a.txt.copy", "d" gives "d.copy").
std::wstring copyNameFor(const std::wstring& target);
