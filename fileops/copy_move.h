// Copy and Move: the list's selected entries copied into the directory picked
// in the tree dialog, recursively for directories, with a question before a
// file is replaced; a move deletes each source it copied whole. The dialog's
// progress view shows the count and the item being copied.
#pragma once

#include <windows.h>

#include <string>

class DirTreeDialog;

// The whole operation into targetPath ("" for the root); true when every
// selected entry was handled (skipped files count as handled), false when it
// stopped on an error, on Cancel, or was refused (a directory into itself).
bool copyOrMove(DirTreeDialog& dialog, const std::wstring& targetPath);
