// Storage cards among a command's objects, by the shell's card enumeration.
#include "fileops/storage_cards.h"

#include "pocketpc/pocketpc_shell.h"

// Looks a path's root name up in the shell's card enumeration, and shows the refusal box only on a
// match.
bool isStorageCard(const std::wstring& devicePath)
{
    const std::wstring name = rootEntryName(devicePath);
    // The root and deeper paths end here, before an enumeration is started.
    if (name.empty())
        return false;
    FindRecord card = {};
    HANDLE search = FindFirstFlashCard(&card);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    // The search has already filled the first record, so it is compared before the next is
    // fetched.
    do
        found = findRecordName(card) == name;
    while (!found && FindNextFlashCard(search, &card));
    FindClose(search);
    return found;
}

bool refuseStorageCard(HWND owner, const std::wstring& devicePath, CardCommand command)
{
    if (!isStorageCard(devicePath))
        return false;
    const std::wstring text = storageCardRefusal(devicePath, command);
    MessageBoxW(owner, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
    return true;
}
