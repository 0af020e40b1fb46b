// The directory model's Win32 side: listing the file system and the stored state.
#include "panel/directory_model.h"

#include <windows.h>

#include "app/settings_store.h"
#include "panel/device_paths.h"
#include "panel/file_entry_win.h"

void DirectoryModel::loadSettings()
{
    currentPath = SettingsStore::readText(L"Path", 260);
    selectedName = SettingsStore::readText(L"Selected_File_Name", 260);
}

void DirectoryModel::reload()
{
    const std::wstring pattern = currentPath + L"\\*";
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(toSystemPath(pattern).c_str(), &data);
    // Stored whether or not it could be listed.
    SettingsStore::writeText(L"Path", currentPath);
    std::vector<FileEntry> listed;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // The desktop lists "." and ".." in subdirectories; the device never
            // does, and the model makes its own parent entry.
            const wchar_t* name = data.cFileName;
            if (name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0')))
                continue;
            listed.push_back(fromFindData(toCeFindData(data), currentPath));
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    applyListing(std::move(listed));
}
