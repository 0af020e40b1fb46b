// The directory model's Win32 side: listing the file system and the stored state.
#include "panel/directory_model.h"

#include "common/settings_names.h"
#include "common/settings_rules.h"
#include "common/settings_store.h"
#include "panel/entry_from_find.h"
#include "pocketpc/device_files.h"

void DirectoryModel::loadSettings()
{
    // A path in another form would list outside the device, or leave Up
    // with nowhere to go.
    currentPath = directoryPathFromStored(SettingsStore::readText(settings::kPath, settings::kPathBound));
    selectedName = SettingsStore::readText(settings::kSelectedFileName, settings::kSelectedFileNameBound);
}

void DirectoryModel::reload()
{
    DeviceFind find(currentPath + L"\\*");
    // Stored whether or not it could be listed.
    SettingsStore::writeText(settings::kPath, currentPath);
    // Each entry goes straight into its group: a listing is never held twice.
    beginListing();
    for (; find.found(); find.next())
        addListed(fromFindData(find.record(), currentPath));
    endListing();
}
