// Names compared as the file system compares them, without regard to case:
// a typed beginning of a name, and a mask of "*" and "?" over a whole name.
//
// upper is a table of 65536 units, the upper-case form of each UTF-16 unit
// (the platform gives it: fileSystemUpperCase in the list's Win32 part).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The unit in upper case by the table.
inline wchar_t foldedUnit(wchar_t unit, const wchar_t* upper)
{
    return upper[static_cast<unsigned>(unit) & 0xFFFFu];
}

// Whether name begins with prefix, case aside.
bool startsWithFolded(std::wstring_view name, std::wstring_view prefix, const wchar_t* upper);

// Whether the whole name matches the mask, case aside: "*" stands for any
// run of units (none included), "?" for exactly one. As the platform's own
// finds take it, a mask ending in ".*" also matches a name with no dot by
// its part before the ".*" ("*.*" matches every name).
bool matchesMask(const std::wstring& name, const std::wstring& mask, const wchar_t* upper);

// What a typed mask is: one that can name entries, or why not.
enum class MaskVerdict { Accepted, Empty, TooLong, NotAName };
// Longest mask taken, in units: the longest name a directory holds.
constexpr size_t kMaskLimit = 260;
// Empty (or spaces alone), longer than kMaskLimit, or holding a unit no
// name can hold (\ / : " < > | or a control character).
MaskVerdict judgeMask(const std::wstring& mask);
// The sentence that says why a mask selects nothing; empty for an accepted one.
std::wstring maskVerdictText(MaskVerdict verdict);

// The platform's table (Win32 only): each unit upper-cased as the file
// system's comparison without case takes it. Made once, at the first call.
const wchar_t* fileSystemUpperCase();
