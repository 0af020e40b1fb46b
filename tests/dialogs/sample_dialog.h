// A dialog of the tests' own on the dialog base: one edit control placed by
// its layout, an action whose outcome the test chooses, and a record of what
// happened during a show.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/default_dialog.h"

class SampleDialog : public DefaultDialog {
public:
    static SampleDialog& instance();
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // Shows the dialog modally; returns when it has closed.
    static void show(HWND owner);

    void layout(HWND dialog) override;

    // Per show, set by the test before show().
    std::wstring title = L"Sample";
    UINT menuBarId = 0;       // 0: the menu bar with Cancel
    bool textEntry = false;
    bool actionSucceeds = true;
    DWORD failure = ERROR_ACCESS_DENIED;

    // What the show did.
    HWND window = nullptr;
    HWND edit = nullptr;
    int actions = 0;
    int charsSeen = 0;        // WM_CHAR seen by the edit's subclass
    int closes = 0;
    int layouts = 0;

private:
    bool apply(HWND dialog);
    static LRESULT CALLBACK editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
};
