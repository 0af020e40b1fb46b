// Icon indexes of the system image list for list entries, at the cost of the
// enumeration: the shell is asked once per file type with
// SHGFI_USEFILEATTRIBUTES (a constant, small cost), and by the object's real
// path only for types whose icon is the file's own (programs, icons,
// shortcuts), and only when such a row is first drawn. Under Wine a real-path
// call costs time that grows with the size of the folder.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "panel/file_entry.h"

class ShellIcons {
public:
    static ShellIcons& instance();

    // The shared small-icon image list of the system; never destroyed.
    // Waits for the list startTakingImageList asked for, if it did.
    HIMAGELIST smallImageList();
    // Asks for the list on a thread of its own: the shell's first load of its
    // icons (the largest part of the program's start under Wine) then goes on
    // while the windows are made.
    static void startTakingImageList();

    // The icon of an entry by its type, or kIconNotResolved for a type whose
    // icon is the file's own (iconForRow then asks for it by path).
    int iconForEntry(const FileEntry& entry);
    // The icon every directory has, its type's.
    int directoryIcon();

    // The entry's own icon by its real path, with the type's icon when the shell
    // cannot answer. Builds the path in buffers kept for the purpose, so that
    // serving a row allocates nothing.
    int iconFromPath(const std::wstring& directoryPath, const FileEntry& entry);

    // Whether files with this (lowered) extension carry their own icon.
    bool hasOwnIcon(const std::wstring& extension);

    // Calls of the shell made so far, by type and by path (for the benchmark).
    long typeCalls = 0;
    long pathCalls = 0;

private:
    ShellIcons();

    struct TypeIcon {
        int index;
        bool ownIcon;
    };
    const TypeIcon& typeIcon(const std::wstring& extension);
    int askByType(const wchar_t* name, DWORD attributes);

    std::unordered_map<std::wstring, TypeIcon> types_;
    int directoryIcon_ = -1;
    std::vector<wchar_t> devicePath_;
    std::vector<wchar_t> fullPath_;
    HANDLE loader_ = nullptr;
    HIMAGELIST loaded_ = nullptr;
};
