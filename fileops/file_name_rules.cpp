// The file name dialog's rules.
#include "fileops/file_name_rules.h"

#include "pocketpc/device_names.h"

namespace {

const size_t kLongestPath = 259;

} // namespace

const wchar_t* fileNameTitle(FileNameMode mode)
{
    switch (mode) {
    case FileNameMode::Rename:
        return L"Rename";
    case FileNameMode::NewFile:
        return L"New File";
    default:
        return L"New Dir";
    }
}

const wchar_t* fileNameLabel(FileNameMode mode)
{
    switch (mode) {
    case FileNameMode::Rename:
        return L"File name:";
    case FileNameMode::NewFile:
        return L"New file name:";
    default:
        return L"New dir name:";
    }
}

size_t fileNameRoom(size_t pathLength)
{
    if (pathLength >= kLongestPath)
        return 0;
    const size_t room = kLongestPath - pathLength;
    return room < kLongestName ? room : kLongestName;
}

bool isSingleName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return name.find_first_of(L"\\/") == std::wstring::npos;
}

bool hasCharacterTheDeviceRefuses(const std::wstring& name)
{
    for (wchar_t c : name) {
        if (c < 32)
            return true;
    }
    // The desktop takes "a:b" as a name, the device refuses it like the others.
    return name.find_first_of(L"\":*?<>|") != std::wstring::npos;
}

NameVerdict judgeName(const std::wstring& name)
{
    if (!isSingleName(name) || endsInDotOrSpace(name) || hasCharacterTheDeviceRefuses(name) || isDeviceName(name))
        return NameVerdict::Invalid;
    return name.size() > kLongestName ? NameVerdict::TooLong : NameVerdict::Accepted;
}

NameVerdict judgeTypedName(const std::wstring& name, size_t pathLength)
{
    const NameVerdict verdict = judgeName(name);
    if (verdict != NameVerdict::Accepted)
        return verdict;
    return name.size() > fileNameRoom(pathLength) ? NameVerdict::TooLong : NameVerdict::Accepted;
}

std::wstring fileNameQuestion(FileNameMode mode, const std::wstring& oldName, const std::wstring& name)
{
    const std::wstring quoted = L"\"" + name + L"\"";
    switch (mode) {
    case FileNameMode::Rename:
        return L"Rename \"" + oldName + L"\" to " + quoted + L"?";
    case FileNameMode::NewFile:
        return L"Create the file " + quoted + L"?";
    default:
        return L"Create the directory " + quoted + L"?";
    }
}
