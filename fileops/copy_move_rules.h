// Rules of copying and moving that need no window: the name of a copy made
// next to its source, and how paths compare as the file system compares them.
//
// Plain C++: no platform header.
#pragma once

#include <string>

// The target of a copy into the directory that holds its source: the name
// with ".copy" appended ("a.txt" gives "a.txt.copy", "d" gives "d.copy").
std::wstring copyNameFor(const std::wstring& target);

// Whether two device paths name the same object: the file system ignores
// letter case, so "\A\b.TXT" and "\a\B.txt" are one object.
bool samePath(const std::wstring& left, const std::wstring& right);

// Whether path is directory itself or lies anywhere below it, letter case
// ignored: "\a" and "\a\b\c" lie in "\a", "\ab" does not.
bool isWithinTree(const std::wstring& path, const std::wstring& directory);
