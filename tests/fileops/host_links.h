// Links and scratch drives made by the host for tests under Wine, where
// CreateSymbolicLinkW reports success and makes nothing.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "pocketpc/host_programs.h"

namespace host {

// The host's name of a Windows path (the final name need not exist yet).
inline std::string unixName(const std::wstring& windowsPath)
{
    return pocketpc::utf8(pocketpc::hostName(windowsPath));
}

using pocketpc::wide;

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

// Starts a host program (a name such as "/usr/bin/ln") with arguments. A
// host program gives no process handle to wait on: callers wait for its outcome.
inline bool run(const char* program, const std::vector<std::string>& arguments)
{
    std::vector<std::wstring> wideArguments;
    for (const std::string& argument : arguments)
        wideArguments.push_back(wide(argument));
    return pocketpc::startOnHost(pocketpc::dosName(program), wideArguments);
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
// the platform's trash, which then cannot take what is deleted there. Given a
// size, the folder is a file system of its own of that many bytes, which
// fills up (mounting needs the host's root; without it the drive is not
// ready). Removed with everything in it (links as links) at destruction.
class TmpfsDrive {
public:
    explicit TmpfsDrive(wchar_t letter, unsigned long long sizeBytes = 0) : drive_{letter, L':'}
    {
        wchar_t prefix[MAX_PATH] = L"";
        if (present(drive_ + L"\\") || !GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH))
            return;
        // Wine's process numbers come again in every prefix: the time tells
        // this folder from one a test that died left behind.
        folder_ = "/dev/shm/pomli-test-" + std::to_string(GetCurrentProcessId()) + "-"
                  + std::to_string(GetTickCount()) + static_cast<char>(towlower(letter));
        mapping_ = unixName(std::wstring(prefix)) + "/dosdevices/" + static_cast<char>(towlower(letter)) + ":";
        if (!CreateDirectoryW((L"Z:" + windowsName(folder_)).c_str(), nullptr)) {
            folder_.clear();  // not this drive's to remove
            return;
        }
        if (sizeBytes > 0) {
            mounted_ = run("/usr/bin/mount", {"-t", "tmpfs", "-o", "size=" + std::to_string(sizeBytes), "tmpfs", folder_})
                       && waitUntilSized(L"Z:" + windowsName(folder_) + L"\\", sizeBytes);
            if (!mounted_)
                return;
        }
        ready_ = run("/usr/bin/ln", {"-sfn", "--", folder_, mapping_}) && waitUntil(present, drive_ + L"\\");
    }
    ~TmpfsDrive()
    {
        if (!mapping_.empty())
            run("/usr/bin/rm", {"-f", "--", mapping_});
        // One host command, so that the folder is emptied only once it is
        // no file system of its own.
        const std::string remove = (mounted_ ? "/usr/bin/umount -l " + folder_ + "; " : std::string()) + "/usr/bin/rm -rf -- " + folder_;
        if (!folder_.empty() && run("/bin/sh", {"-c", remove}))
            waitUntil(absent, L"Z:" + windowsName(folder_));
    }
    TmpfsDrive(const TmpfsDrive&) = delete;
    TmpfsDrive& operator=(const TmpfsDrive&) = delete;

    bool ready() const { return ready_; }
    // "S:"
    const std::wstring& drive() const { return drive_; }

private:
    // Waits until the folder shows a file system of about that size.
    static bool waitUntilSized(const std::wstring& root, unsigned long long sizeBytes)
    {
        for (int i = 0; i < 500; ++i) {
            ULARGE_INTEGER available = {}, total = {}, free = {};
            if (GetDiskFreeSpaceExW(root.c_str(), &available, &total, &free) && total.QuadPart <= 2 * sizeBytes)
                return true;
            Sleep(10);
        }
        return false;
    }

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
    bool mounted_ = false;
    bool ready_ = false;
};

} // namespace host
