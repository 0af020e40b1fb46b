// Rules of copying and moving that need no window: the name of a copy made
// next to its source, and the report of what a copy left out.
//
// Plain C++: no platform header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The name of a copy made in the directory that holds its source, the
// number-th one tried (from 1): "Notes.txt" gives "Notes - Copy.txt", then
// "Notes - Copy (2).txt"; a directory, or a name whose only dot leads it,
// keeps the whole name in front ("Letters - Copy", ".profile - Copy").
std::wstring copyNameFor(const std::wstring& name, bool directory, unsigned number);

// What a copy says of the linked directories it left out (their source
// paths, at least one): "1 linked directory was not copied: \A\link", or
// "3 linked directories were not copied: " and the paths, one a line, the
// first five named and the rest counted ("and 2 more").
std::wstring notCopiedText(const std::vector<std::wstring>& paths);

// The progress view's count: "12 of 3000".
std::wstring progressCountText(uint64_t done, uint64_t total);
// A number of bytes in binary units with three significant digits:
// "512 B", "1.50 KB", "20.0 MB", "150 GB".
std::wstring byteSizeText(uint64_t bytes);
// The progress view's bytes: "1.50 MB of 20.0 MB".
std::wstring progressBytesText(uint64_t done, uint64_t total);
