// The frame: start-up, single instance, caption, layout, commands, exit.
#include "common/app_state.h"
#include "app/frame_window.h"
#include "common/screen_fit.h"
#include "panel/file_list_window.h"
#include "common/messages.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "tests/harness/device_test.h"
#include "tests/harness/screen_size.h"
#include "tests/harness/user_input.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using harness::Seen;

// The frame is started inside the test body by startFrame, not in SetUp, so a test without a
// frame, such as the error box one, can use the same fixture.
class FrameWindowTest : public harness::DeviceTest {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // start the test goes on with whatever handle appState holds, so a caller that depends on the
    // frame has to check it.
    HWND startFrame()
    {
        EXPECT_TRUE(initInstance(GetModuleHandleW(nullptr), SW_SHOW));
        harness::pumpMessages();
        return appState.frameWindow;
    }
};

RECT windowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Peeks with PM_NOREMOVE, so asking does not take the quit message out of the queue.
bool quitPosted()
{
    MSG message;
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

BOOL CALLBACK countFrames(HWND window, LPARAM lParam)
{
    // A longer class name is cut to 15 characters, which still cannot equal the five of "POMLI".
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"POMLI") == 0)
        ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

int framesOnDesktop()
{
    int count = 0;
    EnumWindows(countFrames, reinterpret_cast<LPARAM>(&count));
    return count;
}

using harness::systemText;

TEST_F(FrameWindowTest, ShowLastErrorShowsTheSystemsTextInAnErrorBox)
{
    // The answer is arranged first because the box is modal: showLastError returns once the box
    // has been answered.
    ui.answerMessageBox(IDOK);
    // Stays directly before showLastError, since another API call in between could replace the
    // thread's last error.
    SetLastError(ERROR_ACCESS_DENIED);
    showLastError(nullptr);
    ASSERT_EQ(ui.seen().size(), 1u);
    const Seen& box = ui.seen()[0];
    EXPECT_EQ(box.caption, L"Error");
    EXPECT_EQ(box.text, systemText(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(box.text.empty());
    // MB_OK is zero, so this equality also says that no other button set or flag was passed.
    EXPECT_EQ(box.style, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
}

TEST_F(FrameWindowTest, FrameFillsTheScreenBetweenTopBarAndMenuBar)
{
    HWND frame = startFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(appState.menuBar, nullptr);
    EXPECT_EQ(SHFindMenuBar(frame), appState.menuBar);
    const RECT rect = windowRect(frame);
    const RECT bar = windowRect(appState.menuBar);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom, bar.top);
    EXPECT_EQ(bar.bottom, GetSystemMetrics(SM_CYSCREEN));
    // The device's look: no caption and no border.
    const LONG style = GetWindowLongW(frame, GWL_STYLE);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a zero result rules out the border as
    // well as the caption.
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_EQ(harness::windowText(frame), L"Pomli");
    EXPECT_EQ(pocketpc::topBarCaption(), L"Pomli");
}

TEST_F(FrameWindowTest, WithoutMenuBarTheFrameTakesTheFullHeight)
{
    HWND frame = startFrame();
    DestroyWindow(appState.menuBar);
    // Cleared by hand so that fitToScreen finds no menu bar instead of the handle of a destroyed
    // window.
    appState.menuBar = nullptr;
    fitToScreen(frame);
    EXPECT_EQ(windowRect(frame).bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(FrameWindowTest, CaptionIsPomliAloneOrWithTheText)
{
    startFrame();
    setFrameTitle(L"Fonts");
    EXPECT_EQ(harness::windowText(appState.frameWindow), L"Pomli: Fonts");
    setFrameTitle(L"");
    EXPECT_EQ(harness::windowText(appState.frameWindow), L"Pomli");
}

TEST_F(FrameWindowTest, OnlyTheScreenResetRefitsTheFrame)
{
    HWND frame = startFrame();
    const RECT fitted = windowRect(frame);
    // Puts the frame where the fit would not: a left edge still at 10 shows that a message did not
    // refit it, and a return to the first rectangle shows that one did.
    MoveWindow(frame, 10, 40, 100, 100, FALSE);
    SendMessageW(frame, WM_SETTINGCHANGE, 0x1234, 0);
    EXPECT_EQ(windowRect(frame).left, 10);
    SendMessageW(frame, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    const RECT refitted = windowRect(frame);
    EXPECT_TRUE(EqualRect(&fitted, &refitted));
}

TEST_F(FrameWindowTest, RotationRefitsTheFrameAndItsList)
{
    HWND frame = startFrame();
    // Measured before the turn, because the two sizes then change places. On a 240 by 320 screen
    // the turned frame must end at 320 on the right and the menu bar at 240 at the bottom.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    RECT rotated = {}, bar = {}, listRect = {};
    HWND list = nullptr;
    // The lambda just records, as the screen is turned only during this call; the checks follow
    // once it is known that the turn worked. The last check, on the frame's width, covers the turn
    // back.
    const bool turned = harness::whileTurned([&] {
        rotated = windowRect(frame);
        bar = windowRect(appState.menuBar);
        // The list is looked up as a child of the frame's first child, not of the frame itself.
        list = FindWindowExW(GetWindow(frame, GW_CHILD), nullptr, L"SysListView32", nullptr);
        listRect = list ? windowRect(list) : RECT{};
    });
    if (!turned)
        GTEST_SKIP() << harness::kCannotTurn;

    EXPECT_EQ(rotated.right, height);
    EXPECT_EQ(rotated.top, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(rotated.bottom, bar.top);
    EXPECT_EQ(bar.bottom, width);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(listRect.right - listRect.left, height);
    EXPECT_EQ(windowRect(frame).right, width);
}

TEST_F(FrameWindowTest, ActivationHidesTheInputPanel)
{
    HWND frame = startFrame();
    SipShowIM(SIPF_ON);
    // Deactivation must leave the panel up; this shows that the later hiding comes from WA_ACTIVE
    // and not from just any WM_ACTIVATE.
    SendMessageW(frame, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(pocketpc::sipIsShown());
    SendMessageW(frame, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(pocketpc::sipIsShown());
}

TEST_F(FrameWindowTest, ExitClosesTheFrameAndPostsQuit)
{
    HWND frame = startFrame();
    // Kept in a local because the exit sets appState.menuBar to null, and the old handle is needed
    // to see that the window is gone.
    HWND bar = appState.menuBar;
    SendMessageW(frame, WM_COMMAND, MAKEWPARAM(kCommandExit, 0), 0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(appState.menuBar, nullptr);
    EXPECT_TRUE(quitPosted());
}

TEST_F(FrameWindowTest, ExitButtonOfTheMenuBarClosesTheFrame)
{
    HWND frame = startFrame();
    HWND toolbar = FindWindowExW(appState.menuBar, nullptr, TOOLBARCLASSNAMEW, nullptr);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 5);
    RECT button = {};
    // TB_GETITEMRECT takes a position, not a command, so the command is translated first. Exit is
    // the last of the five buttons, index 4.
    const LRESULT index = SendMessageW(toolbar, TB_COMMANDTOINDEX, kCommandExit, 0);
    ASSERT_EQ(index, 4);
    SendMessageW(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button));
    // The button's centre in the toolbar's client coordinates, which mouse messages use: edges at
    // 200 and 230 give x = 215.
    const LPARAM point = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(toolbar, WM_LBUTTONUP, 0, point);
    harness::pumpMessages();
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(FrameWindowTest, RefreshShowsNoWindow)
{
    HWND frame = startFrame();
    SendMessageW(frame, WM_COMMAND, MAKEWPARAM(kCommandRefresh, 0), 0);
    harness::pumpMessages();
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_TRUE(ui.seen().empty());
}

TEST_F(FrameWindowTest, NewFileAndNewDirOpenTheNameDialog)
{
    HWND frame = startFrame();
    const struct {
        int command;
        const wchar_t* caption;
    } cases[] = {{kCommandNewFile, L"Pomli: New File"}, {kCommandNewDir, L"Pomli: New Dir"}};
    for (const auto& c : cases) {
        std::wstring during;
        // The caption has to be read while the dialog is open, since the frame is back to "Pomli"
        // afterwards. WM_CLOSE is posted, not sent, so that the dialog handles it after this
        // callback has returned.
        ui.onDialog([&](HWND dialog) {
            during = harness::windowText(frame);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        SendMessageW(frame, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        EXPECT_EQ(during, c.caption);
    }
    EXPECT_EQ(harness::windowText(frame), L"Pomli");
}

TEST_F(FrameWindowTest, SecondStartInTheSameProcessChangesNothing)
{
    HWND frame = startFrame();
    EXPECT_FALSE(initInstance(GetModuleHandleW(nullptr), SW_SHOW));
    EXPECT_EQ(appState.frameWindow, frame);
    EXPECT_EQ(framesOnDesktop(), 1);
}

// Exit under a modal box: without the harness, which would answer the box at
// once, so that real taps reach the menu bar while the box is open.
class ExitUnderBoxTest : public ::testing::Test {
protected:
    // If an ASSERT fails here, the test body is skipped but TearDown still runs, which is why
    // TearDown checks the frame before destroying it.
    void SetUp() override
    {
        const std::wstring drive = harness::deviceDrive();
        ASSERT_FALSE(drive.empty()) << "POMLI_TEST_DRIVE is not set";
        harness::clearDevice();
        harness::clearSettings();
        // The backslash makes this the root of the drive; a bare drive letter would mean the
        // current directory on that drive.
        ASSERT_TRUE(SetCurrentDirectoryW((drive + L"\\").c_str()));
        ASSERT_TRUE(initInstance(GetModuleHandleW(nullptr), SW_SHOW));
        harness::pumpMessages(50);
    }

    void TearDown() override
    {
        if (IsWindow(appState.frameWindow))
            DestroyWindow(appState.frameWindow);
        harness::pumpMessages(50);
        MSG message;
        // Takes out the quit message left by the frame's exit, which would otherwise end the next
        // message loop on this thread.
        while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        // Has to follow the destruction of the frame, because a class that still has a window
        // cannot be unregistered.
        UnregisterClassW(L"POMLI", GetModuleHandleW(nullptr));
        // The startup cursor is the one value carried over; the rest of appState returns to its
        // defaults for the next test.
        const HCURSOR cursor = appState.startupCursor;
        appState = AppState();
        appState.startupCursor = cursor;
    }

public:
    static POINT exitButton()
    {
        HWND toolbar = FindWindowExW(appState.menuBar, nullptr, TOOLBARCLASSNAMEW, nullptr);
        RECT button = {};
        SendMessageW(toolbar, TB_GETITEMRECT, SendMessageW(toolbar, TB_COMMANDTOINDEX, kCommandExit, 0),
                     reinterpret_cast<LPARAM>(&button));
        return harness::screenPoint(toolbar, button);
    }
};

// What happened while the box was open.
struct UnderBox {
    HWND frame = nullptr;
    HWND box = nullptr;
    POINT exit = {};
    // 0 while waiting for the box to appear, 1 once Exit has been tapped and the outcome is to be
    // read.
    int step = 0;
    bool barDisabled = false;
    bool aliveAfterExit = false;
    bool aliveAfterClose = false;
};
// A timer procedure gets no context argument, so the test passes its state here. It points to a
// local of the loop below and is set to null before that local ends.
UnderBox* underBox = nullptr;

// Runs from the message box's own loop, in two stages. The first tick that finds the box active
// taps Exit; the next, 300 ms later, records whether frame and box survived, tries WM_CLOSE, and
// then closes the box.
void CALLBACK actUnderBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    UnderBox& state = *underBox;
    if (state.step == 0) {
        HWND active = GetActiveWindow();
        wchar_t name[16] = L"";
        GetClassNameW(active, name, 16);
        // "#32770" is the window class of dialogs, message boxes included. Until one is active the
        // timer keeps running and the next tick looks again.
        if (lstrcmpW(name, L"#32770") != 0)
            return;
        state.box = active;
        state.barDisabled = !IsWindowEnabled(appState.menuBar);
        // The tap is real input that the box's loop must still process, so its effect is read on
        // the next tick and not here.
        harness::tapScreen(state.exit);
        state.step = 1;
        return;
    }
    KillTimer(nullptr, timer);
    state.aliveAfterExit = IsWindow(state.frame) && IsWindow(state.box);
    // Disabling a window blocks mouse and keyboard input but not sent messages, so this tests the
    // frame's own handling of WM_CLOSE under a box.
    SendMessageW(state.frame, WM_CLOSE, 0, 0);
    state.aliveAfterClose = IsWindow(state.frame) && IsWindow(state.box);
    if (IsWindow(state.box))
        PostMessageW(state.box, WM_COMMAND, IDOK, 0);
}

TEST_F(ExitUnderBoxTest, ExitDoesNothingUnderABoxAndWorksAfterIt)
{
    // Runs once with the frame as the box's owner and once with the file list's window; the menu
    // bar must be disabled in both cases.
    for (HWND owner : {appState.frameWindow, appState.fileList ? appState.fileList->window() : nullptr}) {
        ASSERT_NE(owner, nullptr);
        UnderBox state;
        state.frame = appState.frameWindow;
        underBox = &state;
        state.exit = exitButton();
        SetTimer(nullptr, 0, 300, actUnderBox);
        MessageBoxW(owner, L"File not found.", L"Error", MB_OK | MB_ICONERROR);
        // Gives a late effect of the tap time to arrive before the frame is checked again.
        harness::pumpMessages(100);
        underBox = nullptr;
        EXPECT_TRUE(state.barDisabled);
        EXPECT_TRUE(state.aliveAfterExit) << "a tap on Exit closed the frame under the box";
        EXPECT_TRUE(state.aliveAfterClose) << "WM_CLOSE closed the frame under the box";
        ASSERT_TRUE(IsWindow(appState.frameWindow));
        EXPECT_TRUE(IsWindowEnabled(appState.menuBar));
    }
    // Kept in a local for the check after the exit. The same tap that had no effect under the box
    // must now close the frame.
    HWND frame = appState.frameWindow;
    harness::tapScreen(exitButton());
    harness::pumpMessages(300);
    EXPECT_FALSE(IsWindow(frame));
}

struct TopBarSearch {
    DWORD process;
    std::wstring text;
};

// Matches the process as well as the class, so a top bar of another process is passed over.
// Returning FALSE ends the enumeration at the first match; without one the text stays empty.
BOOL CALLBACK findTopBar(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<TopBarSearch*>(lParam);
    wchar_t name[32] = L"";
    GetClassNameW(window, name, 32);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (lstrcmpW(name, L"PomliTopBar") == 0 && process == search->process) {
        search->text = harness::windowText(window);
        return FALSE;
    }
    return TRUE;
}

// The caption that the top bar of another process shows.
std::wstring topBarTextOf(DWORD process)
{
    TopBarSearch search = {process, L""};
    EnumWindows(findTopBar, reinterpret_cast<LPARAM>(&search));
    return search.text;
}

// pomli.exe as a second process: started twice, one frame; the second exits 0.
class SingleInstanceTest : public harness::DeviceTest {
protected:
    PROCESS_INFORMATION start()
    {
        // Turns the build's path into a Windows one on drive Z: "/b/pomli.exe" becomes
        // "Z:\b\pomli.exe".
        std::wstring exe = L"Z:";
        for (const char* c = POMLI_EXE_PATH; *c; ++c)
            exe += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
        // Quoted so that a space in the path does not split it, and held in a string of its own
        // because CreateProcessW may write to the command line buffer.
        std::wstring commandLine = L"\"" + exe + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        EXPECT_TRUE(CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   (harness::deviceDrive() + L"\\").c_str(), &startup, &process))
            << GetLastError();
        // Recorded even when the start failed; the process handle is then null and TearDown skips
        // the entry. TearDown closes the handles, so tests must not.
        started.push_back(process);
        return process;
    }

    // Whatever way the test leaves (an assertion returns early), no frame
    // it started stays behind: it would hold CTest's output pipe open and
    // make every later test of the program meet a running instance.
    void TearDown() override
    {
        for (PROCESS_INFORMATION& process : started) {
            if (!process.hProcess)
                continue;
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 1);
                // TerminateProcess returns before the process has ended, so its end is awaited,
                // for at most five seconds.
                WaitForSingleObject(process.hProcess, 5000);
            }
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        started.clear();
        harness::DeviceTest::TearDown();
    }

    // Returns STILL_ACTIVE (259) when the time runs out, so comparing the result with 0 also fails
    // for a process that hangs.
    static DWORD finish(PROCESS_INFORMATION& process, DWORD milliseconds)
    {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.hProcess, &code);
        return code;
    }

    std::vector<PROCESS_INFORMATION> started;
};

TEST_F(SingleInstanceTest, SecondProcessLeavesOneFrameAndExitsZero)
{
    PROCESS_INFORMATION first = start();
    ASSERT_TRUE(harness::pumpUntil([] { return FindWindowW(L"POMLI", nullptr) != nullptr; }, 10000));
    HWND frame = FindWindowW(L"POMLI", nullptr);

    // Something else is in front when the second start comes.
    HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_POPUP | WS_VISIBLE, 0, 19, 240, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    // Without this precondition the later foreground check could pass although the second start
    // had done nothing.
    ASSERT_TRUE(harness::pumpUntil([&] { return GetForegroundWindow() == other; }, 5000));

    PROCESS_INFORMATION second = start();
    EXPECT_EQ(finish(second, 10000), 0u);
    EXPECT_EQ(framesOnDesktop(), 1);
    EXPECT_EQ(FindWindowW(L"POMLI", nullptr), frame);
    // A wait of zero that times out means that the first process is still running.
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // The first instance came to the front, active, its caption in its top bar.
    EXPECT_TRUE(harness::pumpUntil([&] { return GetForegroundWindow() == frame; }, 5000));
    // GetActiveWindow reports on the calling thread alone; the active window of the other
    // process's thread has to be asked for this way, with cbSize filled in first.
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof(thread);
    GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &thread);
    EXPECT_EQ(thread.hwndActive, frame);
    // The other process sets its caption in its own time, so the text is polled for up to five
    // seconds.
    EXPECT_TRUE(harness::pumpUntil([&] { return topBarTextOf(first.dwProcessId) == L"Pomli"; }, 5000));
    DestroyWindow(other);

    // Posted so that the test does not block on the other process; finish then waits for its exit
    // code.
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(kCommandExit, 0), 0);
    EXPECT_EQ(finish(first, 10000), 0u);
}

} // namespace
