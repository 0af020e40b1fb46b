// Rules of copying and moving that need no window: the name of a copy made
// next to its source, and the report of what a copy left out.
//
// Plain C++: no platform header.
#pragma once

#include <string>
#include <vector>

// The target of a copy into the directory that holds its source: the name
// with ".copy" appended ("a.txt" gives "a.txt.copy", "d" gives "d.copy").
std::wstring copyNameFor(const std::wstring& target);

// What a copy says of the linked directories it left out (their source
// paths, at least one): "1 linked directory was not copied: \A\link", or
// "3 linked directories were not copied: " and the paths, one a line, the
// first five named and the rest counted ("and 2 more").
std::wstring notCopiedText(const std::vector<std::wstring>& paths);
