// The device's file system as the desktop shows it: device paths ("\dir\name",
// relative to the current drive) in the form the platform's calls take, and
// finds that give the device's record and never "." or "..".
#pragma once

#include <windows.h>

#include <string>

#include "pocketpc/find_record.h"

// The full path on the current drive; paths of MAX_PATH units and more, names
// ending in a dot or a space and the platform's device names get the literal
// "\\?\" form, so that a 259-character name deep in a tree, "notes." or a
// file named "nul.txt" reaches itself and not another object or a device.
std::wstring toSystemPath(const std::wstring& devicePath);

// The device's record of what the platform's find gave; the object identifier is 0.
FindRecord findRecordFrom(const WIN32_FIND_DATAW& data);

// FindFirstFileW of a device path or pattern, passing over "." and "..".
// INVALID_HANDLE_VALUE when nothing is found (the last error says why);
// the handle is the platform's own, so FindClose ends it.
HANDLE findFirstObject(const std::wstring& devicePattern, FindRecord& record);
// FindNextFileW, passing over "." and ".."; false at the end.
bool findNextObject(HANDLE search, FindRecord& record);

// A find that closes itself:
//     for (DeviceFind find(path + L"\\*"); find.found(); find.next())
//         use(find.record());
class DeviceFind {
public:
    explicit DeviceFind(const std::wstring& devicePattern);
    ~DeviceFind();
    DeviceFind(const DeviceFind&) = delete;
    DeviceFind& operator=(const DeviceFind&) = delete;

    bool found() const { return found_; }
    const FindRecord& record() const { return record_; }
    void next();

private:
    HANDLE search_ = INVALID_HANDLE_VALUE;
    bool found_ = false;
    FindRecord record_ = {};
};

// The whole of the file at a system path, read to its end, into bytes;
// false, with bytes empty, when it cannot be opened with this sharing (the
// other openers it lets be). For small files: all of it is held at once.
bool readWholeFile(const std::wstring& systemPath, std::string& bytes, DWORD share = FILE_SHARE_READ);
