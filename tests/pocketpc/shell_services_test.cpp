// Full-screen dialogs with the top bar's "ok", the input panel state, storage
// cards and screen changes.
#include "common/screen_fit.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "tests/harness/device_test.h"
#include "tests/harness/screen_size.h"
#include "tests/pocketpc/shell_test_window.h"

namespace {

class ShellServicesTest : public harness::DeviceTest {};

// What the test dialog saw.
struct DialogRecord {
    // Passed unchanged to SHInitDialog, so each test picks the sizing and the done button here
    // before it opens the dialog.
    DWORD flags = 0;
    bool withMenuBar = false;
    // The whole wParam is kept, high word included, so that a test can check the notification code
    // as well as the id.
    std::vector<WPARAM> commands;
};
// The dialog is created with an init parameter of 0, so its procedure finds the test's record
// through this pointer. It refers to a local of the running test: set it before each runTestDialog
// call.
DialogRecord* record = nullptr;

// Sets the dialog up from the record, then lets the first command end it. A test thus sees both
// what arrived, in commands, and the id, as the return value of runTestDialog.
INT_PTR CALLBACK testDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        SHINITDLGINFO info = {SHIDIM_FLAGS, dialog, record->flags};
        SHInitDialog(&info);
        if (record->withMenuBar) {
            SHMENUBARINFO bar = {};
            bar.cbSize = sizeof(bar);
            bar.hwndParent = dialog;
            bar.nToolBarId = kMenuBarDialog;
            bar.hInstRes = GetModuleHandleW(nullptr);
            bar.nBmpId = kBitmapDialogButtons;
            bar.cBmpImages = 5;
            SHCreateMenuBar(&bar);
        }
        return TRUE;
    }
    case WM_COMMAND:
        record->commands.push_back(wParam);
        // The low word alone becomes the result: MAKEWPARAM(IDOK, 0) ends the dialog with IDOK.
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// Blocks in the dialog's modal loop until testDialogProc ends it, so whatever a test does to the
// open dialog has to be registered with ui.onDialog beforehand.
INT_PTR runTestDialog(HWND owner)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kDialogEmpty), MAKEINTRESOURCEW(5));
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(instance, found), 24u);
    // Resource memory belongs to the module, so there is nothing to free after the dialog closes.
    auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(instance, found)));
    return DialogBoxIndirectParamW(instance, dialogTemplate, owner, testDialogProc, 0);
}

RECT windowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

TEST_F(ShellServicesTest, DoneButtonSendsOkWithCodeZeroToTheActiveDialog)
{
    std::vector<shelltest::Received> log;
    HWND owner = shelltest::createRecorder(&log);
    DialogRecord seen;
    seen.flags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_WANTSCROLLBAR;
    record = &seen;
    // Filled while the dialog is open, since its window is gone once runTestDialog returns.
    RECT dialogRect = {};
    bool okShown = false;
    ui.onDialog([&](HWND dialog) {
        dialogRect = windowRect(dialog);
        okShown = pocketpc::topBarShowsOk();
        pocketpc::pressTopBarOk();
    });
    EXPECT_EQ(runTestDialog(owner), IDOK);
    EXPECT_TRUE(okShown);
    // Exactly one command, with a high word of zero.
    EXPECT_EQ(seen.commands, std::vector<WPARAM>{MAKEWPARAM(IDOK, 0)});
    // Full screen here means below the top bar: the dialog starts at the bar's height and runs to
    // the bottom edge.
    EXPECT_EQ(dialogRect.top, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(dialogRect.right - dialogRect.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(dialogRect.bottom, GetSystemMetrics(SM_CYSCREEN));
    // Back on the owner, which has no done button.
    EXPECT_FALSE(pocketpc::topBarShowsOk());
    // The press went to the dialog; its owner must not get a command too.
    EXPECT_TRUE(shelltest::commandsIn(log).empty());
}

TEST_F(ShellServicesTest, DialogWithoutDoneButtonGetsNoOk)
{
    HWND owner = shelltest::createRecorder(nullptr);
    DialogRecord seen;
    seen.flags = SHIDIF_SIZEDLGFULLSCREEN;
    record = &seen;
    // Starts as true, so the check below fails if the callback never runs.
    bool okShown = true;
    ui.onDialog([&](HWND dialog) {
        okShown = pocketpc::topBarShowsOk();
        pocketpc::pressTopBarOk(); // nothing to press
        // Posted, not sent: the dialog's own loop handles it after the callback. That the record
        // then holds this command alone shows that the press before it sent nothing.
        PostMessageW(dialog, WM_COMMAND, kCommandCancel, 0);
    });
    EXPECT_EQ(runTestDialog(owner), kCommandCancel);
    EXPECT_FALSE(okShown);
    EXPECT_EQ(seen.commands, std::vector<WPARAM>{kCommandCancel});
}

TEST_F(ShellServicesTest, FitToScreenLeavesTheMenuBarsHeightFree)
{
    HWND owner = shelltest::createRecorder(nullptr);
    DialogRecord seen;
    seen.flags = SHIDIF_SIZEDLGFULLSCREEN;
    seen.withMenuBar = true;
    record = &seen;
    RECT withBar = {}, barRect = {};
    ui.onDialog([&](HWND dialog) {
        fitToScreen(dialog);
        withBar = windowRect(dialog);
        // Read while the dialog is open, like its own rectangle.
        barRect = windowRect(SHFindMenuBar(dialog));
        PostMessageW(dialog, WM_COMMAND, kCommandCancel, 0);
    });
    runTestDialog(owner);
    EXPECT_EQ(withBar.top, GetSystemMetrics(SM_CYMENU));
    // The dialog's bottom edge meets the bar's top, with neither gap nor overlap.
    EXPECT_EQ(withBar.bottom, barRect.top);
    EXPECT_EQ(barRect.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(ShellServicesTest, TopBarShowsTheActiveWindowsCaption)
{
    HWND owner = shelltest::createRecorder(nullptr);
    SetWindowTextW(owner, L"Pomli: Fonts");
    // Lets messages that follow from the new caption be handled before the bar is read.
    harness::pumpMessages();
    EXPECT_EQ(pocketpc::topBarCaption(), L"Pomli: Fonts");
    RECT bar = windowRect(pocketpc::topBar());
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.bottom, GetSystemMetrics(SM_CYMENU));
}

TEST_F(ShellServicesTest, InputPanelKeepsItsState)
{
    SipShowIM(SIPF_ON);
    EXPECT_TRUE(pocketpc::sipIsShown());
    SipShowIM(SIPF_OFF);
    EXPECT_FALSE(pocketpc::sipIsShown());
}

// The test command maps U: to a device whose root holds "My Documents" and a
// link "Storage Card".
TEST_F(ShellServicesTest, StorageCardsAreTheRootsLinks)
{
    if (GetFileAttributesW(L"U:\\") == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no card device mapped";
    // FindFirstFlashCard takes no path: the current directory's device decides which root is
    // searched.
    ASSERT_TRUE(SetCurrentDirectoryW(L"U:\\"));
    FindRecord card = {};
    HANDLE search = FindFirstFlashCard(&card);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(card.cFileName, L"Storage Card");
    EXPECT_TRUE(card.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // The link is the one result; the ordinary directory "My Documents" beside it is not reported.
    EXPECT_FALSE(FindNextFlashCard(search, &card));
    FindClose(search);
    // Back to the test's own device, where the root gets a plain directory and the search must
    // find no card.
    ASSERT_TRUE(SetCurrentDirectoryW((harness::deviceDrive() + L"\\").c_str()));
    makeDir(L"\\Plain");
    EXPECT_EQ(FindFirstFlashCard(&card), INVALID_HANDLE_VALUE);
}

TEST_F(ShellServicesTest, ScreenChangeReachesWindowsAsSettingChangeReset)
{
    std::vector<shelltest::Received> log;
    shelltest::createRecorder(&log);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    RECT bar = {};
    // The bar is measured inside the callback, while the screen is turned; afterwards the old size
    // is back.
    if (!harness::whileTurned([&] { bar = windowRect(pocketpc::topBar()); }))
        GTEST_SKIP() << harness::kCannotTurn;

    // Turned, the bar spans the former height: on a 240 by 320 screen its right edge would be at
    // 320.
    EXPECT_EQ(bar.right, height);
    int resets = 0;
    for (const auto& received : log)
        if (received.message == WM_SETTINGCHANGE && received.wParam == SETTINGCHANGE_RESET)
            ++resets;
    // Turning and turning back each count once.
    EXPECT_EQ(resets, 2); // one per change
    EXPECT_EQ(windowRect(pocketpc::topBar()).right, width);
}

} // namespace

namespace {

// The device's form of SetForegroundWindow (the handle's low bit set) brings the
// window forward with the window it owns on top; the plain form the window alone.
TEST_F(ShellServicesTest, ForegroundWithTheLowBitBringsTheOwnedWindowOnTop)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND owner = shelltest::createRecorder(nullptr);
    HWND owned = CreateWindowExW(0, L"STATIC", L"Owned", WS_POPUP | WS_VISIBLE, 20, 60, 200, 100, owner, nullptr,
                                 instance, nullptr);
    // Makes the owned window the active one before another window takes the foreground.
    SetActiveWindow(owned);
    HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_POPUP | WS_VISIBLE, 0, 19, 240, 200, nullptr, nullptr,
                                 instance, nullptr);
    SetForegroundWindow(other);
    harness::pumpMessages(50);
    // Without this the checks below could pass with the foreground never having moved away.
    ASSERT_EQ(GetForegroundWindow(), other);

    // The bit is added to the owner's handle, yet the owned window is the one expected to become
    // active.
    EXPECT_TRUE(pocketpc::setForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(owner) | 1)));
    harness::pumpMessages(50);
    EXPECT_EQ(GetForegroundWindow(), owned);
    EXPECT_EQ(GetActiveWindow(), owned);

    // Takes the foreground away again, so that the plain form starts from the same state.
    SetForegroundWindow(other);
    harness::pumpMessages(50);
    EXPECT_TRUE(pocketpc::setForegroundWindow(owner));
    harness::pumpMessages(50);
    // The owned window still exists, but without the bit the owner itself gets the foreground.
    EXPECT_EQ(GetForegroundWindow(), owner);
}

} // namespace
