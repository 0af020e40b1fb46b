// Entries and their texts: names, extension, attributes, date and size.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

#include "panel/file_entry.h"
#include "tests/panel/entry_fixtures.h"

using panel_test::dir;
using panel_test::file;
using panel_test::makeRecord;

// The unit is the largest power of 1024 that fits, and the number follows printf's %.3g: 1023 is
// still bytes, and four digits do not fit in three, hence 1.02e+03B. From 1000 GiB on, the count
// is a whole number with the fraction cut: INT64_MAX is one byte short of 8589934592 GiB and shows
// 8589934591G. Just below that, 999.5 GiB still takes the three-digit form and rounds to 1e+03G.
TEST(FormatSize, BinaryUnitsWithThreeSignificantDigits)
{
    const struct {
        int64_t bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L"0B"},
        {7, L"7B"},
        {10, L"10B"},
        {100, L"100B"},
        {305, L"305B"},
        {999, L"999B"},
        {1000, L"1e+03B"},
        {1023, L"1.02e+03B"},
        {1024, L"1K"},
        {1536, L"1.5K"},
        {10000, L"9.77K"},
        {102400, L"100K"},
        {1048575, L"1.02e+03K"},
        {1048576, L"1M"},
        {1572864, L"1.5M"},
        {5000000, L"4.77M"},
        {1073741823, L"1.02e+03M"},
        {1073741824, L"1G"},
        {2147483647, L"2G"},
        {-1, L"-1B"},
        // Widened: 2 GiB and more never show negative or wrapped.
        {2147483648LL, L"2G"},
        {5368709120LL, L"5G"},
        {999LL << 30, L"999G"},
        {(999LL << 30) + (1LL << 29), L"1e+03G"},
        {1000LL << 30, L"1000G"},
        {(4096LL << 30) + 12345, L"4096G"},
        {INT64_MAX, L"8589934591G"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatSize(c.bytes), c.text) << c.bytes;
}

// A file name splits at its last dot, and only if something stands before it: ".profile" stays
// whole, "notes." loses the dot and gets an empty extension, "..x" shows as "." with x. A
// directory is not split. The sort key is the whole name, dot included, so "notes." and "notes"
// have different keys though they display alike.
TEST(FileEntryNames, DisplayNameExtensionAndSortKey)
{
    const struct {
        const wchar_t* name;
        // Decides whether the name is split: "My.Folder" keeps its dot because the directory bit
        // is set.
        uint32_t attributes;
        const wchar_t* displayName;
        const wchar_t* extension;
        const wchar_t* sortKey;
    } cases[] = {
        {L"README.TXT", 0, L"README", L"txt", L"readme.txt"},
        {L"archive.tar.gz", 0, L"archive.tar", L"gz", L"archive.tar.gz"},
        {L".profile", 0, L".profile", L"", L".profile"},
        {L"notes.", 0, L"notes", L"", L"notes."},
        {L"..x", 0, L".", L"x", L"..x"},
        {L"plain", 0, L"plain", L"", L"plain"},
        {L" a b .D oc", 0, L" a b ", L"d oc", L" a b .d oc"},
        {L"My.Folder", kAttributeDirectory, L"My.Folder", L"", L"my.folder"},
        // Only A to Z are lowered: Cyrillic and accented capitals stay.
        {L"\x0414\x041E\x041A.\x0422\x0425\x0422", 0, L"\x0414\x041E\x041A", L"\x0422\x0425\x0422",
         L"\x0414\x041E\x041A.\x0422\x0425\x0422"},
        {L"\x00C9t\x00C9.TxT", 0, L"\x00C9t\x00C9", L"txt", L"\x00C9t\x00C9.txt"},
    };
    for (const auto& c : cases) {
        const FileEntry entry = entryFromRecord(makeRecord(c.name, c.attributes));
        EXPECT_EQ(entry.displayName(), c.displayName) << c.name;
        EXPECT_EQ(entry.extension(), c.extension) << c.name;
        EXPECT_EQ(entry.sortKey(), c.sortKey) << c.name;
    }
}

TEST(FileEntryNames, LongestNameAndUnterminatedRecord)
{
    // 255 + 4 = 259 units, the longest name that leaves room for the closing zero in a 260-unit
    // field.
    const std::wstring longName = std::wstring(255, L'n') + L".Dat";
    const FileEntry entry = file(longName);
    EXPECT_EQ(entry.displayName(), std::wstring(255, L'n'));
    EXPECT_EQ(entry.extension(), L"dat");

    // A record whose name fills all 260 units without a zero is cut at 260.
    FindRecord record = makeRecord(L"");
    // Overwrites every unit, the closing zero too, so the reader has to stop at the array's bound
    // and not search on for a zero.
    for (wchar_t& unit : record.cFileName)
        unit = L'z';
    EXPECT_EQ(findRecordName(record).size(), 260u);
    EXPECT_EQ(entryFromRecord(record).displayName().size(), 260u);
}

TEST(FileEntryTexts, SizeDateAndAttributes)
{
    const FileEntry small = file(L"a.bin", 1536);
    EXPECT_EQ(small.size, 1536);
    EXPECT_STREQ(small.sizeText().c_str(), L"1.5K");
    EXPECT_STREQ(small.dateText().c_str(), L"07.03.05");
    EXPECT_EQ(small.attributeText(), L"--");
    EXPECT_EQ(small.isDirectory, 0);

    // 3 * 2^31 bytes is 6 GiB, beyond 32 bits: the low half alone would be 2^31, and the text 2G.
    const FileEntry huge = file(L"disk.img", 3ULL << 31);
    EXPECT_EQ(huge.size, 3LL << 31);
    EXPECT_STREQ(huge.sizeText().c_str(), L"6G");

    const FileEntry folder = dir(L"My.Folder");
    EXPECT_NE(folder.isDirectory, 0);
    // The size of a directory is a marker, not an amount. Its text does not go through formatSize,
    // which would give "-1B".
    EXPECT_EQ(folder.size, -1);
    EXPECT_STREQ(folder.sizeText().c_str(), L"DIR");

    // This time and the next are one second apart on either side of midnight UTC, so a shift into
    // a local time zone would move one of them to another day.
    EXPECT_EQ(file(L"x", 0, 946684799 /* 31 Dec 1999 23:59:59 */).dateText(), std::wstring(L"31.12.99"));
    EXPECT_EQ(file(L"x", 0, 946684800 /* 1 Jan 2000 */).dateText(), std::wstring(L"01.01.00"));
    EXPECT_EQ(file(L"x", 0, 1286668800 /* 10 Oct 2010 */).dateText(), std::wstring(L"10.10.10"));
    EXPECT_EQ(file(L"x", 0, 951782400 /* 29 Feb 2000 */).dateText(), std::wstring(L"29.02.00"));
    // The zero point of the FILETIME scale still gives a date. With two year digits, 1601 reads
    // the same as 2001.
    EXPECT_EQ(file(L"x", 0, -11644473600LL /* 1 Jan 1601 */).dateText(), std::wstring(L"01.01.01"));

    // Each attribute has its own fixed place, r first and h second, with a dash where it is not
    // set.
    EXPECT_EQ(file(L"ro", 0, 0, kAttributeReadOnly).attributeText(), L"r-");
    EXPECT_EQ(file(L"hid", 0, 0, kAttributeHidden).attributeText(), L"-h");
    EXPECT_EQ(file(L"both", 0, 0, kAttributeReadOnly | kAttributeHidden).attributeText(), L"rh");
}

TEST(FileEntryTexts, TimeBeyondTheConvertibleRangeGivesEmptyDate)
{
    FindRecord record = makeRecord(L"future.txt");
    // The low half comes first. This value has the top bit of the 64-bit time set, the first one
    // that the Windows time conversion refuses; the result is an empty text, not a wrong date.
    record.ftLastWriteTime = FindFileTime{0, 0x80000000u};
    EXPECT_STREQ(entryFromRecord(record).dateText().c_str(), L"");
    // One tick less is the last convertible time. Only the length of dd.mm.yy is checked here.
    record.ftLastWriteTime = FindFileTime{0xFFFFFFFFu, 0x7FFFFFFFu};
    EXPECT_EQ(std::wstring(entryFromRecord(record).dateText()).size(), 8u);
}

// The parent entry is not built from a record: its record name stays empty while ".." is only the
// shown text and the sort key. Code that needs to recognise it has isParent, since a file can
// display as ".." too.
TEST(FileEntryTexts, ParentEntry)
{
    const FileEntry parent = makeParentEntry();
    EXPECT_EQ(parent.sortKey(), L"..");
    EXPECT_EQ(parent.displayName(), L"..");
    EXPECT_EQ(parent.isDirectory, 1);
    EXPECT_EQ(parent.extension(), L"");
    EXPECT_EQ(parent.attributeText(), L"--");
    EXPECT_STREQ(parent.dateText().c_str(), L"");
    EXPECT_STREQ(parent.sizeText().c_str(), L"DIR");
    EXPECT_EQ(parent.size, 0);
    EXPECT_EQ(parent.iconIndex, 0);
    EXPECT_EQ(parent.findData.cFileName[0], L'\0');
    EXPECT_TRUE(parent.isParent);
}

// The entry keeps its record as compact fields; the record it gives back is
// the one it was made from, names of every length included.
TEST(FileEntry, GivesBackTheRecordItWasMadeFrom)
{
    for (const std::wstring& name : {std::wstring(L"a"), std::wstring(L"Отчёт за март.txt"), std::wstring(259, L'x')}) {
        // The two halves of the size differ (5 and 7), as do the time fields below, so a swapped
        // or dropped half shows up.
        FindRecord record = makeRecord(name, kAttributeReadOnly | kAttributeHidden, (5ull << 32) + 7, 946684799);
        record.ftCreationTime = FindFileTime{1, 2};
        record.ftLastAccessTime = FindFileTime{3, 4};
        record.dwOID = 99;
        const FileEntry entry = entryFromRecord(record);
        const FindRecord back = entry.findData;
        // Compares every byte, so the units after the end of the name have to come back as they
        // were in the record as well.
        EXPECT_EQ(std::memcmp(&back, &record, sizeof(record)), 0) << name.size();
        EXPECT_EQ(findRecordName(entry.findData), name);
        EXPECT_EQ(wcslen(entry.findData.cFileName), name.size());
    }
}

// The display name and the extension are parts of the entry's one copy of its
// name: they follow the entry through copies and moves, and a new name shows
// only its own parts, whether or not an extension was lowered before.
TEST(FileEntryNames, PartsFollowCopiesMovesAndNewNames)
{
    const struct {
        const wchar_t* name;
        const wchar_t* renamed;
        const wchar_t* displayName;
        const wchar_t* extension;
    } cases[] = {
        {L"IMG_0001.JPG", L"photo.jpeg", L"photo", L"jpeg"},
        {L"photo.jpeg", L"IMG_0001.JPG", L"IMG_0001", L"jpg"},
        {L"a.TXT", L"b.DOC", L"b", L"doc"},
        {L"a.TXT", L"a.txt", L"a", L"txt"},
        {L"Report.Doc", L"Report", L"Report", L""},
        {L"plain", L"\x041E\x0442\x0447\x0451\x0442.PDF", L"\x041E\x0442\x0447\x0451\x0442", L"pdf"},
        {L"x.ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"", L"", L""},
    };
    for (const auto& c : cases) {
        const FileEntry original = file(c.name);
        FileEntry copy = original;
        // The target already holds another name with a lowered extension, so the assignment has to
        // replace old parts and not just fill empty ones.
        FileEntry assigned = file(L"other.BIN");
        assigned = original;
        FileEntry moved = std::move(copy);
        for (const FileEntry* entry : {&assigned, &moved}) {
            EXPECT_EQ(entry->displayName(), original.displayName()) << c.name;
            EXPECT_EQ(entry->extension(), original.extension()) << c.name;
            EXPECT_EQ(findRecordName(entry->findData), c.name);
        }

        // Assigning a name drops the old split. Until deriveNameTexts runs, the whole name is
        // shown and the extension is empty, so code that renames an entry has to call it
        // afterwards.
        moved.findData.cFileName = c.renamed;
        EXPECT_EQ(moved.displayName(), c.renamed) << "shown whole until split";
        EXPECT_EQ(moved.extension(), L"");
        deriveNameTexts(moved);
        EXPECT_EQ(moved.displayName(), c.displayName) << c.renamed;
        EXPECT_EQ(moved.extension(), c.extension) << c.renamed;
        // Reads one unit past the view, which is valid only because the extension ends in a zero
        // in its storage. This holds for an empty extension too, so data() may not be null there.
        EXPECT_EQ(moved.extension().data()[moved.extension().size()], L'\0') << "zero-terminated";
        EXPECT_EQ(findRecordName(moved.findData), c.renamed);
        EXPECT_EQ(findRecordName(original.findData), c.name) << "the original keeps its own name";
    }
}

// A name assigned from a part of the entry's own name, and a split made
// again (the entry now a directory), read nothing freed.
TEST(FileEntryNames, NameFromItsOwnPartsAndSplitAgain)
{
    FileEntry entry = file(L"Archive.TAR.GZ");
    // Skips the 8 units of "Archive." and leaves "TAR.GZ". The view points into the very storage
    // being replaced, so the new text must be copied before the old is released. GZ comes back in
    // capitals: lowering the extension left the name itself as it was.
    entry.findData.cFileName = entry.findData.cFileName.view().substr(8);
    deriveNameTexts(entry);
    EXPECT_EQ(findRecordName(entry.findData), L"TAR.GZ");
    EXPECT_EQ(entry.displayName(), L"TAR");
    EXPECT_EQ(entry.extension(), L"gz");

    // The split depends on the current isDirectory, so changing the flag needs a new derivation.
    // The whole name returns in its own spelling, not with the lowered "gz".
    entry.isDirectory = 1;
    deriveNameTexts(entry);
    EXPECT_EQ(entry.displayName(), L"TAR.GZ");
    EXPECT_EQ(entry.extension(), L"");
    entry.isDirectory = 0;
    deriveNameTexts(entry);
    // A second run on an entry already split gives the same parts, because the split starts from
    // the full name and not from the earlier result.
    deriveNameTexts(entry);
    EXPECT_EQ(entry.displayName(), L"TAR");
    EXPECT_EQ(entry.extension(), L"gz");
}
