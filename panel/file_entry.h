// One row of the file list: the object's find record and the texts the list
// shows and sorts by.
//
// Plain C++: no platform header. Texts are UTF-16 code units held in wchar_t
// (on the device and under Windows exactly one unit per wchar_t; in the
// native build each wchar_t simply holds one 16-bit unit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
    // The file name in one block of its own, zero-terminated. The texts the
    // list shows of it are parts of that one copy: the display name is its
    // beginning, and the extension its end after the dot, lowered (a lowered
    // copy follows the name's zero only when the extension holds a capital
    // A to Z). A name newly assigned shows whole, without an extension,
    // until deriveNameTexts splits it.
    class Name {
    public:
        Name() = default;
        Name(const Name& other);
        Name(Name&& other) noexcept;
        Name& operator=(const Name& other);
        Name& operator=(Name&& other) noexcept;
        Name& operator=(std::wstring_view name);
        Name& operator=(const std::wstring& name) { return *this = std::wstring_view(name); }
        Name& operator=(const wchar_t* name) { return *this = std::wstring_view(name); }

        // Reads as a zero-terminated unit pointer, as the record's array does.
        operator const wchar_t*() const { return c_str(); }
        const wchar_t* c_str() const { return units_ ? units_.get() : L""; }
        std::wstring_view view() const { return std::wstring_view(c_str(), length_); }
        size_t size() const { return length_; }

        // The units the Name column shows: the whole name, or what stands
        // before the extension's dot.
        std::wstring_view shown() const
        {
            return std::wstring_view(c_str(), hasExtension_ ? dot_ : length_);
        }
        // The extension, lowered and zero-terminated; empty without one.
        std::wstring_view extension() const;
        // Splits the name at the dot at index dot (the extension follows
        // it), or at none (npos); a dot beyond the first 65,535 units, which
        // no record holds, leaves the name whole.
        void split(size_t dot);

    private:
        std::unique_ptr<wchar_t[]> units_;
        uint32_t length_ = 0;
        uint16_t dot_ = 0;            // the index of the extension's dot, if any
        bool hasExtension_ = false;
        bool loweredCopy_ = false;    // the lowered extension follows the zero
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
    return std::wstring(data.cFileName.view());
}

struct FileEntry {
    // The texts the list shows and sorts by, all taken from the one copy of
    // the name in findData (deriveNameTexts splits it) or made from fields:
    // an entry holds no other copy of its name.
    //
    // The Name column: a file's name without its extension; a directory's whole name.
    std::wstring_view displayName() const
    {
        return isParent ? std::wstring_view(L"..", 2) : findData.cFileName.shown();
    }
    // The Ext column, lowered and zero-terminated; empty for directories.
    std::wstring_view extension() const { return findData.cFileName.extension(); }
    // The file name with A to Z lowered, as the Name sort compares it ("..",
    // the parent entry's display name, for the parent entry).
    std::wstring sortKey() const;
    // "r" or "-", then "h" or "-" ("--", "-h", "r-" or "rh"), zero-terminated.
    std::wstring_view attributeText() const;
    // The attributes the Attr column shows, as the last change of them told.
    void setShownAttributes(bool readOnly, bool hidden);
    // The Size column: "DIR" for a directory not yet sized, else the
    // formatSize of size; empty for an entry not made from a record. Made
    // when asked (a row drawn formats its own).
    void sizeTextInto(wchar_t (&out)[kSizeTextCapacity]) const;
    std::wstring sizeText() const;
    // From now on the Size column shows size, also for a directory.
    void showSize() { sizeShown = SizeShown::Bytes; }
    // The Date column: "dd.mm.yy" of the last write as the entry was made
    // from its record, or empty.
    void dateTextInto(wchar_t (&out)[kDateTextCapacity]) const;
    std::wstring dateText() const;

    EntryFindData findData;
    // Bytes of a file, or of a directory tree after the Size command; -1 for a
    // directory whose total is not known. 64 bits, so that files and totals of
    // 2 GiB and more are never shown negative or wrapped.
    int64_t size = 0;
    int iconIndex = 0;
    uint8_t isDirectory = 0;
    // Set only on the one parent entry that the model puts in front of a
    // directory below the root. No name tells it apart: a file "...txt" or
    // "..." shows ".." too.
    bool isParent = false;
    uint8_t shownAttributes = 0;  // kShownReadOnly | kShownHidden
    enum class SizeShown : uint8_t { Nothing, Directory, Bytes };
    SizeShown sizeShown = SizeShown::Nothing;
    // The day of the last write as the record gave it when the entry was
    // made: day 1 to 31, month 1 to 12, the year's last two digits; day 0
    // for none. A re-read record leaves it: the date shown is the listing's.
    uint8_t writtenDay = 0;
    uint8_t writtenMonth = 0;
    uint8_t writtenYear = 0;

    static constexpr uint8_t kShownReadOnly = 1;
    static constexpr uint8_t kShownHidden = 2;
};

// Builds an entry from a find record: names, date, size and attribute texts.
// The icon is left to the caller (0).
FileEntry entryFromRecord(const FindRecord& record);

// The one parent entry "..": a directory with every number and the find
// record zero, marked as the parent entry.
FileEntry makeParentEntry();

// (Re)splits the name of findData into the display name and the extension.
void deriveNameTexts(FileEntry& entry);

// The size in binary units with three significant digits ("%.3g"): 0B, 999B,
// 1e+03B, 1K, 1.5K, 9.77K, 4.77M, 2G; whole GiB above 999 as "%dG".
std::wstring formatSize(int64_t bytes);
// The same text written into a buffer of kSizeTextCapacity units.
void formatSizeInto(int64_t bytes, wchar_t (&out)[kSizeTextCapacity]);
