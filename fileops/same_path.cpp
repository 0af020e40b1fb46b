// Path and object identity as the file system sees it.
#include "fileops/same_path.h"

#include <windows.h>

#include "pocketpc/device_files.h"

namespace {

// The platform's ordinal comparison without case is the file system's own:
// each unit upper-cased by the system's table, lengths unchanged.
bool sameText(const wchar_t* left, const wchar_t* right, size_t length)
{
    return CompareStringOrdinal(left, static_cast<int>(length), right, static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

bool identityOf(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& information)
{
    // Access 0 asks for no reading or writing, just enough to query the object. Directories open
    // only with FILE_FLAG_BACKUP_SEMANTICS, and as links are followed, the identity is that of the
    // target.
    const HANDLE object = CreateFileW(toSystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (object == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(object, &information) != 0;
    CloseHandle(object);
    return known;
}

} // namespace

bool samePath(const std::wstring& left, const std::wstring& right)
{
    // Sizes are compared first because sameText reads the same number of units from both sides.
    return left.size() == right.size() && sameText(left.c_str(), right.c_str(), left.size());
}

bool isWithinTree(const std::wstring& path, const std::wstring& directory)
{
    if (path.size() < directory.size() || !sameText(path.c_str(), directory.c_str(), directory.size()))
        return false;
    // A matching prefix must end at a whole name: for directory "\a", the unit at index 2 is "\"
    // in "\a\b" but "b" in "\ab".
    return path.size() == directory.size() || path[directory.size()] == L'\\';
}

bool sameObject(const std::wstring& left, const std::wstring& right)
{
    BY_HANDLE_FILE_INFORMATION one, other;
    if (!identityOf(left, one) || !identityOf(right, other))
        return false;
    // A file index is unique only within its volume, so the serial number has to match too.
    return one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh
           && one.nFileIndexLow == other.nFileIndexLow;
}

ObjectChain::ObjectChain(const std::wstring& path)
{
    // "\a\b" is followed by "\a", then by the empty string, which ends the loop before the root
    // itself is recorded.
    for (std::wstring each = path; !each.empty(); each.erase(each.rfind(L'\\'))) {
        BY_HANDLE_FILE_INFORMATION information;
        // A level that cannot be opened is left out, and the walk goes on to those above it.
        if (identityOf(each, information))
            chain_.push_back({information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow});
        // Without a separator left, rfind gives npos and the erase would throw.
        if (each.rfind(L'\\') == std::wstring::npos)
            break;
    }
}

bool ObjectChain::holds(const std::wstring& devicePath) const
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!identityOf(devicePath, information))
        return false;
    for (const Identity& each : chain_)
        if (each.volume == information.dwVolumeSerialNumber && each.high == information.nFileIndexHigh
            && each.low == information.nFileIndexLow)
            return true;
    return false;
}
