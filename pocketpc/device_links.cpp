// Links on the desktop's device: resolving, telling and removing them.
#include "pocketpc/device_links.h"

#include <windows.h>

#include "pocketpc/device_files.h"

namespace {

// Wine's own exports: its file names on the host, both ways. The results are
// freed with HeapFree on the process heap.
using UnixFileName = char*(CDECL*)(const wchar_t* dosName);
using DosFileName = wchar_t*(CDECL*)(const char* unixName);

bool runningUnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::wstring withoutTrailingSeparator(std::wstring path)
{
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

std::wstring hostName(const std::wstring& systemPath)
{
    auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return std::wstring();
    char* unixName = toUnix(systemPath.c_str());
    if (!unixName)
        return std::wstring();
    std::wstring wide;
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, unixName, -1, nullptr, 0);
    if (length > 1) {
        wide.resize(static_cast<size_t>(length));
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, unixName, -1, &wide[0], length);
        wide.resize(static_cast<size_t>(length - 1));
    }
    HeapFree(GetProcessHeap(), 0, unixName);
    return wide;
}

// A host program ("unlink", "mv") by its name on the Windows side.
std::wstring hostProgram(const char* usrBinName, const char* binName)
{
    auto toDos = reinterpret_cast<DosFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos)
        return std::wstring();
    for (const char* candidate : {usrBinName, binName}) {
        wchar_t* dosName = toDos(candidate);
        if (!dosName)
            continue;
        const std::wstring program = dosName;
        HeapFree(GetProcessHeap(), 0, dosName);
        if (GetFileAttributesW(program.c_str()) != INVALID_FILE_ATTRIBUTES)
            return program;
    }
    return std::wstring();
}

// Wine follows a link in every deletion and move it offers, so the link is
// removed by the host's unlink. A host program starts with no process handle
// to wait on: the link's going is watched instead.
bool unlinkOnHost(const std::wstring& systemPath)
{
    const std::wstring program = hostProgram("/usr/bin/unlink", "/bin/unlink");
    const std::wstring unixName = hostName(systemPath);
    if (program.empty() || unixName.empty() || unixName.find(L'"') != std::wstring::npos
        || unixName.back() == L'\\') {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    std::wstring commandLine = L"\"" + program + L"\" \"" + unixName + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return false;
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess) {
        WaitForSingleObject(process.hProcess, 5000);
        CloseHandle(process.hProcess);
    }
    // The link's target, or nothing once the link is gone.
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
    if (program.empty() || oldHostName.empty() || newHostName.empty() || oldHostName.find(L'"') != std::wstring::npos
        || newHostName.find(L'"') != std::wstring::npos || oldHostName.back() == L'\\'
        || newHostName.back() == L'\\') {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    std::wstring commandLine = L"\"" + program + L"\" -T -- \"" + oldHostName + L"\" \"" + newHostName + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return false;
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess) {
        WaitForSingleObject(process.hProcess, 5000);
        CloseHandle(process.hProcess);
    }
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
    const std::wstring expected = resolvedParent + L"\\" + findRecordName(record);
    // The platform finds names whatever their case; a directory stored in
    // another case than the disk's is no link.
    return CompareStringOrdinal(resolved.c_str(), static_cast<int>(resolved.size()), expected.c_str(),
                                static_cast<int>(expected.size()), TRUE)
           != CSTR_EQUAL;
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
