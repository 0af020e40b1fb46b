// The directory model's Win32 side: listing the file system and the stored state.
#include "panel/directory_model.h"

#include "app/settings_store.h"
#include "panel/file_entry_win.h"
#include "pocketpc/device_files.h"

void DirectoryModel::loadSettings()
{
    currentPath = SettingsStore::readText(L"Path", 260);
    selectedName = SettingsStore::readText(L"Selected_File_Name", 260);
}

void DirectoryModel::reload()
{
    DeviceFind find(currentPath + L"\\*");
    // Stored whether or not it could be listed.
    SettingsStore::writeText(L"Path", currentPath);
    std::vector<FileEntry> listed;
    for (; find.found(); find.next())
        listed.push_back(fromFindData(find.record(), currentPath));
    applyListing(std::move(listed));
}
