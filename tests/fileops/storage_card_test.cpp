// A storage card under the real list: Move, Rename and Delete refuse the card
// itself with a message and leave it and what it holds as they were; Copy of
// the card and every command on its contents work as on any directory.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "fileops/dir_tree_dialog.h"
#include "fileops/file_name_dialog.h"
#include "fileops/storage_cards.h"
#include "tests/fileops/host_links.h"
#include "tests/fileops/tree_items.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::Rows;

// The panel on a device whose root holds a storage card: "\Storage Card" is
// a link to the folder \card, as the desktop shows a card.
class StorageCardTest : public panel_test::PanelTest {
protected:
    void SetUp() override
    {
        panel_test::PanelTest::SetUp();
        makeDir(L"\\card");
        makeDir(L"\\card\\Photos");
        makeFile(L"\\card\\f.txt", "card file");
        makeFile(L"\\card\\Photos\\p.bmp", "photo");
        makeDir(L"\\dst");
        makeFile(L"\\note.txt", "note");
        const std::wstring drive = harness::deviceDrive();
        ASSERT_TRUE(links.make(drive + L"\\Storage Card", drive + L"\\card")) << "the host made no link";
        start();
        ASSERT_EQ(rows(), (Rows{L"card|", L"dst|", L"Storage Card|", L"note|txt"}));
    }
    void TearDown() override
    {
        links.removeAll();
        panel_test::PanelTest::TearDown();
    }

    // The card is where it was, a link still, with all it held.
    void expectCardAsItWas()
    {
        const DWORD attributes = GetFileAttributesW((harness::deviceDrive() + L"\\Storage Card").c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << "the card is gone";
        EXPECT_NE(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
        EXPECT_EQ(readFile(L"\\Storage Card\\f.txt"), "card file");
        EXPECT_EQ(readFile(L"\\Storage Card\\Photos\\p.bmp"), "photo");
    }

    // Copy or Move from the held row's menu into the directory \dst.
    void transferToDst(UINT item, int heldRow)
    {
        ui.pickMenuItem(item);
        tree_test::answerWithTopLevel(ui, L"dst");
        holdOn(heldRow);
        harness::pumpMessages(20);
    }

    host::Links links;
};

TEST_F(StorageCardTest, TheCardIsKnownByTheShellsEnumerationAlone)
{
    makeDir(L"\\dst\\Storage Card");
    const struct {
        const wchar_t* path;
        bool card;
    } cases[] = {
        {L"\\Storage Card", true},
        {L"\\Storage Card\\Photos", false},
        {L"\\card", false},           // the folder behind it is a plain directory
        {L"\\dst\\Storage Card", false},
        {L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isStorageCard(c.path), c.card) << std::string(c.path, c.path + wcslen(c.path));
}

// Each of the three through the pen's menu on the card's row, alone or in
// a selection with a file: one error box naming the card, no question, no
// dialog, and nothing moved, renamed or deleted.
TEST_F(StorageCardTest, MoveRenameAndDeleteRefuseTheCardItself)
{
    const struct {
        const char* name;
        UINT item;
        std::vector<int> selection;
        const wchar_t* text;
    } cases[] = {
        {"move", kCommandMove, {2}, L"\\Storage Card is a storage card and cannot be moved."},
        {"move with a file", kCommandMove, {2, 3}, L"\\Storage Card is a storage card and cannot be moved."},
        {"rename", kCommandRename, {2}, L"\\Storage Card is a storage card and cannot be renamed."},
        {"delete", kCommandDelete, {2}, L"\\Storage Card is a storage card and cannot be deleted."},
        {"delete with a file", kCommandDelete, {2, 3}, L"\\Storage Card is a storage card and cannot be deleted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = ui.seen().size();
        selectRows(c.selection);
        ui.pickMenuItem(c.item).answerMessageBox(IDOK);
        holdOn(2);
        harness::pumpMessages(20);
        ASSERT_EQ(ui.seen().size(), before + 2) << "the menu and one box";
        const harness::Seen& box = ui.seen().back();
        EXPECT_EQ(box.kind, harness::Seen::Kind::MessageBox);
        EXPECT_EQ(box.caption + L"|" + box.text, std::wstring(L"Error|") + c.text);
        EXPECT_EQ(box.style, static_cast<UINT>(MB_ICONERROR));
        expectCardAsItWas();
        EXPECT_EQ(readFile(L"\\note.txt"), "note");
        EXPECT_FALSE(exists(L"\\dst\\Storage Card"));
        EXPECT_FALSE(exists(L"\\dst\\note.txt"));
        EXPECT_EQ(rows(), (Rows{L"card|", L"dst|", L"Storage Card|", L"note|txt"}));
    }
}

TEST_F(StorageCardTest, TheCardIsCopiedAndWhatItHoldsIsMovedRenamedAndDeleted)
{
    tap(2);
    transferToDst(kCommandCopy, 2);
    EXPECT_EQ(readFile(L"\\dst\\Storage Card\\f.txt"), "card file");
    EXPECT_EQ(readFile(L"\\dst\\Storage Card\\Photos\\p.bmp"), "photo");
    expectCardAsItWas();

    // On the card: rows .., Photos, f.txt.
    doubleTap(2);
    ASSERT_EQ(appState.fileList->contents().currentPath, L"\\Storage Card");
    ASSERT_EQ(rows(), (Rows{L"..|", L"Photos|", L"f|txt"}));
    tap(1);
    transferToDst(kCommandMove, 1);
    EXPECT_EQ(readFile(L"\\dst\\Photos\\p.bmp"), "photo");
    EXPECT_FALSE(exists(L"\\card\\Photos"));

    tap(1);
    ui.pickMenuItem(kCommandRename);
    ui.onDialog([](HWND dialog) {
        SetWindowTextW(FileNameDialog::shown()->edit, L"g.txt");
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
    });
    holdOn(1);
    harness::pumpMessages(20);
    EXPECT_EQ(readFile(L"\\card\\g.txt"), "card file");

    tap(1);
    ui.pickMenuItem(kCommandDelete).answerMessageBox(IDOK);
    holdOn(1);
    harness::pumpMessages(20);
    EXPECT_EQ(ui.seen().back().text, L"Delete g.txt?");
    EXPECT_FALSE(exists(L"\\card\\g.txt"));
    EXPECT_EQ(rows(), (Rows{L"..|"}));
}

} // namespace
