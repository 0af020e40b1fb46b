// Device paths ("\dir\name", relative to the current drive) in the form the
// platform's file calls take.
#pragma once

#include <string>

// The full path on the current drive; paths of MAX_PATH units and more get
// the "\\?\" form, so that a 259-character name deep in a tree still works.
std::wstring toSystemPath(const std::wstring& devicePath);
