// Which paths can be a storage card, and the refusal's text.
#include "fileops/storage_card_rules.h"

// Tells a root entry by its single leading backslash, and words the refusal around the whole path,
// backslash included.
std::wstring rootEntryName(const std::wstring& devicePath)
{
    if (devicePath.size() < 2 || devicePath[0] != L'\\' || devicePath.find(L'\\', 1) != std::wstring::npos)
        return std::wstring();
    return devicePath.substr(1);
}

std::wstring storageCardRefusal(const std::wstring& devicePath, CardCommand command)
{
    // Move has no branch below: it keeps this first word.
    const wchar_t* done = L"moved";
    if (command == CardCommand::Rename)
        done = L"renamed";
    else if (command == CardCommand::Delete)
        done = L"deleted";
    return devicePath + L" is a storage card and cannot be " + done + L".";
}
