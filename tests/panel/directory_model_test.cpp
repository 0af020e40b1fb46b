// The directory model's rules: groups, the parent entry, selection by name,
// walking in and out, and row edits.
#include <gtest/gtest.h>

#include <vector>

#include "panel/directory_model.h"
#include "tests/panel/entry_fixtures.h"

using panel_test::dir;
using panel_test::file;

namespace {

// Joins name and extension with a bar, so b.txt reads "b|txt" and a directory "Fonts|". Comparing
// the whole vector checks row count, order and the split of names at once.
std::vector<std::wstring> rowNames(const DirectoryModel& model)
{
    std::vector<std::wstring> result;
    for (int row = 0; row < model.entryCount(); ++row)
        result.push_back(model.columnText(row, kColumnName) + std::wstring(L"|") + model.columnText(row, kColumnExt));
    return result;
}

using Names = std::vector<std::wstring>;

// Path and name must be set before applyListing, which uses both: the path decides whether a ".."
// row appears, the name which row ends up selected.
DirectoryModel listed(const std::wstring& path, const std::wstring& selectedName, std::vector<FileEntry> entries)
{
    DirectoryModel model;
    model.currentPath = path;
    model.selectedName = selectedName;
    model.applyListing(std::move(entries));
    return model;
}

} // namespace

TEST(DirectoryModelListing, ParentEntryOnlyBelowTheRoot)
{
    // The entries are given out of order on purpose: the file comes first here but last in the
    // rows, and the directories are sorted by name.
    const DirectoryModel root = listed(L"", L"", {file(L"b.txt"), dir(L"Windows"), dir(L"Storage Card")});
    EXPECT_EQ(rowNames(root), (Names{L"Storage Card|", L"Windows|", L"b|txt"}));
    EXPECT_EQ(root.selection, 0);

    const DirectoryModel below = listed(L"\\Windows", L"", {file(L"b.txt"), dir(L"Fonts")});
    EXPECT_EQ(rowNames(below), (Names{L"..|", L"Fonts|", L"b|txt"}));
    // The parent entry counts as a directory: ".." and Fonts make 2.
    EXPECT_EQ(below.dirCount(), 2);

    const DirectoryModel empty = listed(L"\\Empty", L"", {});
    EXPECT_EQ(rowNames(empty), (Names{L"..|"}));
    EXPECT_EQ(empty.selection, 0);

    // Only at the root can a listing leave no rows at all, and then selectedEntry has nothing to
    // point to.
    const DirectoryModel emptyRoot = listed(L"", L"gone", {});
    EXPECT_EQ(emptyRoot.entryCount(), 0);
    EXPECT_EQ(emptyRoot.selectedEntry(), nullptr);
}

TEST(DirectoryModelListing, EntriesWithoutANameAreDropped)
{
    const DirectoryModel model = listed(L"\\d", L"", {file(L""), dir(L""), file(L"a")});
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"a|"}));
}

TEST(DirectoryModelListing, SelectionRestoredByDisplayName)
{
    // The name is matched without its extension, so "readme" fits rows 3 and 4, and "notes" fits
    // rows 1 and 2.
    const struct {
        const wchar_t* selectedName;
        int row;
    } cases[] = {
        {L"readme", 4},    // readme.doc and readme.txt: the later in the file group wins
        {L"notes", 1},     // a directory notes beats the file notes.txt
        {L"..", 0},
        {L"Readme", 0},    // case-sensitive; no match selects row 0
        {L"gone", 0},
        {L"", 0},
    };
    for (const auto& c : cases) {
        const DirectoryModel model = listed(L"\\d", c.selectedName,
                                            {file(L"readme.txt"), file(L"notes.txt"), file(L"readme.doc"), dir(L"notes")});
        // Rows: .., notes, notes.txt, readme.doc, readme.txt
        EXPECT_EQ(model.selection, c.row) << c.selectedName;
    }
}

TEST(DirectoryModelWalk, EnterAndLeave)
{
    DirectoryModel model = listed(L"", L"", {dir(L"Windows"), dir(L"Apps")});
    model.selection = 1;
    model.selectedName = L"Windows";
    ASSERT_TRUE(model.enterSelected());
    EXPECT_EQ(model.currentPath, L"\\Windows");
    EXPECT_EQ(model.selectedName, L"");
    EXPECT_EQ(model.currentDirName(), L"Windows");

    model.applyListing({dir(L"Fonts")});
    EXPECT_EQ(model.selection, 0);  // the parent entry
    model.selectedName = L"..";
    ASSERT_TRUE(model.enterSelected());
    EXPECT_EQ(model.currentPath, L"");
    EXPECT_EQ(model.selectedName, L"Windows");
    EXPECT_EQ(model.currentDirName(), L"");
    model.applyListing({dir(L"Windows"), dir(L"Apps")});
    EXPECT_EQ(model.selection, 1);

    // Deeper paths keep every component.
    model.currentPath = L"\\Storage Card\\Photos\\2005";
    model.applyListing({});
    model.selection = 0;
    model.selectedName = L"..";
    ASSERT_TRUE(model.enterSelected());
    EXPECT_EQ(model.currentPath, L"\\Storage Card\\Photos");
    EXPECT_EQ(model.selectedName, L"2005");
}

TEST(DirectoryModelWalk, NothingToEnter)
{
    // Rows: .., sub, a.txt.
    DirectoryModel model = listed(L"\\d", L"a", {file(L"a.txt"), dir(L"sub")});
    model.selection = 2;  // a file
    EXPECT_FALSE(model.enterSelected());
    model.selection = -1;
    EXPECT_FALSE(model.enterSelected());
    EXPECT_EQ(model.currentPath, L"\\d");

    // At the root ".." leads nowhere, and the empty listing has no row 0 either.
    DirectoryModel root = listed(L"", L"..", {});
    root.selection = 0;
    EXPECT_FALSE(root.enterSelected());
}

// Files whose display name is ".." or "." are objects of the directory like
// any other: only the row the model put in front is the parent entry.
TEST(DirectoryModelWalk, FilesShownAsDotsAreNoWayUp)
{
    DirectoryModel model = listed(L"\\d\\e", L"", {file(L"...txt"), file(L"..."), file(L"..txt"), dir(L"sub")});
    ASSERT_EQ(rowNames(model), (Names{L"..|", L"sub|", L"..|", L"..|txt", L".|txt"}));
    for (int row : {2, 3, 4}) {
        model.selection = row;
        model.selectedName = std::wstring(model.entryAt(row)->displayName());
        EXPECT_FALSE(model.enterSelected()) << row;
        EXPECT_EQ(model.currentPath, L"\\d\\e") << row;
    }
    model.selection = 0;
    model.selectedName = L"..";
    ASSERT_TRUE(model.enterSelected());
    EXPECT_EQ(model.currentPath, L"\\d");
    EXPECT_EQ(model.selectedName, L"e");

    // A column sort keeps the real parent entry in front and sorts the files.
    model.currentPath = L"\\d\\e";
    model.applyListing({file(L"...txt", 5), file(L"a", 1)});
    model.sortByColumn(kColumnSize);
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"a|", L"..|txt"}));
    EXPECT_TRUE(model.entryAt(0)->isParent);
    EXPECT_FALSE(model.entryAt(2)->isParent);
}

TEST(DirectoryModelRows, RemoveRowsShiftsAsItGoes)
{
    DirectoryModel model = listed(L"\\d", L"", {dir(L"d1"), dir(L"d2"), file(L"f1"), file(L"f2"), file(L"f3"),
                                                file(L"f4"), file(L"f5")});
    // Rows: .., d1, d2, f1, f2, f3, f4, f5
    model.removeRows({2, 5, 6});
    // The list holds row numbers from before the call, each lowered by the removals already made:
    // 2 takes d2, 5 becomes 4 and takes f3, 6 becomes 4 and takes f4.
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"d1|", L"f1|", L"f2|", L"f5|"}));
    EXPECT_EQ(model.dirCount(), 2);

    model.removeRows({});
    EXPECT_EQ(model.entryCount(), 5);

    // Rows outside the model are passed over.
    model.removeRows({4, 40});
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"d1|", L"f1|", L"f2|"}));

    // A list that is not strictly ascending follows the shifting rule literally:
    // rows 3, 3 remove row 3, then row 2.
    model.removeRows({3, 3});
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"d1|"}));
}

// A listing of several thousand entries: removals, a sort and additions
// across the storage's blocks keep every entry with its own texts.
TEST(DirectoryModelRows, LargeListingKeepsEveryEntryThroughEdits)
{
    std::vector<FileEntry> entries;
    const int count = 3000;
    for (int i = 0; i < count; ++i)
        entries.push_back(file(L"f" + std::to_wstring(10000 + i) + L".txt", static_cast<uint64_t>(i)));
    DirectoryModel model = listed(L"", L"", std::move(entries));
    ASSERT_EQ(model.fileCount(), count);
    std::vector<int> rows;
    for (int row = 0; row < count; row += 3)
        rows.push_back(row);
    model.removeRows(rows);  // every third, across every block
    ASSERT_EQ(model.fileCount(), count - static_cast<int>(rows.size()));
    model.removeRows({0});   // one more: the last stored entry fills the hole
    model.sortByColumn(kColumnSize);
    model.sortByColumn(kColumnSize);  // largest first
    int64_t before = INT64_MAX;
    for (int row = 0; row < model.entryCount(); ++row) {
        const FileEntry& entry = *model.entryAt(row);
        ASSERT_LT(entry.size, before);
        ASSERT_NE(entry.size % 3, 0) << "a removed entry is back";
        EXPECT_EQ(entry.displayName(), L"f" + std::to_wstring(10000 + entry.size));
        EXPECT_EQ(findRecordName(entry.findData), std::wstring(entry.displayName()) + L".txt");
        before = entry.size;
    }
    EXPECT_EQ(model.entryAt(model.entryCount() - 1)->size, 2);  // 1 went with row 0
    const int added = model.addEntry(file(L"new.txt", 7));
    EXPECT_EQ(model.entryAt(added)->displayName(), L"new");
}

TEST(DirectoryModelRows, EditsAfterAColumnSortFollowTheShownRows)
{
    DirectoryModel model = listed(L"\\d", L"", {dir(L"d1"), dir(L"d2"), dir(L"d3"), file(L"f1", 500), file(L"f2", 100),
                                                file(L"f3", 400), file(L"f4", 200), file(L"f5", 300)});
    model.sortByColumn(kColumnSize);  // smallest first, directories by name descending
    ASSERT_EQ(rowNames(model), (Names{L"..|", L"d3|", L"d2|", L"d1|", L"f2|", L"f4|", L"f5|", L"f3|", L"f1|"}));

    // Shown rows 1, 5 and 8 are d3, f4 and f1. Had the rows followed the name order instead, d1,
    // f2 and f5 would go.
    model.removeRows({1, 5, 8});
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"d2|", L"d1|", L"f2|", L"f5|", L"f3|"}));
    EXPECT_EQ(model.addEntry(file(L"f6", 600)), 6);
    // A directory joins the end of its own group, after d1 on row 2, and pushes the files down:
    // f6, just added as row 6, is now row 7.
    EXPECT_EQ(model.addEntry(dir(L"d0")), 3);
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"d2|", L"d1|", L"d0|", L"f2|", L"f5|", L"f3|", L"f6|"}));
    // The two removals cross the groups: row 4 is the file f2, row 3 the directory d0.
    model.removeRows({4, 4});  // row 4, then row 3
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"d2|", L"d1|", L"f5|", L"f3|", L"f6|"}));
    EXPECT_EQ(model.entryAt(5)->size, 600);

    // Sorting by the same column again reverses the order in both groups, while ".." stays first
    // and directories stay ahead of files.
    model.sortByColumn(kColumnSize);  // largest first, directories by name ascending
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"d1|", L"d2|", L"f6|", L"f3|", L"f5|"}));
    // The parent row can be removed like the others, which leaves no rows even below the root.
    model.removeRows({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(model.entryCount(), 0);
}

TEST(DirectoryModelRows, AddEntryAppendsUnsorted)
{
    DirectoryModel model = listed(L"\\d", L"", {dir(L"m"), file(L"m.txt")});
    // The returned row holds only until the next edit: a.txt is added as row 3, and the directory
    // added next, at row 2, moves it to row 4.
    EXPECT_EQ(model.addEntry(file(L"a.txt")), 3);
    EXPECT_EQ(model.addEntry(dir(L"a")), 2);
    EXPECT_EQ(rowNames(model), (Names{L"..|", L"m|", L"a|", L"m|txt", L"a|txt"}));
}

TEST(DirectoryModelRows, ColumnTexts)
{
    // The size is 1536 / 1024 = 1.5K, and the time, in seconds since 1970, falls on 7 March 2005,
    // shown day first.
    const DirectoryModel model = listed(L"\\d", L"", {file(L"Report.DOC", 1536, 1110153600, kAttributeHidden)});
    EXPECT_STREQ(model.columnText(1, kColumnName), L"Report");
    EXPECT_STREQ(model.columnText(1, kColumnExt), L"doc");
    EXPECT_STREQ(model.columnText(1, kColumnSize), L"1.5K");
    EXPECT_STREQ(model.columnText(1, kColumnDate), L"07.03.05");
    EXPECT_STREQ(model.columnText(1, kColumnAttr), L"-h");
    // An unknown column or a row outside the model gives an empty text, not a null pointer.
    EXPECT_STREQ(model.columnText(1, 5), L"");
    EXPECT_STREQ(model.columnText(2, kColumnName), L"");
    EXPECT_STREQ(model.columnText(-1, kColumnName), L"");
    // The extension column shows lower case, but the path keeps the case of the name as listed.
    // files counts from its own start, so files[0] is row 1.
    EXPECT_EQ(model.pathOf(model.files[0]), L"\\d\\Report.DOC");
}
