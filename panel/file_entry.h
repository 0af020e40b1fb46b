// One row of the file list: the object's find record and the texts the list
// shows and sorts by, made once when the entry is built.
//
// Plain C++: no platform header. Texts are UTF-16 code units held in wchar_t
// (on the device and under Windows exactly one unit per wchar_t; in the
// native build each wchar_t simply holds one 16-bit unit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/file_dates.h"
#include "pocketpc/find_record.h"

// iconIndex of an entry whose icon is the file's own (programs, icons,
// shortcuts): the shell is asked for it when the row is first drawn.
constexpr int kIconNotResolved = -1;

// Room for any size text, "%dG" of the largest 64-bit count included.
constexpr size_t kSizeTextCapacity = 16;
constexpr size_t kDateTextCapacity = 9;

// An entry's copy of its find record, kept small: the numbers as the record
// holds them, and the file name as long as it is rather than in the record's
// fixed 260 units (most of what an entry would weigh). It reads and converts
// like the record: cFileName gives the name's units, zero-terminated.
struct EntryFindData {
    // The file name; reads as a zero-terminated unit pointer, as the record's array does.
    struct Name {
        std::wstring text;
        operator const wchar_t*() const { return text.c_str(); }
        Name& operator=(const std::wstring& name)
        {
            text = name;
            return *this;
        }
    };

    uint32_t dwFileAttributes = 0;
    FindFileTime ftCreationTime = {};
    FindFileTime ftLastAccessTime = {};
    FindFileTime ftLastWriteTime = {};
    uint32_t nFileSizeHigh = 0;
    uint32_t nFileSizeLow = 0;
    uint32_t dwOID = 0;
    Name cFileName;

    EntryFindData() = default;
    EntryFindData(const FindRecord& record);  // NOLINT: converts as an assignment of records did
    operator FindRecord() const;
};

// The file name of an entry's record (the same as findRecordName of the record).
inline std::wstring findRecordName(const EntryFindData& data)
{
    return data.cFileName.text;
}

struct FileEntry {
    std::wstring sortKey;       // the file name with A to Z lowered
    std::wstring displayName;   // the Name column: a file's name without its extension
    uint8_t isDirectory = 0;
    std::wstring extension;     // the Ext column, lowered; empty for directories
    std::wstring attributeText; // "--", "-h", "r-" or "rh"
    wchar_t dateText[kDateTextCapacity] = {};  // "dd.mm.yy" of the last write, or empty
    wchar_t sizeText[kSizeTextCapacity] = {};  // "DIR" or the file's formatSize
    // Bytes of a file, or of a directory tree after the Size command; -1 for a
    // directory whose total is not known. 64 bits, so that files and totals of
    // 2 GiB and more are never shown negative or wrapped.
    int64_t size = 0;
    EntryFindData findData;
    int iconIndex = 0;
    // Set only on the one parent entry that the model puts in front of a
    // directory below the root. No name tells it apart: a file "...txt" or
    // "..." shows ".." too.
    bool isParent = false;
};

// Builds an entry from a find record: names, date, size and attribute texts.
// The icon is left to the caller (0).
FileEntry entryFromRecord(const FindRecord& record);

// The one parent entry "..": a directory with every number and the find
// record zero, marked as the parent entry.
FileEntry makeParentEntry();

// (Re)computes sortKey, displayName and extension from findData.
void deriveNameTexts(FileEntry& entry);

// "r" or "-", then "h" or "-".
std::wstring makeAttributeText(bool readOnly, bool hidden);

// The size in binary units with three significant digits ("%.3g"): 0B, 999B,
// 1e+03B, 1K, 1.5K, 9.77K, 4.77M, 2G; whole GiB above 999 as "%dG".
std::wstring formatSize(int64_t bytes);
// The same text written into a buffer of kSizeTextCapacity units.
void formatSizeInto(int64_t bytes, wchar_t (&out)[kSizeTextCapacity]);

// "dd.mm.yy" of the date; empty when the time cannot be converted.
void formatDateInto(FindFileTime time, wchar_t (&out)[kDateTextCapacity]);
