// A private scratch folder for file tests and a clean settings key.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

// Owns one folder under the user's temp path, from construction until destruction. Its name
// depends on the process id alone, so instances in one process share the same folder.
class ScratchFolder {
public:
    ScratchFolder()
    {
        wchar_t temp[MAX_PATH] = L"";
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its result with a backslash, so the name follows directly.
        path_ = std::wstring(temp) + L"pomli-viewer-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~ScratchFolder()
    {
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &data);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                // Skips the "." and ".." entries too, as both are directories.
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileW((path_ + L"\\" + data.cFileName).c_str());
            } while (FindNextFileW(search, &data));
            // An open search can keep the folder in use, so it closes before the removal, which
            // needs an empty folder.
            FindClose(search);
        }
        RemoveDirectoryW(path_.c_str());
    }
    // A copy's destructor would delete the folder while the original still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring file(const std::wstring& name, const std::string& bytes) const
    {
        const std::wstring full = path_ + L"\\" + name;
        // CREATE_ALWAYS empties an existing file, so reusing a name replaces its contents.
        HANDLE handle = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        if (!bytes.empty())
            WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(handle);
        return full;
    }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// Results are ignored, so a key that doesn't exist yet is fine.
inline void clearPomliSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Pomli");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Pomli");
}
