// Message boxes fit the device screen: the program's own with long texts and
// the system's own (the shell's "no program" box), their text wrapped and
// not cut, their buttons in view and answering a real tap.
#include "pocketpc/pocketpc_shell.h"
#include "tests/harness/device_test.h"
#include "tests/harness/user_input.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// The box as it stood when it was open.
struct BoxSeen {
    bool found = false;
    // In screen coordinates, whereas the client rectangle and the buttons are relative to the
    // box's client area. The two kinds must not be compared with each other.
    RECT window = {};
    RECT client = {};
    RECT text = {};       // client coordinates
    int textNeeds = 0;    // height its text needs at its width
    std::vector<RECT> buttons;
    POINT firstButton = {};
};

// A timer procedure gets no pointer of the caller's, so the record travels through this global. It
// has to be set before the timer can fire, and TearDown clears it because it points to a test's
// local variable.
BoxSeen* seen = nullptr;

RECT inClient(HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    // A RECT is two points in a row, so mapping 2 points converts both corners at once.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int neededHeight(HWND text, int width)
{
    // Longer texts would be measured by their first 2047 characters alone; the test texts stay far
    // below that.
    wchar_t content[2048] = L"";
    GetWindowTextW(text, content, 2048);
    HDC dc = GetDC(text);
    // A fresh device context holds the default font, so the control's own font must be selected or
    // the height would be wrong. The old font goes back before the context is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT rect = {0, 0, width, 0};
    // DT_CALCRECT draws nothing and stretches the bottom to the height needed. DT_WORDBREAK alone
    // breaks at blanks, so DT_EDITCONTROL is there to break a long name in the middle. DT_NOPREFIX
    // keeps an ampersand as a plain character.
    DrawTextW(dc, content, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    return rect.bottom;
}

// Reads the open box of this thread, then taps its first button for real.
void CALLBACK readBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The timer fires inside the modal loop of the box, on the same thread, so the active window
    // is normally the box itself.
    HWND box = GetActiveWindow();
    wchar_t name[16] = L"";
    GetClassNameW(box, name, 16);
    // #32770 is the class of dialogs, message boxes included. Returning with the timer alive means
    // another try 200 ms later if the box is not up yet. The found flag keeps a second reading
    // from overwriting the first.
    if (lstrcmpW(name, L"#32770") != 0 || !seen || seen->found)
        return;
    // A timer without a window gets its identifier from the system, so the one handed to this
    // procedure is used to stop it.
    KillTimer(nullptr, timer);
    seen->found = true;
    GetWindowRect(box, &seen->window);
    GetClientRect(box, &seen->client);
    // A dialog without this control leaves the text rectangle empty and the needed height at zero.
    if (HWND text = GetDlgItem(box, 0xFFFF)) {
        seen->text = inClient(text);
        seen->textNeeds = neededHeight(text, seen->text.right - seen->text.left);
    }
    HWND first = nullptr;
    // Children come in their stacking order, and the first visible button met is the one to tap.
    // Hidden buttons are neither recorded nor tapped.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[16] = L"";
        GetClassNameW(child, kind, 16);
        if (lstrcmpiW(kind, L"Button") == 0 && IsWindowVisible(child)) {
            seen->buttons.push_back(inClient(child));
            if (!first)
                first = child;
        }
    }
    // The tap comes last because it answers the box, after which there would be nothing left to
    // measure.
    if (first) {
        seen->firstButton = harness::centreOf(first);
        harness::tapScreen(seen->firstButton);
    }
}

bool inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
}

void expectFits(const BoxSeen& box, const std::string& name)
{
    // This ASSERT leaves the helper and not the calling test, which carries on with its next case.
    ASSERT_TRUE(box.found) << name;
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_TRUE(inside(box.window, screen)) << name << ": " << box.window.left << "," << box.window.top << "-"
                                            << box.window.right << "," << box.window.bottom;
    EXPECT_TRUE(inside(box.text, box.client)) << name;
    // Compares the height the control has with the height the wrapped text needs at that same
    // width. Being inside the box is not enough, as a control that is too low would cut off its
    // last lines.
    EXPECT_GE(box.text.bottom - box.text.top, box.textNeeds) << name << ": the text is cut";
    ASSERT_FALSE(box.buttons.empty()) << name;
    for (const RECT& button : box.buttons) {
        EXPECT_TRUE(inside(button, box.client)) << name;
        EXPECT_GE(button.top, box.text.bottom) << name << ": a button covers the text";
    }
}

class MessageBoxFitTest : public ::testing::Test {
protected:
    void SetUp() override { SHInitExtraControls(); }
    void TearDown() override { seen = nullptr; }

    // Shows the box; a timer inside its loop reads it and taps its first button.
    int show(const std::wstring& text, UINT style, BoxSeen& box)
    {
        // Pointer first, then timer, then the box: MessageBoxW does not return until it is
        // answered, and its loop is what delivers the timer. The result is the identifier of the
        // button that was tapped.
        seen = &box;
        SetTimer(nullptr, 0, 200, readBox);
        return MessageBoxW(nullptr, text.c_str(), L"Error", style);
    }
};

TEST_F(MessageBoxFitTest, LongTextsAreWrappedWithTheButtonsInView)
{
    // After the blank in "My Documents" come 134 characters without a break, so wrapping at blanks
    // cannot make this text fit.
    const std::wstring path = L"\\My Documents\\" + std::wstring(120, L'x') + L".txt";
    const struct { const char* name; std::wstring text; UINT style; int firstButton; } cases[] = {
        {"sentence", L"The file cannot be deleted: it is read-only, and this sentence runs on well past the "
                     L"width of the screen.", MB_OK | MB_ICONERROR, IDOK},
        {"long name without blanks", L"Cannot delete " + path, MB_OK | MB_ICONERROR, IDOK},
        {"three buttons", L"Do you want to replace every one of the files of the folder " + path + L"?",
         MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
        {"no icon", std::wstring(300, L'w'), MB_OKCANCEL, IDOK},
    };
    for (const auto& c : cases) {
        BoxSeen box;
        // The tap on the first button answers the box: proof that it is reachable.
        EXPECT_EQ(show(c.text, c.style, box), c.firstButton) << c.name;
        expectFits(box, c.name);
    }
}

TEST_F(MessageBoxFitTest, ShortBoxKeepsItsSize)
{
    BoxSeen box;
    EXPECT_EQ(show(L"Delete?", MB_OKCANCEL | MB_ICONQUESTION, box), IDOK);
    expectFits(box, "short");
    // Strictly narrower than the screen: a box that already fits must not be stretched to full
    // width.
    EXPECT_LT(box.window.right - box.window.left, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(MessageBoxFitTest, TheShellsOwnBoxFitsToo)
{
    const std::wstring drive = harness::deviceDrive();
    if (drive.empty())
        GTEST_SKIP() << "no test device drive";
    harness::clearDevice();
    const std::wstring file = drive + L"\\no program for this kind of file at all.unknownkind";
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // Opened without sharing, so the handle must be closed before the shell can use the file.
    CloseHandle(handle);
    BoxSeen box;
    // The same steps as in show(), because here the box appears inside the shell's call. No mask
    // flag suppresses the shell's error messages, so the box does come up.
    seen = &box;
    SetTimer(nullptr, 0, 200, readBox);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.lpVerb = L"Open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOW;
    // Returns after the timer has tapped the box away; the file remains unopened, so the call
    // reports failure.
    EXPECT_FALSE(ShellExecuteExW(&info));
    expectFits(box, "shell");
    harness::clearDevice();
}

// The shell's own delete question is a dialog of its own, not a message box.
TEST_F(MessageBoxFitTest, TheShellsDeleteQuestionFits)
{
    const std::wstring drive = harness::deviceDrive();
    if (drive.empty())
        GTEST_SKIP() << "no test device drive";
    harness::clearDevice();
    const std::wstring file = drive + L"\\a rather long file name that makes the question wide.txt";
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
    // pFrom is a list of names ended by an empty one. The added null together with the one from
    // c_str() gives the two nulls in a row that it needs.
    std::wstring from = file + L'\0';
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // FOF_SILENT hides the progress window but not the question; FOF_NOCONFIRMATION would have to
    // be left out, as it is here, for the dialog to appear.
    operation.fFlags = FOF_ALLOWUNDO | FOF_SILENT;
    BoxSeen box;
    seen = &box;
    SetTimer(nullptr, 0, 200, readBox);
    // The outcome of the deletion is not checked, since it depends on which button comes first.
    // The geometry of the question is what counts.
    SHFileOperationW(&operation);
    ASSERT_TRUE(box.found);
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_TRUE(inside(box.window, screen)) << box.window.left << "," << box.window.top << "-" << box.window.right
                                            << "," << box.window.bottom;
    ASSERT_FALSE(box.buttons.empty());
    for (const RECT& button : box.buttons)
        EXPECT_TRUE(inside(button, box.client));
    harness::clearDevice();
}

} // namespace
