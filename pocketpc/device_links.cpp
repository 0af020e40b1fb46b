// Links on the desktop's device: resolving, telling and removing them.
#include "pocketpc/device_links.h"

#include <windows.h>

#include "pocketpc/device_files.h"
#include "pocketpc/host_programs.h"

#include <string>
#include <vector>

namespace {

using pocketpc::dosName;
using pocketpc::hostName;
using pocketpc::hostProgram;
using pocketpc::runningUnderWine;
using pocketpc::startOnHost;
using pocketpc::utf8;
using pocketpc::wide;

std::wstring withoutTrailingSeparator(std::wstring path)
{
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

// The name the directory entry of a system path has on disk (a link whose
// target has gone still has one); empty when there is none.
std::wstring entryName(const std::wstring& systemPath)
{
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(systemPath.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return std::wstring();
    FindClose(search);
    return data.cFileName;
}

std::wstring lastName(const std::wstring& path)
{
    return path.substr(path.rfind(L'\\') + 1);
}

// Waits for a path to be gone; false (access denied) when it stays.
bool waitUntilGone(const std::wstring& systemPath)
{
    const DWORD start = GetTickCount();
    while (GetFileAttributesW(systemPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (GetTickCount() - start > 5000) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        Sleep(2);
    }
    return true;
}

// Removes a link by its host name with the host's unlink, and waits until
// watched (its Windows name) no longer shows it: its target, or nothing, is
// no longer seen through it. A link whose target is gone cannot be watched
// that way; it counts as gone once unlink started.
bool unlinkHostName(const std::wstring& hostLink, const std::wstring& watched)
{
    const std::wstring program = hostProgram("/usr/bin/unlink", "/bin/unlink");
    if (program.empty() || hostLink.empty()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    if (!startOnHost(program, {hostLink}))
        return false;
    return watched.empty() || waitUntilGone(watched);
}

// Wine follows a link in every deletion and move it offers, so the link is
// removed by the host.
bool unlinkOnHost(const std::wstring& systemPath)
{
    return unlinkHostName(hostName(systemPath), systemPath);
}

// Renames the link itself with the host's mv, which moves the directory entry
// and never what it points to. mv would replace an existing object of the
// new name: that is refused first, unless it is the link itself under
// another letter case.
bool renameOnHost(const std::wstring& oldSystemPath, const std::wstring& newSystemPath)
{
    const std::wstring oldName = lastName(oldSystemPath);
    const std::wstring newName = lastName(newSystemPath);
    const std::wstring taken = entryName(newSystemPath);
    if (!taken.empty() && taken != oldName) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    const std::wstring program = hostProgram("/usr/bin/mv", "/bin/mv");
    const std::wstring oldHostName = hostName(oldSystemPath);
    // The new name joins its directory's host name as typed: the host name of
    // the whole path would find the link itself under its old letter case.
    std::wstring newHostName = hostName(newSystemPath.substr(0, newSystemPath.size() - newName.size()));
    while (!newHostName.empty() && newHostName.back() == L'/')
        newHostName.pop_back();
    if (!newHostName.empty())
        newHostName += L"/" + newName;
    if (program.empty() || oldHostName.empty() || newHostName.empty()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    if (!startOnHost(program, {L"-T", L"--", oldHostName, newHostName}))
        return false;
    const DWORD start = GetTickCount();
    // The host program gives no handle that waits for it: its outcome is watched.
    while (entryName(newSystemPath) != newName) {
        if (GetTickCount() - start > 5000) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        Sleep(2);
    }
    return true;
}

// The whole of a small file the host wrote; empty when it cannot be read.
std::string readWhole(const std::wstring& path)
{
    std::string bytes;
    readWholeFile(path, bytes, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    return bytes;
}

} // namespace

std::wstring resolvedPath(const std::wstring& devicePath)
{
    HANDLE object = CreateFileW(toSystemPath(devicePath.empty() ? std::wstring(L"\\") : devicePath).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (object == INVALID_HANDLE_VALUE)
        return std::wstring();
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(object, &path[0], static_cast<DWORD>(path.size()), 0);
    if (length >= path.size()) {
        path.resize(length + 1);
        length = GetFinalPathNameByHandleW(object, &path[0], static_cast<DWORD>(path.size()), 0);
    }
    CloseHandle(object);
    if (length == 0 || length >= path.size())
        return std::wstring();
    path.resize(length);
    return withoutTrailingSeparator(path);
}

bool isLinkObject(const std::wstring& devicePath, const FindRecord& record, const std::wstring& resolvedParent)
{
    if (record.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return true;
    if (resolvedParent.empty())
        return false;
    const std::wstring resolved = resolvedPath(devicePath);
    if (resolved.empty())
        return false;
    // The platform finds names whatever their case; a directory stored in
    // another case than the disk's is no link. Wine's resolved name drops
    // the trailing dots and spaces of a name such as "notes.", which is no
    // link either.
    auto sameAs = [&resolved](const std::wstring& expected) {
        return CompareStringOrdinal(resolved.c_str(), static_cast<int>(resolved.size()), expected.c_str(),
                                    static_cast<int>(expected.size()), TRUE)
               == CSTR_EQUAL;
    };
    std::wstring name = findRecordName(record);
    if (sameAs(resolvedParent + L"\\" + name))
        return false;
    while (!name.empty() && (name.back() == L'.' || name.back() == L' '))
        name.pop_back();
    return name.empty() || !sameAs(resolvedParent + L"\\" + name);
}

bool removeLink(const std::wstring& devicePath, const FindRecord& record)
{
    const std::wstring systemPath = toSystemPath(devicePath);
    if (runningUnderWine())
        return unlinkOnHost(systemPath);
    // Elsewhere the platform removes a reparse point itself, not its target.
    if (isDirectoryRecord(record))
        return RemoveDirectoryW(systemPath.c_str()) != FALSE;
    return DeleteFileW(systemPath.c_str()) != FALSE;
}

bool renameLink(const std::wstring& oldDevicePath, const std::wstring& newDevicePath)
{
    const std::wstring oldSystemPath = toSystemPath(oldDevicePath);
    const std::wstring newSystemPath = toSystemPath(newDevicePath);
    if (runningUnderWine()) {
        // The host takes names that the platform cannot name again.
        for (wchar_t unit : lastName(newDevicePath)) {
            if (unit < 32 || std::wstring(L"<>:\"|?*").find(unit) != std::wstring::npos) {
                SetLastError(ERROR_INVALID_NAME);
                return false;
            }
        }
        return renameOnHost(oldSystemPath, newSystemPath);
    }
    // Elsewhere the platform moves a reparse point itself, not its target.
    return MoveFileW(oldSystemPath.c_str(), newSystemPath.c_str()) != FALSE;
}

bool hostLinksBelow(const std::wstring& devicePath, std::vector<std::wstring>& hostLinks)
{
    hostLinks.clear();
    if (!runningUnderWine())
        return false;
    const std::wstring program = hostProgram("/usr/bin/find", "/bin/find");
    const std::wstring directory = hostName(toSystemPath(devicePath.empty() ? std::wstring(L"\\") : devicePath));
    wchar_t temporary[MAX_PATH] = L"";
    wchar_t listing[MAX_PATH] = L"";
    wchar_t marker[MAX_PATH] = L"";
    const DWORD length = GetTempPathW(MAX_PATH, temporary);
    if (program.empty() || directory.empty() || length == 0 || length >= MAX_PATH
        || !GetTempFileNameW(temporary, L"pml", 0, listing))
        return false;
    if (!GetTempFileNameW(temporary, L"pmm", 0, marker)) {
        DeleteFileW(listing);
        return false;
    }
    const std::wstring hostListing = hostName(listing);
    const std::wstring hostMarker = hostName(marker);
    // The directory's links, then the marker, into one stream that find
    // writes out when it ends: the listing is complete once it ends with the
    // marker's name.
    bool complete = false;
    std::string found;
    if (!hostListing.empty() && !hostMarker.empty()
        && startOnHost(program, {directory, hostMarker, L"-type", L"l", L"-fprint0", hostListing, L"-o",
                                 L"-samefile", hostMarker, L"-fprint0", hostListing})) {
        const std::string end = utf8(hostMarker) + '\0';
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 30000) {
            found = readWhole(listing);
            if (found.size() >= end.size() && found.compare(found.size() - end.size(), end.size(), end) == 0) {
                found.resize(found.size() - end.size());
                complete = true;
                break;
            }
            Sleep(2);
        }
    }
    DeleteFileW(listing);
    DeleteFileW(marker);
    if (!complete)
        return false;
    const std::string prefix = utf8(directory) + '/';
    for (size_t at = 0; at < found.size();) {
        size_t stop = found.find('\0', at);
        if (stop == std::string::npos)
            stop = found.size();
        const std::string link = found.substr(at, stop - at);
        if (link.compare(0, prefix.size(), prefix) == 0)
            hostLinks.push_back(wide(link));
        at = stop + 1;
    }
    return true;
}

bool removeHostLink(const std::wstring& hostLink)
{
    return unlinkHostName(hostLink, dosName(utf8(hostLink).c_str()));
}
