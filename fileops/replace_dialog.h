// The question before a copy replaces a file: Yes, Yes to all, No, No to all
// or Cancel, on one dialog fitted to the screen. The buttons carry the ids a
// message box's would (and the text the id a message box's text has), so
// that it reads as a message box to whoever looks at it.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/default_dialog.h"
#include "dialogs/shown_dialog.h"
#include "fileops/copy_progress.h"

// The ids of the two "to all" buttons (Yes, No and Cancel have the
// standard ones).
constexpr int kIdYesToAll = 0x0100;
constexpr int kIdNoToAll = 0x0101;

class ReplaceDialog : public DefaultDialog, public ShownDialog<ReplaceDialog> {
public:
    // Asks question over owner; Cancel when the dialog is closed another
    // way (the menu bar's Cancel, Escape, a close from outside).
    static ReplaceAnswer ask(HWND owner, const std::wstring& question);

    void layout(HWND dialog) override;

    HWND dialogWindow = nullptr;
    HWND text = nullptr;
    // Yes, Yes to all, No, No to all, Cancel.
    HWND buttons[5] = {};

protected:
    INT_PTR onCreate(HWND dialog) override;
    bool onCommand(HWND dialog, WPARAM wParam, LPARAM lParam) override;

private:
    ReplaceDialog() = default;

    std::wstring question_;
    ReplaceAnswer answer_ = ReplaceAnswer::Cancel;
    bool answered_ = false;
};
