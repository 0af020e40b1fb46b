// Device paths to system paths, and finds in the device's record.
#include "pocketpc/device_files.h"

#include <cstring>

#include "pocketpc/device_names.h"

// Turns device paths into paths the platform's calls accept, and runs finds whose results are
// copied into the device's record. A pattern goes through toSystemPath to FindFirstFileW;
// findFirstObject and findNextObject pass over dot names and convert what remains with
// findRecordFrom. DeviceFind drives these two and owns the search handle until it is destroyed.
// readWholeFile stands apart: it opens the path exactly as given, so a device path has to be
// converted first.
std::wstring toSystemPath(const std::wstring& devicePath)
{
    const DWORD needed = GetFullPathNameW(devicePath.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return devicePath;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(devicePath.c_str(), needed, &full[0], nullptr);
    // The sizing call counts the terminating zero and a successful second call does not, so a
    // length of needed or more means the path did not fit.
    if (length == 0 || length >= needed)
        return devicePath;
    full.resize(length);
    if (full.size() < MAX_PATH && !needsLiteralPath(devicePath))
        return full;
    // The literal form, which the platform takes as it stands: the current
    // drive's root followed by the device path unchanged.
    wchar_t root[MAX_PATH] = L"";
    const DWORD rootLength = GetFullPathNameW(L"\\", MAX_PATH, root, nullptr);
    if (rootLength < 2 || rootLength >= MAX_PATH)
        return full;
    // With C: as the current drive, "\dir\nul.txt" becomes "\\?\C:\dir\nul.txt": only the drive
    // and colon are taken from the root, as the device path brings its own separator.
    return L"\\\\?\\" + std::wstring(root, 2) + (devicePath.empty() ? L"\\" : devicePath);
}

FindRecord findRecordFrom(const WIN32_FIND_DATAW& data)
{
    FindRecord record;
    record.dwFileAttributes = data.dwFileAttributes;
    record.ftCreationTime = {data.ftCreationTime.dwLowDateTime, data.ftCreationTime.dwHighDateTime};
    record.ftLastAccessTime = {data.ftLastAccessTime.dwLowDateTime, data.ftLastAccessTime.dwHighDateTime};
    record.ftLastWriteTime = {data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime};
    record.nFileSizeHigh = data.nFileSizeHigh;
    record.nFileSizeLow = data.nFileSizeLow;
    record.dwOID = 0;
    static_assert(sizeof(record.cFileName) == sizeof(data.cFileName), "same name room");
    std::memcpy(record.cFileName, data.cFileName, sizeof(record.cFileName));
    record.cFileName[MAX_PATH - 1] = L'\0';
    return record;
}

HANDLE findFirstObject(const std::wstring& devicePattern, FindRecord& record)
{
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(toSystemPath(devicePattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return search;
    while (isDotName(data.cFileName)) {
        if (!FindNextFileW(search, &data)) {
            // Closed before the error is set, so that FindClose cannot overwrite the code the
            // caller reads.
            FindClose(search);
            SetLastError(ERROR_FILE_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
    }
    record = findRecordFrom(data);
    return search;
}

bool findNextObject(HANDLE search, FindRecord& record)
{
    WIN32_FIND_DATAW data;
    do {
        if (!FindNextFileW(search, &data))
            return false;
    } while (isDotName(data.cFileName));
    record = findRecordFrom(data);
    return true;
}

DeviceFind::DeviceFind(const std::wstring& devicePattern)
{
    search_ = findFirstObject(devicePattern, record_);
    found_ = search_ != INVALID_HANDLE_VALUE;
}

DeviceFind::~DeviceFind()
{
    // Tests the handle rather than found_, which is already false after the last object while the
    // search is still open.
    if (search_ != INVALID_HANDLE_VALUE)
        FindClose(search_);
}

void DeviceFind::next()
{
    if (found_)
        found_ = findNextObject(search_, record_);
}

bool readWholeFile(const std::wstring& systemPath, std::string& bytes, DWORD share)
{
    bytes.clear();
    HANDLE file = CreateFileW(systemPath.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char buffer[65536];
    DWORD got = 0;
    // A successful read of zero bytes marks the end of the file.
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return true;
}
