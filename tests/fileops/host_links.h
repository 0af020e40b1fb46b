// Links and scratch drives made by the host for tests under Wine, where
// CreateSymbolicLinkW reports success and makes nothing.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace host {

// The host's name of a Windows path (the final name need not exist yet).
inline std::string unixName(const std::wstring& windowsPath)
{
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* name = toUnix ? toUnix(windowsPath.c_str()) : nullptr;
    if (!name)
        return std::string();
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

inline std::wstring wide(const std::string& utf8)
{
    std::wstring result(utf8.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &result[0], static_cast<int>(result.size()));
    result.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return result;
}

inline bool waitUntil(bool (*condition)(const std::wstring&), const std::wstring& path)
{
    for (int i = 0; i < 500; ++i) {
        if (condition(path))
            return true;
        Sleep(10);
    }
    return false;
}

inline bool present(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
inline bool absent(const std::wstring& path) { return !present(path); }

// One argument for a command line, quoted as the platform splits it.
inline std::wstring quoted(const std::wstring& argument)
{
    std::wstring result = L"\"";
    size_t backslashes = 0;
    for (wchar_t unit : argument) {
        if (unit == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(unit == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result.push_back(unit);
    }
    result.append(backslashes * 2, L'\\');
    return result + L"\"";
}

// Starts a host program (a name such as "/usr/bin/ln") with arguments. A
// host program gives no process handle to wait on: callers wait for its outcome.
inline bool run(const char* program, const std::vector<std::string>& arguments)
{
    using DosFileName = wchar_t*(CDECL*)(const char*);
    auto toDos = reinterpret_cast<DosFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    wchar_t* dosName = toDos ? toDos(program) : nullptr;
    if (!dosName)
        return false;
    const std::wstring executable = dosName;
    HeapFree(GetProcessHeap(), 0, dosName);
    std::wstring commandLine = quoted(executable);
    for (const std::string& argument : arguments)
        commandLine += L" " + quoted(wide(argument));
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(executable.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return false;
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    return true;
}

// Symbolic links the host makes; removeAll (or the destructor) unlinks them
// again, never touching what they point to. Remove them before the device is
// emptied: the platform's own deletions follow links to their targets.
class Links {
public:
    ~Links() { removeAll(); }

    // A link at the Windows path link to the Windows path target; false when
    // the host could not make it.
    bool make(const std::wstring& link, const std::wstring& target)
    {
        const std::string linkName = unixName(link);
        const std::string targetName = unixName(target);
        if (linkName.empty() || targetName.empty() || !run("/usr/bin/ln", {"-s", "--", targetName, linkName}))
            return false;
        made_.push_back(link);
        return waitUntil(present, link);
    }

    void removeAll()
    {
        for (const std::wstring& link : made_) {
            // A link answers while its target is there. One whose target has
            // gone answers nothing and is simply left to the host.
            const std::string name = unixName(link);
            if (!name.empty() && present(link) && run("/usr/bin/rm", {"-f", "--", name}))
                waitUntil(absent, link);
        }
        made_.clear();
    }

private:
    std::vector<std::wstring> made_;
};

// A drive letter on a folder of the host's /dev/shm: another file system than
// the platform's trash, which then cannot take what is deleted there. Removed
// with everything in it (links as links) at destruction.
class TmpfsDrive {
public:
    explicit TmpfsDrive(wchar_t letter) : drive_{letter, L':'}
    {
        wchar_t prefix[MAX_PATH] = L"";
        if (present(drive_ + L"\\") || !GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH))
            return;
        folder_ = "/dev/shm/pomli-test-" + std::to_string(GetCurrentProcessId());
        mapping_ = unixName(std::wstring(prefix)) + "/dosdevices/" + static_cast<char>(towlower(letter)) + ":";
        if (!CreateDirectoryW((L"Z:" + windowsName(folder_)).c_str(), nullptr))
            return;
        ready_ = run("/usr/bin/ln", {"-sfn", "--", folder_, mapping_}) && waitUntil(present, drive_ + L"\\");
    }
    ~TmpfsDrive()
    {
        if (!mapping_.empty())
            run("/usr/bin/rm", {"-f", "--", mapping_});
        if (!folder_.empty() && run("/usr/bin/rm", {"-rf", "--", folder_}))
            waitUntil(absent, L"Z:" + windowsName(folder_));
    }
    TmpfsDrive(const TmpfsDrive&) = delete;
    TmpfsDrive& operator=(const TmpfsDrive&) = delete;

    bool ready() const { return ready_; }
    // "S:"
    const std::wstring& drive() const { return drive_; }

private:
    static std::wstring windowsName(const std::string& unixPath)
    {
        std::wstring name = wide(unixPath);
        for (wchar_t& unit : name)
            if (unit == L'/')
                unit = L'\\';
        return name;
    }

    std::wstring drive_;
    std::string folder_;
    std::string mapping_;
    bool ready_ = false;
};

} // namespace host
