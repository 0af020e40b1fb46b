// The shell's operations on device paths with Pomli's choices: opening a file
// with its program, and deleting an object into the trash where there is one,
// links removed as links.
#pragma once

#include <windows.h>

#include <string>

// Opens a file with the shell's "Open" verb; the result is not looked at (a
// type without a handler does nothing visible here, the shell may say so).
void shellOpen(const std::wstring& path);

enum class OpenOutcome { Opened, NoProgram, Failed };

// Opens a file with the shell's "Open" verb, the shell saying nothing
// itself: NoProgram when the platform has no program for the file (nothing
// was started); Failed for any other failure, with the reason in the last
// error for the caller to show.
OpenOutcome shellOpenQuietly(const std::wstring& path);

enum class DeleteOutcome { Deleted, Failed, Declined };

// Deletes the object at a device path. A link (a linked directory such as a
// "Storage Card", or a linked file) goes alone and what it points to is left
// as it is; a directory first loses the links inside it, then goes whole
// through the shell, into the platform's trash where the trash can take it.
// A path too long for the shell cannot go to the trash: the user is asked
// (a box owned by owner) before it is deleted for good, object by object.
// Failed: the last error says why (a deletion reported as done while the
// object is still there counts as failed). Declined: the user kept it when
// asked before deleting it for good.
DeleteOutcome deleteObject(const std::wstring& path, HWND owner = nullptr);
