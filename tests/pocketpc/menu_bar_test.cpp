// Menu bars: buttons reach their owner as commands, disabled buttons send
// nothing, the drop-down opens its submenu.
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "tests/harness/device_test.h"
#include "tests/pocketpc/shell_test_window.h"
#include "tests/harness/user_input.h"

#include <commctrl.h>

namespace {

class MenuBarTest : public harness::DeviceTest {
protected:
    void SetUp() override
    {
        // The base class prepares first. If the ASSERT then fails, the test body does not run, so
        // tests can rely on an owner that exists.
        harness::DeviceTest::SetUp();
        owner = shelltest::createRecorder(&log);
        ASSERT_NE(owner, nullptr);
    }

    // Uses EXPECT because ASSERT returns without a value and cannot be used in a function that
    // returns a handle. Callers see a failed creation as whatever hwndMB then holds.
    HWND createBar(UINT description, int bitmap, int images)
    {
        SHMENUBARINFO info = {};
        info.cbSize = sizeof(info);
        info.hwndParent = owner;
        info.nToolBarId = description;
        info.hInstRes = GetModuleHandleW(nullptr);
        info.nBmpId = bitmap;
        info.cBmpImages = images;
        EXPECT_TRUE(SHCreateMenuBar(&info));
        return info.hwndMB;
    }

    // The bar is a window around a common toolbar control. Messages that ask about buttons or
    // click them go to this child, not to the bar.
    static HWND toolbarOf(HWND bar) { return FindWindowExW(bar, nullptr, TOOLBARCLASSNAMEW, nullptr); }

    static void tap(HWND bar, int command)
    {
        HWND toolbar = toolbarOf(bar);
        // TB_GETITEMRECT wants a position while the tests know commands, so the command is
        // translated first.
        const LRESULT index = SendMessageW(toolbar, TB_COMMANDTOINDEX, command, 0);
        RECT button = {};
        SendMessageW(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button));
        // The middle of the button in the toolbar's client coordinates, which is what mouse
        // messages carry. A button from 30 to 54 is hit at 42.
        const int x = (button.left + button.right) / 2;
        const LPARAM point = MAKELPARAM(x, (button.top + button.bottom) / 2);
        // Sent straight to the toolbar, without moving the real pointer. A toolbar button fires on
        // a release over the button that was pressed, so both messages use the same point.
        SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(toolbar, WM_LBUTTONUP, 0, point);
        harness::pumpMessages();
    }

    std::vector<shelltest::Received> log;
    HWND owner = nullptr;
};

TEST_F(MenuBarTest, FrameBarHasItsFiveButtonsAtTheBottom)
{
    HWND bar = createBar(kMenuBarFrame, kBitmapFrameButtons, 3);
    ASSERT_NE(bar, nullptr);
    // The link is checked in both directions: from the owner to its bar, and from the bar back to
    // its owner.
    EXPECT_EQ(SHFindMenuBar(owner), bar);
    EXPECT_EQ(GetWindow(bar, GW_OWNER), owner);
    RECT rect;
    GetWindowRect(bar, &rect);
    EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom - rect.top, pocketpc::menuBarHeight());

    HWND toolbar = toolbarOf(bar);
    // The images are not in button order: Refresh uses picture 2 and Find picture 1. Buttons with
    // a word carry I_IMAGENONE, and those with a picture have an empty text.
    const struct { int command; int image; const wchar_t* text; bool dropDown; } expected[] = {
        {kCommandNew, I_IMAGENONE, L"New", true},
        {kCommandGoToDir, 0, L"", false},
        {kCommandRefresh, 2, L"", false},
        {kCommandFind, 1, L"", false},
        {kCommandExit, I_IMAGENONE, L"Exit", false},
    };
    // The loop indexes the table by button position, so a wrong count has to stop the test here.
    ASSERT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 5);
    for (int i = 0; i < 5; ++i) {
        TBBUTTON button = {};
        SendMessageW(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(button.idCommand, expected[i].command) << i;
        EXPECT_EQ(button.iBitmap, expected[i].image) << i;
        // Either drop-down style is accepted, since they differ in how the arrow behaves and not
        // in whether there is a menu.
        EXPECT_EQ((button.fsStyle & (BTNS_DROPDOWN | BTNS_WHOLEDROPDOWN)) != 0, expected[i].dropDown) << i;
        EXPECT_TRUE(button.fsState & TBSTATE_ENABLED) << i;
        wchar_t text[32] = L"";
        // This message takes the command, unlike TB_GETBUTTON above, which takes the position. It
        // is given no buffer size, so labels must fit 31 characters. The buffer starts empty, so a
        // button without text compares equal to an empty string.
        SendMessageW(toolbar, TB_GETBUTTONTEXTW, expected[i].command, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, expected[i].text) << i;
    }
}

TEST_F(MenuBarTest, TapOnAButtonReachesTheOwnerAsItsCommand)
{
    HWND bar = createBar(kMenuBarFrame, kBitmapFrameButtons, 3);
    // New is left out because a tap on it opens a menu; a later test covers it.
    for (int command : {kCommandGoToDir, kCommandRefresh, kCommandFind, kCommandExit})
        tap(bar, command);
    EXPECT_EQ(shelltest::commandsIn(log),
              (std::vector<WPARAM>{kCommandGoToDir, kCommandRefresh, kCommandFind, kCommandExit}));
    // The tap leaves activation with the owner.
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MenuBarTest, DisabledButtonSendsNothing)
{
    HWND bar = createBar(kMenuBarViewer, kBitmapDialogButtons, 5);
    // The viewer's find buttons start disabled.
    tap(bar, kCommandFindNext);
    EXPECT_TRUE(shelltest::commandsIn(log).empty());
    // Enabled through the toolbar message the program sends (0x440), then disabled again.
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof(info);
    // With this mask the state is the one property that changes; the button's text, image and
    // command stay as they are.
    info.dwMask = TBIF_STATE;
    info.fsState = TBSTATE_ENABLED;
    // Goes to the bar and not to the toolbar inside it, so this also checks that the bar passes
    // the message on.
    SendMessageW(bar, 0x440, kCommandFindNext, reinterpret_cast<LPARAM>(&info));
    DrawMenuBar(bar);
    tap(bar, kCommandFindNext);
    EXPECT_EQ(shelltest::commandsIn(log), std::vector<WPARAM>{kCommandFindNext});
    // A state of zero clears the enabled bit. The tap that follows must leave the log at the
    // single command from before.
    info.fsState = 0;
    SendMessageW(bar, 0x440, kCommandFindNext, reinterpret_cast<LPARAM>(&info));
    tap(bar, kCommandFindNext);
    EXPECT_EQ(shelltest::commandsIn(log).size(), 1u);
}

TEST_F(MenuBarTest, TapOnTheWordNewOpensTheCommandMenu)
{
    HWND bar = createBar(kMenuBarFrame, kBitmapFrameButtons, 3);
    HWND toolbar = toolbarOf(bar);
    RECT button = {};
    SendMessageW(toolbar, TB_GETITEMRECT, SendMessageW(toolbar, TB_COMMANDTOINDEX, kCommandNew, 0),
                 reinterpret_cast<LPARAM>(&button));
    // On the word, well away from where an arrow would be.
    button.right = button.left + 12;
    // The choice is prepared before the tap, because the menu takes over the message loop as soon
    // as it opens.
    ui.pickMenuItem(kCommandNewDir);
    // A tap on the screen goes through real input, unlike tap(), which sends mouse messages
    // directly to the toolbar.
    harness::tapScreen(harness::screenPoint(toolbar, button));
    harness::pumpMessages(300);
    ASSERT_EQ(ui.seen().size(), 1u);
    const auto& items = ui.seen()[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, L"New File");
    EXPECT_EQ(items[0].command, static_cast<UINT>(kCommandNewFile));
    EXPECT_EQ(items[1].text, L"New Dir");
    EXPECT_EQ(items[1].command, static_cast<UINT>(kCommandNewDir));
    // The owner hears of the chosen item alone; opening the drop-down must not also report
    // kCommandNew.
    EXPECT_EQ(shelltest::commandsIn(log), std::vector<WPARAM>{kCommandNewDir});
}

TEST_F(MenuBarTest, DialogAndFindResultBarsHaveTheirTextButtons)
{
    const struct { UINT description; int command; const wchar_t* text; } bars[] = {
        {kMenuBarDialog, kCommandCancel, L"Cancel"},
        {kMenuBarFindResults, kCommandClose, L"Close"},
    };
    for (const auto& expected : bars) {
        HWND bar = createBar(expected.description, kBitmapDialogButtons, 5);
        HWND toolbar = toolbarOf(bar);
        ASSERT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 1);
        wchar_t text[32] = L"";
        SendMessageW(toolbar, TB_GETBUTTONTEXTW, expected.command, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, expected.text);
        tap(bar, expected.command);
        // Removes the bar before the next round creates another one for the same owner.
        DestroyWindow(bar);
    }
    // The log gathers the commands of both rounds, so one comparison checks their number and
    // order.
    EXPECT_EQ(shelltest::commandsIn(log), (std::vector<WPARAM>{kCommandCancel, kCommandClose}));
}

TEST_F(MenuBarTest, MissingDescriptionFailsWithoutABar)
{
    SHMENUBARINFO info = {};
    info.cbSize = sizeof(info);
    info.hwndParent = owner;
    info.nToolBarId = 999;
    info.hInstRes = GetModuleHandleW(nullptr);
    // The call must report failure and leave nothing behind: no handle in the structure and no bar
    // registered for the owner.
    EXPECT_FALSE(SHCreateMenuBar(&info));
    EXPECT_EQ(info.hwndMB, nullptr);
    EXPECT_EQ(SHFindMenuBar(owner), nullptr);
}

} // namespace
