// The device's find record (WIN32_FIND_DATAW as Windows CE lays it out): the
// one record that finds, storage cards, file entries and file operations share.
//
// Plain C++: no platform header. Names are UTF-16 code units held in wchar_t
// (one unit per wchar_t under Windows; in the native build each wchar_t
// simply holds one 16-bit unit).
#pragma once

#include <cstdint>
#include <string>

// A 64-bit file time in the platform's two-word form.
struct FindFileTime {
    uint32_t dwLowDateTime;
    uint32_t dwHighDateTime;
};

// The platform's field names, so that code written against either reads alike.
// No reserved words and no short name; an object identifier instead.
struct FindRecord {
    uint32_t dwFileAttributes;
    FindFileTime ftCreationTime;
    FindFileTime ftLastAccessTime;
    FindFileTime ftLastWriteTime;
    uint32_t nFileSizeHigh;
    uint32_t nFileSizeLow;
    uint32_t dwOID;
    wchar_t cFileName[260];
};

constexpr uint32_t kAttributeReadOnly = 0x1;
constexpr uint32_t kAttributeHidden = 0x2;
constexpr uint32_t kAttributeDirectory = 0x10;
constexpr uint32_t kAttributeReparsePoint = 0x400;

// The file name of a record, up to its first zero (never past the array).
std::wstring findRecordName(const FindRecord& record);

// "." and "..": the desktop lists them in subdirectories, the device never does.
bool isDotName(const wchar_t* name);

inline bool isDirectoryRecord(const FindRecord& record)
{
    return (record.dwFileAttributes & kAttributeDirectory) != 0;
}

// The 64-bit value of a file time, and the byte count of a record.
inline uint64_t fileTimeValue(FindFileTime time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
inline uint64_t recordSize(const FindRecord& record)
{
    return (static_cast<uint64_t>(record.nFileSizeHigh) << 32) | record.nFileSizeLow;
}
