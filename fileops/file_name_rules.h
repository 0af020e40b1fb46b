// The file name dialog's rules: its modes, texts, the length it allows and
// which names it refuses before asking the file system; the same judgement
// of the names a copy makes.
//
// Plain C++: no platform header.
#pragma once

#include <cstddef>
#include <string>

// Rename the selected entry, or create an empty file or a directory.
enum class FileNameMode { Rename = 0, NewFile = 1, NewDir = 2 };

// The frame caption while the dialog shows: "Rename", "New File", "New Dir".
const wchar_t* fileNameTitle(FileNameMode mode);
// The caption above the name: "File name:", "New file name:", "New dir name:".
const wchar_t* fileNameLabel(FileNameMode mode);

// The most characters the name field holds, in any directory: more than any
// directory leaves room for, so the field never cuts a name that would be
// taken; a name that does not fit is refused whole.
constexpr int kNameFieldLimit = 259;

// The longest name one object may have.
constexpr size_t kLongestName = 255;

// Characters a new name may have in a directory whose path is pathLength
// long: 259 less the path, at most kLongestName; 0 when nothing fits.
size_t fileNameRoom(size_t pathLength);

// Whether a typed name names one object of the current directory: not empty,
// not "." or "..", and without "\" or "/" (those would reach another
// directory while the list shows the row here).
bool isSingleName(const std::wstring& name);

// What a name is worth on the device. The values are the platform's error
// codes for the refusal ("Invalid name.", "File name is too long."), so that
// the last error can say why.
enum class NameVerdict : unsigned long { Accepted = 0, Invalid = 123, TooLong = 206 };

// Whether a name holds a character no name of the device may hold: a
// control character or one of " : * ? < > |.
bool hasCharacterTheDeviceRefuses(const std::wstring& name);

// A name for an object the program makes, wherever it goes (a copy's names):
// a single name that does not end in a dot or a space (the device refuses
// those, the desktop strips them), holds no character the device refuses, is
// not one of the platform's device names (the platform would reach the
// device and make nothing), and is at most kLongestName long.
NameVerdict judgeName(const std::wstring& name);
// A name typed for a new or renamed object of a directory whose path is
// pathLength long: judgeName, and within fileNameRoom.
NameVerdict judgeTypedName(const std::wstring& name, size_t pathLength);

// The question before the dialog acts: "Rename "a.txt" to "b.txt"?",
// "Create the file "x.txt"?" or "Create the directory "New"?" (oldName
// only for Rename).
std::wstring fileNameQuestion(FileNameMode mode, const std::wstring& oldName, const std::wstring& name);
