// The test harness itself: nested modal loops are served in order, and what
// nobody scripted is closed and reported instead of hanging the test.
#include "resources/resource_ids.h"
#include "tests/harness/device_test.h"
#include "tests/harness/ui_script.h"

#include <string>

namespace {

using harness::Seen;

// A dialog on the empty template whose command kCommandOpen opens the next
// level: another dialog, then a question box.
int depth = 0;

// Declared ahead because the two functions need each other: openLevel runs a dialog on
// nestingProc, and nestingProc calls openLevel for the next level.
INT_PTR CALLBACK nestingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs one level as a modal dialog and returns only after that dialog has ended. A level opened
// from another level's command handler therefore keeps the outer handler waiting on the stack.
INT_PTR openLevel(HWND owner, LPARAM level)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(kDialogEmpty), MAKEINTRESOURCEW(5));
    auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(instance, found)));
    return DialogBoxIndirectParamW(instance, dialogTemplate, owner, nestingProc, level);
}

INT_PTR CALLBACK nestingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowTextW(dialog, (L"Level " + std::to_wstring(lParam)).c_str());
        // Later messages do not carry the level, so it is kept with the window for WM_COMMAND to
        // read. Each open dialog has its own copy, which lets both levels share one procedure.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == kCommandOpen) {
            const LPARAM level = GetWindowLongPtrW(dialog, DWLP_USER);
            // Set before going deeper and not touched again on the way out, so the deepest point
            // reached survives: level 1 stores 1, level 2 stores 2, and an OK in the box stores 3.
            depth = static_cast<int>(level);
            if (level < 2)
                openLevel(dialog, level + 1);
            else if (MessageBoxW(dialog, L"Delete a.txt?", L"Confirm", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
                depth = 3;
            // Reached only when the nested loop has returned, so the levels close from the inside
            // out.
            EndDialog(dialog, 0);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void openNext(HWND dialog)
{
    // Posted, not sent, so that the script's step returns first and the dialog's own loop handles
    // the command. Sending it would run the next modal loop inside the step.
    PostMessageW(dialog, WM_COMMAND, kCommandOpen, 0);
}

class HarnessTest : public harness::DeviceTest {};

TEST_F(HarnessTest, ServesThreeModalLoopsDeepInOrder)
{
    depth = 0;
    // The steps are queued first because openLevel blocks until the last loop has ended. Two
    // dialogs and one box take one step each.
    ui.onDialog(openNext).onDialog(openNext).answerMessageBox(IDOK);
    openLevel(nullptr, 1);
    EXPECT_EQ(depth, 3);
    ASSERT_EQ(ui.seen().size(), 3u);
    EXPECT_EQ(ui.seen()[0].caption, L"Level 1");
    EXPECT_EQ(ui.seen()[1].caption, L"Level 2");
    EXPECT_EQ(ui.seen()[2].kind, Seen::Kind::MessageBox);
    EXPECT_EQ(ui.seen()[2].caption, L"Confirm");
    EXPECT_EQ(ui.seen()[2].text, L"Delete a.txt?");
    // The box is opened with MB_OKCANCEL | MB_ICONQUESTION, 0x21, but the recorded style is
    // expected to be 0x20, the icon without the button set.
    EXPECT_EQ(ui.seen()[2].style, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(ui.seen()[2].answer, IDOK);
}

// A visible window to own a popup menu, in the foreground as a tap would leave it.
HWND menuOwner()
{
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    SetForegroundWindow(owner);
    return owner;
}

// Without the fixture's script, so that the problems can be looked at.
TEST(HarnessProblems, UnexpectedBoxIsClosedAndNamed)
{
    harness::UiScript script;
    // A Yes/No box has no Cancel to fall back on, so closing it has to come back as IDNO.
    EXPECT_EQ(MessageBoxW(nullptr, L"Really?", L"Confirm", MB_YESNO), IDNO);
    const std::wstring problems = script.problems();
    EXPECT_NE(problems.find(L"'Confirm'"), std::wstring::npos);
    EXPECT_NE(problems.find(L"Really?"), std::wstring::npos);
    EXPECT_FALSE(script.finished());
}

TEST(HarnessProblems, StepThatNeverCameIsReported)
{
    harness::UiScript script;
    script.answerMessageBox(IDOK);
    EXPECT_NE(script.problems().find(L"never came"), std::wstring::npos);
}

TEST(HarnessProblems, DialogLeftOpenByItsStepIsClosed)
{
    harness::UiScript script;
    script.setPatience(300);
    script.onDialog([](HWND) {});
    const DWORD start = GetTickCount();
    openLevel(nullptr, 1);
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_NE(script.problems().find(L"stayed open"), std::wstring::npos);
}

TEST(HarnessProblems, MenuWithoutTheWantedItemIsDismissed)
{
    harness::UiScript script;
    script.pickMenuItem(4242);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Open");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 2, L"Delete");
    HWND owner = menuOwner();
    // With TPM_RETURNCMD the call returns the chosen item's id, or 0 when the menu is dismissed
    // without a choice.
    const BOOL picked = TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, owner, nullptr);
    EXPECT_EQ(picked, 0);
    ASSERT_EQ(script.seen().size(), 1u);
    const auto& items = script.seen()[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, L"Open");
    EXPECT_TRUE(items[1].separator);
    EXPECT_TRUE(items[2].grayed);
    EXPECT_NE(script.problems().find(L"no enabled item 4242"), std::wstring::npos);
    DestroyMenu(menu);
    DestroyWindow(owner);
}

TEST(HarnessProblems, MenuItemIsPickedPastSeparators)
{
    harness::UiScript script;
    // Id 3 is the fourth entry but only the third that can be chosen, so the separator must not
    // count as a choice.
    script.pickMenuItem(3);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Open");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 2, L"Size");
    AppendMenuW(menu, MF_STRING, 3, L"Delete");
    HWND owner = menuOwner();
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, owner, nullptr), 3);
    EXPECT_TRUE(script.finished()) << std::string(script.problems().begin(), script.problems().end());
    DestroyMenu(menu);
    DestroyWindow(owner);
}

} // namespace
