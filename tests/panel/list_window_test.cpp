// The list window through its real windows: rows, icons, status line, caption,
// column widths, column sort, selection restore, walking and the Up/Down wrap.
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include "panel/shell_icons.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::PanelTest;
using panel_test::Rows;

int columnWidth(int column)
{
    return static_cast<int>(SendMessageW(PanelTest::list(), LVM_GETCOLUMNWIDTH, column, 0));
}

// Taps a column header as the user does: the header tells the list view,
// which tells the container.
void tapHeader(int column)
{
    HWND header = reinterpret_cast<HWND>(SendMessageW(PanelTest::list(), LVM_GETHEADER, 0, 0));
    RECT bounds = {};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&bounds));
    harness::focusWindow(PanelTest::list());
    harness::tapAt(header, POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
}

class ListWindowTest : public PanelTest {
protected:
    // \dir: the parent entry, two subdirectories and five files.
    void makeSampleDir()
    {
        makeDir(L"\\dir");
        makeDir(L"\\dir\\sub1");
        makeDir(L"\\dir\\Sub2");
        makeFile(L"\\dir\\a.txt", std::string(1536, 'a'));
        makeFile(L"\\dir\\b.TXT");
        makeFile(L"\\dir\\c");
        makeFile(L"\\dir\\d.doc", std::string(100, 'd'));
        makeFile(L"\\dir\\e.doc", std::string(10000, 'e'));
        storeText(settings::kPath, L"\\dir");
    }
};

TEST_F(ListWindowTest, ListsRowsWithTextsStatusAndCaption)
{
    makeSampleDir();
    setAttributes(L"\\dir\\c", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    start();
    EXPECT_EQ(rows(), (Rows{L"..|", L"sub1|", L"Sub2|", L"a|txt", L"b|txt", L"c|", L"d|doc", L"e|doc"}));
    EXPECT_EQ(cell(0, 2), L"DIR");
    EXPECT_EQ(cell(1, 2), L"DIR");
    EXPECT_EQ(cell(3, 2), L"1.5K");
    EXPECT_EQ(cell(4, 2), L"0B");
    EXPECT_EQ(cell(7, 2), L"9.77K");
    EXPECT_EQ(cell(5, 4), L"rh");
    EXPECT_EQ(cell(3, 4), L"--");
    EXPECT_EQ(cell(3, 3).size(), 8u);  // dd.mm.yy
    EXPECT_EQ(cell(0, 3), L"");

    // The parent entry is selected in a fresh directory.
    EXPECT_EQ(selected(), (std::vector<int>{0}));
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:0");
    EXPECT_EQ(caption(), L"Pomli: dir");

    tap(3);
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:1/1.5K");
    EXPECT_EQ(storedText(settings::kSelectedFileName), L"a");
    selectRows({4, 5});  // two empty files
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:2");
    selectRows({0, 3});  // the parent entry counts nothing
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:1/1.5K");
    selectRows({1, 3});  // a directory whose total is not known
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:?");

    // With no selection mark the line keeps its text.
    SendMessageW(list(), LVM_SETSELECTIONMARK, 0, -1);
    appState.fileList->selectionChanged();
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:?");
    EXPECT_EQ(appState.fileList->contents().selectedName, L"");
}

// The model follows the list view's selection mark whatever changed it: a tap
// on one row of a multiple selection, keys with and without Shift, and code.
TEST_F(ListWindowTest, ModelFollowsEveryChangeOfTheSelection)
{
    makeSampleDir();
    start();
    const FileListWindow& panel = *appState.fileList;
    tap(3);                      // a.txt
    tapWith(VK_CONTROL, 1);      // and sub1, which becomes the mark
    ASSERT_EQ(selected(), (std::vector<int>{1, 3}));
    EXPECT_EQ(panel.contents().selectedName, L"sub1");
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:?");

    // A tap on a.txt leaves it alone selected: the model must name it too.
    tap(3);
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    EXPECT_EQ(panel.contents().selection, 3);
    EXPECT_EQ(panel.contents().selectedName, L"a");
    EXPECT_EQ(storedText(settings::kSelectedFileName), L"a");
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:1/1.5K");
    // ... so a double tap on it views it and does not walk into sub1.
    std::wstring viewed;
    ui.onDialog([&](HWND viewer) {
        viewed = harness::windowText(appState.frameWindow);
        PostMessageW(viewer, WM_CLOSE, 0, 0);
    });
    doubleTap(3);
    EXPECT_EQ(viewed, L"Pomli: a.txt");
    EXPECT_EQ(panel.contents().currentPath, L"\\dir");
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    EXPECT_EQ(panel.contents().selectedName, L"a");

    key(VK_DOWN, false, true);   // Shift+Down: b.TXT joins
    EXPECT_EQ(selected(), (std::vector<int>{3, 4}));
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:2/1.5K");
    key(VK_END);
    EXPECT_EQ(selected(), (std::vector<int>{7}));
    EXPECT_EQ(panel.contents().selectedName, L"e");
    key(VK_HOME);
    EXPECT_EQ(panel.contents().selectedName, L"..");
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:0");
    // Keys that cannot move keep the selection where it is.
    key(VK_HOME);
    key(VK_PRIOR);
    EXPECT_EQ(selected(), (std::vector<int>{0}));
    EXPECT_EQ(selectionMark(), 0);


    // A change made by code, without a call to selectionChanged.
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list(), LVM_SETSELECTIONMARK, 0, 6);
    SendMessageW(list(), LVM_SETITEMSTATE, 6, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(panel.contents().selectedName, L"d");
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:1/100B");

    // Shift and a tap select a range of rows at once.
    tap(2);
    tapWith(VK_SHIFT, 5);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:?");
    tap(4);
    tapWith(VK_SHIFT, 6);
    EXPECT_EQ(selected(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(status(), L"Dirs:2 Files:5 Selected:3/100B");
    // Below the last row, a tap with Shift or Ctrl held picks nothing and
    // keeps what was selected; a plain tap there clears it.
    POINT belowRows = rowPoint(7);
    belowRows.y += 3 * (rowPoint(7).y - rowPoint(6).y);
    for (WORD heldKey : {WORD(VK_SHIFT), WORD(VK_CONTROL)}) {
        harness::tapWithKeyAt(list(), belowRows, heldKey);
        EXPECT_EQ(selected(), (std::vector<int>{4, 5, 6})) << heldKey;
    }
    harness::tapAt(list(), belowRows);
    EXPECT_EQ(selected(), (std::vector<int>{})) << "a plain tap off the rows";
}

TEST_F(ListWindowTest, RootHasNoParentEntryAndABareCaption)
{
    makeDir(L"\\Windows");
    makeFile(L"\\boot.ini");
    start();
    EXPECT_EQ(rows(), (Rows{L"Windows|", L"boot|ini"}));
    EXPECT_EQ(caption(), L"Pomli");
    // Row 0 is a directory whose total is not known.
    EXPECT_EQ(status(), L"Dirs:1 Files:1 Selected:?");
}

TEST_F(ListWindowTest, WalksInAndOutAndRemembersAcrossRuns)
{
    makeDir(L"\\Apps");
    makeDir(L"\\Windows");
    makeDir(L"\\Windows\\Fonts");
    makeFile(L"\\Windows\\Fonts\\tahoma.ttf");
    start();
    tap(1);
    doubleTap(1);
    EXPECT_EQ(appState.fileList->contents().currentPath, L"\\Windows");
    EXPECT_EQ(rows(), (Rows{L"..|", L"Fonts|"}));
    EXPECT_EQ(selected(), (std::vector<int>{0}));
    EXPECT_EQ(caption(), L"Pomli: Windows");
    EXPECT_EQ(storedText(settings::kPath), L"\\Windows");

    doubleTap(1);
    EXPECT_EQ(caption(), L"Pomli: Fonts");
    tap(1);
    EXPECT_EQ(storedText(settings::kSelectedFileName), L"tahoma");

    // A restart reopens the directory with the entry selected.
    restart();
    EXPECT_EQ(appState.fileList->contents().currentPath, L"\\Windows\\Fonts");
    EXPECT_EQ(selected(), (std::vector<int>{1}));

    // Up twice: each time the directory just left is selected.
    doubleTap(0);
    EXPECT_EQ(rows(), (Rows{L"..|", L"Fonts|"}));
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    doubleTap(0);
    EXPECT_EQ(rows(), (Rows{L"Apps|", L"Windows|"}));
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    EXPECT_EQ(caption(), L"Pomli");
}

TEST_F(ListWindowTest, SelectionRestoredByDisplayNameAtStart)
{
    makeDir(L"\\d");
    makeDir(L"\\d\\notes");
    makeFile(L"\\d\\notes.txt");
    makeFile(L"\\d\\readme.doc");
    makeFile(L"\\d\\readme.txt");
    storeText(settings::kPath, L"\\d");
    const struct {
        const wchar_t* stored;
        int row;
    } cases[] = {{L"notes", 1}, {L"readme", 4}, {L"vanished", 0}};
    for (const auto& c : cases) {
        storeText(settings::kSelectedFileName, c.stored);
        if (appState.fileList)
            restart();
        else
            start();
        EXPECT_EQ(selected(), (std::vector<int>{c.row})) << c.stored;
        EXPECT_EQ(selectionMark(), c.row) << c.stored;
    }
}

TEST_F(ListWindowTest, UnlistablePathShowsOnlyTheParentEntry)
{
    storeText(settings::kPath, L"\\Storage Card\\gone");
    start();
    EXPECT_EQ(rows(), (Rows{L"..|"}));
    EXPECT_EQ(status(), L"Dirs:0 Files:0 Selected:0");
    EXPECT_EQ(storedText(settings::kPath), L"\\Storage Card\\gone");
    doubleTap(0);
    EXPECT_EQ(appState.fileList->contents().currentPath, L"\\Storage Card");
}

TEST_F(ListWindowTest, DirectoryRemovedWhileListed)
{
    makeDir(L"\\d");
    makeDir(L"\\d\\inner");
    makeFile(L"\\d\\inner\\f.txt");
    storeText(settings::kPath, L"\\d\\inner");
    start();
    EXPECT_EQ(rowCount(), 2);
    ASSERT_TRUE(DeleteFileW(L"\\d\\inner\\f.txt"));
    ASSERT_TRUE(RemoveDirectoryW(L"\\d\\inner"));
    tap(1);
    command(kCommandRefresh);
    EXPECT_EQ(rows(), (Rows{L"..|"}));
    doubleTap(0);
    EXPECT_EQ(rows(), (Rows{L"..|"}));
    EXPECT_EQ(selected(), (std::vector<int>{0}));  // inner is gone: row 0
}

// A refresh that finds as many entries as before still draws every row anew.
TEST_F(ListWindowTest, RefreshAtTheSameCountRedrawsTheRows)
{
    makeDir(L"\\r");
    makeFile(L"\\r\\a.txt");
    makeFile(L"\\r\\b.txt");
    storeText(settings::kPath, L"\\r");
    storeText(settings::kSelectedFileName, L"b");
    start();
    harness::pumpInput();
    ASSERT_TRUE(MoveFileW(L"\\r\\a.txt", L"\\r\\c.txt"));
    appState.fileList->refresh();
    RECT dirty = {};
    RECT client = {};
    ASSERT_TRUE(GetUpdateRect(list(), &dirty, FALSE));
    GetClientRect(list(), &client);
    RECT header = {};
    GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list(), LVM_GETHEADER, 0, 0)), &header);
    EXPECT_LE(dirty.top, header.bottom - header.top);  // from the first row
    EXPECT_EQ(dirty.bottom, client.bottom);            // to the end of the list
    EXPECT_EQ(rows(), (Rows{L"..|", L"b|txt", L"c|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    EXPECT_EQ(selectionMark(), 1);
}

TEST_F(ListWindowTest, ColumnWidthsDefaultStoredAndRestored)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 240) << "the tests run on the 240 x 320 screen";
    start();
    EXPECT_EQ((std::vector<int>{columnWidth(0), columnWidth(1), columnWidth(2), columnWidth(3), columnWidth(4)}),
              (std::vector<int>{153, 34, 51, 68, 34}));
    SendMessageW(list(), LVM_SETCOLUMNWIDTH, 0, 90);
    tapHeader(2);
    EXPECT_EQ(SettingsStore::readDword(L"Column_Width0"), 90);
    EXPECT_EQ(SettingsStore::readDword(L"Column_Width2"), 51);
    SendMessageW(list(), LVM_SETCOLUMNWIDTH, 4, 20);
    restart();  // Exit stores the widths
    EXPECT_EQ(columnWidth(0), 90);
    EXPECT_EQ(columnWidth(4), 20);
    EXPECT_EQ(columnWidth(1), 34);
}

TEST_F(ListWindowTest, HeaderTapsSortWithTheParentFirstAndKeepTheStatus)
{
    makeDir(L"\\s");
    makeDir(L"\\s\\beta");
    makeDir(L"\\s\\Alpha");
    makeFile(L"\\s\\small.txt", "1");
    makeFile(L"\\s\\big.doc", std::string(5000, 'b'));
    makeFile(L"\\s\\mid", std::string(300, 'm'));
    storeText(settings::kPath, L"\\s");
    start();
    EXPECT_EQ(rows(), (Rows{L"..|", L"Alpha|", L"beta|", L"big|doc", L"mid|", L"small|txt"}));
    tap(3);
    const std::wstring before = status();

    tapHeader(2);  // Size: smallest first, directories by name descending
    EXPECT_EQ(rows(), (Rows{L"..|", L"beta|", L"Alpha|", L"small|txt", L"mid|", L"big|doc"}));
    EXPECT_EQ(status(), before);
    EXPECT_EQ(selected(), (std::vector<int>{5}));  // big.doc, where the sort put it
    EXPECT_EQ(appState.fileList->contents().selectedName, L"big");
    tapHeader(2);
    EXPECT_EQ(rows(), (Rows{L"..|", L"Alpha|", L"beta|", L"big|doc", L"mid|", L"small|txt"}));
    tapHeader(0);  // Name starts at 1: the first tap gives the listing's order
    EXPECT_EQ(rows(), (Rows{L"..|", L"Alpha|", L"beta|", L"big|doc", L"mid|", L"small|txt"}));
    tapHeader(0);
    EXPECT_EQ(rows(), (Rows{L"..|", L"beta|", L"Alpha|", L"small|txt", L"mid|", L"big|doc"}));
    tapHeader(1);  // Ext descending
    EXPECT_EQ(rows(), (Rows{L"..|", L"beta|", L"Alpha|", L"small|txt", L"big|doc", L"mid|"}));

    // A listing shows name ascending again; Size goes on with largest first.
    command(kCommandRefresh);
    EXPECT_EQ(rows(), (Rows{L"..|", L"Alpha|", L"beta|", L"big|doc", L"mid|", L"small|txt"}));
    tapHeader(2);
    EXPECT_EQ(rows(), (Rows{L"..|", L"beta|", L"Alpha|", L"small|txt", L"mid|", L"big|doc"}));
}

TEST_F(ListWindowTest, UpAndDownWrapAround)
{
    makeDir(L"\\w");
    for (int i = 0; i < 40; ++i)
        makeFile(L"\\w\\f" + std::to_wstring(100 + i));
    storeText(settings::kPath, L"\\w");
    start();
    const int last = rowCount() - 1;
    ASSERT_EQ(last, 40);
    key(VK_UP);
    EXPECT_EQ(selected(), (std::vector<int>{last}));
    EXPECT_EQ(selectionMark(), last);
    EXPECT_EQ(appState.fileList->contents().selectedName, L"f139");
    const int top = static_cast<int>(SendMessageW(list(), LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(SendMessageW(list(), LVM_GETCOUNTPERPAGE, 0, 0));
    EXPECT_GE(last, top);
    EXPECT_LE(last, top + page);  // scrolled into view
    key(VK_DOWN);
    EXPECT_EQ(selected(), (std::vector<int>{0}));
    EXPECT_EQ(appState.fileList->contents().selectedName, L"..");
    key(VK_DOWN);
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    EXPECT_EQ(storedText(settings::kSelectedFileName), L"f100");
}

TEST_F(ListWindowTest, RelayoutFollowsTheFrame)
{
    start();
    RECT client = {0, 0, 320, 200};
    appState.fileList->relayout(client);
    RECT listRect = {};
    RECT statusRect = {};
    GetWindowRect(list(), &listRect);
    GetWindowRect(appState.fileList->statusWindow(), &statusRect);
    EXPECT_EQ(listRect.right - listRect.left, 320);
    EXPECT_EQ(statusRect.right - statusRect.left, 320);
    EXPECT_EQ(listRect.bottom, statusRect.top);
    EXPECT_EQ(statusRect.bottom - listRect.top, 200);
}

TEST_F(ListWindowTest, OddNamesListAndSelect)
{
    makeDir(L"\\o");
    const std::wstring longName = std::wstring(250, L'x') + L".long";  // 255 units
    const std::wstring names[] = {
        longName, L" lead and trail .txt", L".hidden", L"ends with dot.", L"\x0416\x0443\x0440\x043D\x0430\x043B.TXT",
        L"100%d.txt",
    };
    for (const std::wstring& name : names)
        makeFile(L"\\o\\" + name);
    storeText(settings::kPath, L"\\o");
    storeText(settings::kSelectedFileName, L"100%d");
    start();
    EXPECT_EQ(rows(), (Rows{L"..|", L" lead and trail |txt", L".hidden|", L"100%d|txt", L"ends with dot|",
                            std::wstring(250, L'x') + L"|long", L"\x0416\x0443\x0440\x043D\x0430\x043B|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    EXPECT_EQ(cell(2, 4), L"-h");  // dot files read as hidden
}

TEST_F(ListWindowTest, IconsMatchTheShellsAnswerForEachObject)
{
    makeDir(L"\\i");
    makeDir(L"\\i\\folder");
    const wchar_t* names[] = {L"doc.txt", L"LETTER.DOC", L"noext", L"pic.bmp", L"page.html", L"odd.zzqq"};
    for (const wchar_t* name : names)
        makeFile(std::wstring(L"\\i\\") + name, "x");
    // A program with an icon of its own: this test program itself.
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    ASSERT_TRUE(CopyFileW(self, (harness::deviceDrive() + L"\\i\\tool.exe").c_str(), FALSE));
    storeText(settings::kPath, L"\\i");
    ShellIcons& icons = ShellIcons::instance();
    const long pathCallsBefore = icons.pathCalls;
    // The list taken on a thread of its own while the windows are made, as
    // the program starts: the system's list, the same one a direct call gets.
    ShellIcons::startTakingImageList();
    start();
    SHFILEINFOW listInfo = {};
    const auto systemList = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"x", FILE_ATTRIBUTE_DIRECTORY, &listInfo, sizeof(listInfo),
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    ASSERT_NE(systemList, nullptr);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(list(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)), systemList);
    for (int row = 1; row < rowCount(); ++row) {
        LVITEMW item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ASSERT_TRUE(SendMessageW(list(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        const FileEntry* entry = appState.fileList->contents().entryAt(row);
        wchar_t full[MAX_PATH] = L"";
        GetFullPathNameW(appState.fileList->fullPathOf(*entry).c_str(), MAX_PATH, full, nullptr);
        SHFILEINFOW info = {};
        ASSERT_TRUE(SHGetFileInfoW(full, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) << full;
        EXPECT_EQ(item.iImage, info.iIcon) << cell(row, 0) << "." << cell(row, 1);
    }
    // Only the program was asked for by its path, once, and it is kept.
    EXPECT_EQ(icons.pathCalls - pathCallsBefore, 1);
    EXPECT_NE(appState.fileList->contents().files.back().iconIndex, kIconNotResolved);
}

} // namespace
