// The popup menus: which menu opens for which selection and request, and what
// their commands do.
#include <gtest/gtest.h>

#include <map>

#include "fileops/file_name_dialog.h"
#include "resources/resource_ids.h"
#include "tests/panel/panel_fixture.h"
#include "viewer/view_file_dialog.h"

namespace {

using harness::Seen;
using panel_test::PanelTest;
using panel_test::Rows;
using Texts = std::vector<std::wstring>;

// Every file is offered View; a text file differs only by its double tap.
const Texts kFile = {L"View", L"Open", L"Properties", L"-", L"Rename", L"Copy", L"Move", L"-", L"Delete"};
const Texts kTextFile = kFile;
const Texts kDir = {L"Open", L"Size", L"Properties", L"-", L"Rename", L"Copy", L"Move", L"-", L"Delete"};
const Texts kMulti = {L"Copy", L"Move", L"-", L"Delete"};
const Texts kTail = {L"-", L"Select...", L"Exit", L"Refresh", L"Go to Dir", L"Close Menu"};

Texts full(Texts items)
{
    items.insert(items.end(), kTail.begin(), kTail.end());
    return items;
}

class ListMenusTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        makeDir(L"\\p");
        makeDir(L"\\p\\sub");
        makeFile(L"\\p\\Notes.TXT");
        makeFile(L"\\p\\picture.bmp");
        storeText(settings::kPath, L"\\p");
        start();
        ASSERT_EQ(rows(), (Rows{L"..|", L"sub|", L"Notes|txt", L"picture|bmp"}));
    }
};

TEST_F(ListMenusTest, EachSelectionGetsItsMenu)
{
    const struct {
        std::vector<int> selection;
        Texts hold;   // tap-and-hold
        Texts enter;  // the Enter key
    } cases[] = {
        {{3}, kFile, full(kFile)},
        {{2}, kTextFile, full(kTextFile)},
        {{1}, kDir, full(kDir)},
        {{0}, full({L"Up"}), full({L"Up"})},
        {{0, 1, 3}, kMulti, full(kMulti)},
    };
    for (const auto& c : cases) {
        selectRows(c.selection);
        ui.dismissMenu().dismissMenu();
        holdOn(c.selection.front());
        key(VK_RETURN);
        ASSERT_EQ(ui.seen().size() % 2, 0u);
        const size_t at = ui.seen().size() - 2;
        EXPECT_EQ(menuTexts(ui.seen()[at]), c.hold) << c.selection.front();
        EXPECT_EQ(menuTexts(ui.seen()[at + 1]), c.enter) << c.selection.front();
    }
    EXPECT_EQ(ui.seen().size(), 10u);

    // The command behind every text of every menu, and no command greyed or checked.
    const std::map<std::wstring, UINT> commandOf = {
        {L"-", 0},
        {L"Open", kCommandOpen},
        {L"View", kCommandView},
        {L"Size", kCommandSize},
        {L"Properties", kCommandProperties},
        {L"Rename", kCommandRename},
        {L"Copy", kCommandCopy},
        {L"Move", kCommandMove},
        {L"Delete", kCommandDelete},
        {L"Up", kCommandUp},
        {L"Select...", kCommandSelectByMask},
        {L"Exit", kCommandExit},
        {L"Refresh", kCommandRefresh},
        {L"Go to Dir", kCommandGoToDir},
        {L"Close Menu", kCommandCloseMenu},
    };
    for (const Seen& menu : ui.seen()) {
        for (const harness::MenuItemSeen& item : menu.items) {
            const std::wstring text = item.separator ? L"-" : item.text;
            ASSERT_EQ(commandOf.count(text), 1u) << text;
            EXPECT_EQ(item.command, commandOf.at(text)) << text;
            EXPECT_FALSE(item.checked) << text;
            if (!item.separator)  // the menus mark separators disabled themselves
                EXPECT_FALSE(item.grayed) << text;
        }
    }
}

// View from the hold menu and from the Enter menu reaches the viewer for a
// log and for a file without an extension.
TEST_F(ListMenusTest, ViewFromEitherMenuShowsAnyFile)
{
    makeFile(L"\\p\\README", "read me");
    makeFile(L"\\p\\system.log", "log line");
    appState.fileList->refresh();
    ASSERT_EQ(rows(), (Rows{L"..|", L"sub|", L"Notes|txt", L"picture|bmp", L"README|", L"system|log"}));
    std::vector<std::wstring> viewed;
    for (int row : {4, 5}) {
        for (bool enter : {false, true}) {
            selectRows({row});
            ui.pickMenuItem(kCommandView);
            ui.onDialog([&](HWND viewer) {
                if (const ViewFileDialog* shown = ViewFileDialog::shown())
                    viewed.push_back(shown->filePath);
                PostMessageW(viewer, WM_CLOSE, 0, 0);
            });
            if (enter)
                key(VK_RETURN);
            else
                holdOn(row);
            harness::pumpMessages(20);
        }
    }
    EXPECT_EQ(viewed, (std::vector<std::wstring>{L"\\p\\README", L"\\p\\README", L"\\p\\system.log",
                                                 L"\\p\\system.log"}));
    const std::wstring problems = ui.problems();
    EXPECT_TRUE(ui.finished()) << std::string(problems.begin(), problems.end());
}

TEST_F(ListMenusTest, HoldSelectsItsRowFirstAndOpensNothingBelowTheRows)
{
    // Below the last row the press selects nothing, so no row is under it.
    selectRows({2});
    POINT below = rowPoint(3);
    below.y += 40;
    harness::focusWindow(list());
    harness::holdAt(list(), below);
    EXPECT_TRUE(ui.seen().empty());
    EXPECT_TRUE(selected().empty());

    // On a row that is not selected the press selects it, then its menu opens.
    ui.dismissMenu();
    holdOn(3);
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_EQ(menuTexts(ui.seen()[0]), kFile);
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    EXPECT_EQ(appState.fileList->contents().selectedName, L"picture");
}

TEST_F(ListMenusTest, NoSecondMenuWhileOneIsOpen)
{
    selectRows({3});
    ui.dismissMenu();
    // The posted request is delivered inside the first menu's loop.
    POINT point = rowPoint(3);
    ClientToScreen(list(), &point);
    PostMessageW(list(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list()), MAKELPARAM(point.x, point.y));
    SendMessageW(list(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list()), MAKELPARAM(point.x, point.y));
    harness::pumpInput();
    EXPECT_EQ(ui.seen().size(), 1u);
    EXPECT_FALSE(appState.menuLoopActive);
}

TEST_F(ListMenusTest, UpFromTheParentMenuSelectsTheDirectoryLeft)
{
    selectRows({0});
    ui.pickMenuItem(kCommandUp);
    key(VK_RETURN);
    harness::pumpMessages(50);
    EXPECT_EQ(appState.fileList->contents().currentPath, L"");
    EXPECT_EQ(rows(), (Rows{L"p|"}));
    EXPECT_EQ(selected(), (std::vector<int>{0}));
    EXPECT_EQ(appState.fileList->contents().selectedName, L"p");
}

TEST_F(ListMenusTest, MenuCommandsReachTheirActions)
{
    // Close Menu changes nothing.
    selectRows({3});
    const std::wstring before = status();
    ui.pickMenuItem(kCommandCloseMenu);
    key(VK_RETURN);
    harness::pumpMessages(20);
    // Rename opens the name dialog on the selected entry; closed, it changes nothing.
    std::wstring renaming;
    ui.pickMenuItem(kCommandRename);
    ui.onDialog([&](HWND dialog) {
        renaming = harness::windowText(FileNameDialog::shown()->edit);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    key(VK_RETURN);
    harness::pumpMessages(20);
    EXPECT_EQ(renaming, L"picture.bmp");
    EXPECT_EQ(rows(), (Rows{L"..|", L"sub|", L"Notes|txt", L"picture|bmp"}));
    EXPECT_EQ(status(), before);

    // Go to Dir opens the tree, owned by the frame; its Cancel changes nothing.
    HWND treeOwner = nullptr;
    ui.pickMenuItem(kCommandGoToDir);
    ui.onDialog([&](HWND dialog) {
        treeOwner = GetWindow(dialog, GW_OWNER);
        PostMessageW(dialog, WM_COMMAND, kCommandCancel, 0);
    });
    key(VK_RETURN);
    harness::pumpMessages(50);
    EXPECT_EQ(treeOwner, appState.frameWindow);
    EXPECT_EQ(rows(), (Rows{L"..|", L"sub|", L"Notes|txt", L"picture|bmp"}));

    // Open from the hold menu of a directory, Refresh from the Enter menu.
    selectRows({1});
    ui.pickMenuItem(kCommandOpen);
    holdOn(1);
    harness::pumpMessages(20);
    EXPECT_EQ(appState.fileList->contents().currentPath, L"\\p\\sub");
    makeFile(L"\\p\\sub\\new.txt");
    ui.pickMenuItem(kCommandRefresh);
    key(VK_RETURN);
    harness::pumpMessages(20);
    EXPECT_EQ(rows(), (Rows{L"..|", L"new|txt"}));

    // Exit closes the frame.
    ui.pickMenuItem(kCommandExit);
    key(VK_RETURN);
    harness::pumpMessages(50);
    EXPECT_FALSE(IsWindow(appState.frameWindow));
    EXPECT_EQ(appState.fileList, nullptr);
}

} // namespace
