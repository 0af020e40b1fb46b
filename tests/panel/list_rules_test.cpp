// The list's pure rules: the kinds of rows, the status line and the row
// numbers that stay after a removal.
#include <gtest/gtest.h>

#include <vector>

#include "panel/directory_model.h"
#include "panel/entry_rules.h"
#include "panel/row_renumbering.h"
#include "panel/status_line.h"
#include "tests/panel/entry_fixtures.h"

using panel_test::dir;
using panel_test::file;

namespace {

TEST(EntryRules, KindsOfRows)
{
    DirectoryModel model;
    const struct {
        FileEntry entry;
        EntryKind kind;
    } cases[] = {
        {model.parentEntry, EntryKind::Parent},
        {dir(L"sub"), EntryKind::Directory},
        {dir(L"folder.txt"), EntryKind::Directory},
        {file(L"Notes.TXT"), EntryKind::TextFile},
        {file(L"txt"), EntryKind::OtherFile},
        {file(L"a.txt.bak"), EntryKind::OtherFile},
        // Shown as ".." or ".", and still files.
        {file(L"...txt"), EntryKind::TextFile},
        {file(L"..."), EntryKind::OtherFile},
        {file(L"..txt"), EntryKind::TextFile},
        {file(L"..bin"), EntryKind::OtherFile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryKindOf(c.entry), c.kind) << std::wstring(c.entry.displayName());
}

// \d with the parent entry, two directories and five files (rows 0 to 7).
DirectoryModel sampleDirectory()
{
    // With a path that is not the root, the parent entry takes row 0 and each listed entry moves
    // down by one: a.txt, third in the listing, is row 3.
    DirectoryModel model;
    model.currentPath = L"\\d";
    model.applyListing({dir(L"sub1"), dir(L"sub2"), file(L"a.txt", 1536), file(L"b.txt"), file(L"c"),
                        file(L"d.doc", 100), file(L"e.doc", 3ULL << 30)});
    return model;
}

TEST(StatusLine, CountsAndTotalsOfTheSelection)
{
    DirectoryModel model = sampleDirectory();
    const struct {
        std::vector<int> rows;
        const wchar_t* text;
    } cases[] = {
        {{}, L"Dirs:2 Files:5 Selected:0"},
        {{0}, L"Dirs:2 Files:5 Selected:0"},
        {{3}, L"Dirs:2 Files:5 Selected:1/1.5K"},
        {{4, 5}, L"Dirs:2 Files:5 Selected:2"},
        {{0, 3}, L"Dirs:2 Files:5 Selected:1/1.5K"},
        {{1, 3}, L"Dirs:2 Files:5 Selected:?"},
        {{3, 6}, L"Dirs:2 Files:5 Selected:2/1.6K"},
        {{7}, L"Dirs:2 Files:5 Selected:1/3G"},  // beyond 32 bits
        {{3, 99}, L"Dirs:2 Files:5 Selected:1/1.5K"},  // a row the model does not have
    };
    for (const auto& c : cases)
        EXPECT_EQ(statusLineText(model, c.rows), c.text) << c.rows.size();

    // A sized directory counts with its total; the root has no parent entry.
    model.entryAt(1)->size = 2048;
    EXPECT_EQ(statusLineText(model, {1, 3}), L"Dirs:2 Files:5 Selected:2/3.5K");
    DirectoryModel root;
    root.applyListing({dir(L"Windows"), file(L"boot.ini")});
    EXPECT_EQ(statusLineText(root, {0}), L"Dirs:1 Files:1 Selected:?");

    // Files shown as ".." count as files, below the root and at it.
    DirectoryModel dotted;
    dotted.currentPath = L"\\d";
    dotted.applyListing({file(L"...txt", 3), file(L"...", 1536)});
    // Rows: .., ... (1536 bytes), ...txt (3 bytes)
    EXPECT_EQ(statusLineText(dotted, {1}), L"Dirs:0 Files:2 Selected:1/1.5K");
    EXPECT_EQ(statusLineText(dotted, {0, 2}), L"Dirs:0 Files:2 Selected:1/3B");
    DirectoryModel dottedRoot;
    dottedRoot.applyListing({file(L"...txt", 3)});
    EXPECT_EQ(statusLineText(dottedRoot, {0}), L"Dirs:0 Files:1 Selected:1/3B");
}

// A row's new number is its old one less the count of removed rows before it, and a removed row
// drops out. With 2 and 6 removed, 5 becomes 4 and 9 becomes 7.
TEST(RowRenumbering, SurvivorsMoveUpByTheRemovedRowsBeforeThem)
{
    using Rows = std::vector<int>;
    const struct {
        Rows rows;
        Rows removed;
        Rows survivors;
    } cases[] = {
        {{2, 5, 6}, {}, {2, 5, 6}},
        {{2, 5, 6}, {2, 5, 6}, {}},
        {{2, 5, 6}, {2}, {4, 5}},
        {{0, 2, 5, 6, 9}, {2, 6}, {0, 4, 7}},
        {{1, 3}, {0, 2}, {0, 1}},  // removed rows that were not among them
        {{}, {1}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(survivingRows(c.rows, c.removed), c.survivors);
}

} // namespace
