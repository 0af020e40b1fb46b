// The find files dialog under Wine: the dialog opened by the frame's Find
// command over the real frame, its form filled by taps and keys, and its hits
// read through the list view itself.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "pocketpc/pocketpc_shell.h"
#include "search/find_files_dialog.h"
#include "tests/harness/shown_dialog.h"
#include "tests/harness/user_input.h"
#include "tests/harness/when_shown.h"
#include "tests/panel/panel_fixture.h"
#include "text/code_page_table.h"

namespace find_files_test {

using harness::isChecked;

// The find dialog on the screen (the test fails when none shows).
inline FindFilesDialog& finder()
{
    return harness::shownDialog<FindFilesDialog>("find dialog");
}

// Characters typed at the focused window as a keyboard with every letter
// makes them (the input path gives each its WM_CHAR).
inline void typeText(const std::wstring& text)
{
    for (wchar_t unit : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = unit;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        harness::pumpInput(2);
    }
    harness::pumpInput();
}

// Replaces a field's text by typing.
inline void retype(HWND field, const std::wstring& text)
{
    harness::focusWindow(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    harness::pressKey(VK_DELETE);
    typeText(text);
}

// A key as the dialog's own loop takes it.
inline void dialogKey(HWND dialog, WORD virtualKey)
{
    harness::pressDialogKey(dialog, virtualKey);
}

// The list item of a code page in the dialog's list.
inline int itemOf(int codePage)
{
    for (int row = 0; row < CodePageTable::kRowCount; ++row)
        if (CodePageTable::codePage(row) == codePage)
            return row + 1;
    return 0;
}

// What the form asks for, entered as the user does.
struct Form {
    std::wstring mask = L"*";
    bool textOn = false;
    std::wstring text;
    bool matchCase = false;
    int codePage = 0;  // 0: leave the list as offered
};

class FindFilesDialogTest : public panel_test::PanelTest {
protected:
    // Opens the dialog with the frame's Find command and runs work once it is
    // on the screen; closes it afterwards unless work did.
    void find(const std::function<void(HWND)>& work)
    {
        if (!appState.frameWindow)
            start();
        ui.onDialog([work](HWND dialog) {
            harness::whenShown(dialog, [work, dialog] {
                work(dialog);
                if (IsWindow(dialog) && IsWindowVisible(dialog) && finder().dialogWindow == dialog)
                    SendMessageW(dialog, WM_CLOSE, 0, 0);
            });
        });
        SendMessageW(appState.frameWindow, WM_COMMAND, MAKEWPARAM(kCommandFind, 0), 0);
        harness::pumpMessages();
    }

    // Fills the form by taps and keys.
    static void fill(const Form& form)
    {
        FindFilesDialog& d = finder();
        retype(d.maskEdit, form.mask);
        if (form.textOn != isChecked(d.textCheckBox)) {
            harness::tapScreen(harness::centreOf(d.textCheckBox));
            harness::pumpUntil([&] { return isChecked(d.textCheckBox) == form.textOn; }, 2000);
        }
        if (!form.textOn)
            return;
        retype(d.textEdit, form.text);
        if (form.matchCase != isChecked(d.matchCaseBox)) {
            harness::tapScreen(harness::centreOf(d.matchCaseBox));
            harness::pumpUntil([&] { return isChecked(d.matchCaseBox) == form.matchCase; }, 2000);
        }
        if (form.codePage) {
            // The arrows step through the closed list's items.
            harness::focusWindow(d.codePageList);
            const int from = static_cast<int>(SendMessageW(d.codePageList, CB_GETCURSEL, 0, 0));
            const int to = itemOf(form.codePage);
            for (int i = from; i != to; i += from < to ? 1 : -1)
                harness::pressKey(from < to ? VK_DOWN : VK_UP);
        }
    }

    // The top bar's OK: the search runs; the boxes that follow get these
    // answers.
    void confirm(std::initializer_list<int> then = {})
    {
        for (int answer : then)
            ui.answerMessageBox(answer);
        pocketpc::pressTopBarOk();
        harness::pumpMessages();
    }

    // Fills the form, confirms it and returns the rows as "path|name".
    std::vector<std::wstring> search(const Form& form)
    {
        fill(form);
        confirm();
        return hits();
    }

    static std::vector<std::wstring> hits()
    {
        std::vector<std::wstring> rows;
        HWND list = finder().resultList;
        if (!list || !IsWindow(list))
            return rows;
        for (int row = 0; row < harness::listRowCount(list); ++row)
            rows.push_back(harness::listCell(list, row, 0) + L"|" + harness::listCell(list, row, 1));
        return rows;
    }
};

} // namespace find_files_test
