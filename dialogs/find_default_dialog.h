// The base of the two find dialogs: the text to look for and the "Match
// case" box, filled from the settings the find dialogs and the viewer share.
#pragma once

#include <windows.h>

#include "dialogs/default_dialog.h"

class FindDefaultDialog : public DefaultDialog {
public:
    // Creates the dialog's controls and prepares the dialog window; the
    // dialog procedure calls it for WM_INITDIALOG. Ends in createFindControls.
    virtual void createControls(HWND dialog) = 0;

    // The shared step after a dialog's own leading controls: the frame's
    // title "Find", the text field with the stored "Find_Text" (empty when
    // that is longer than the field's 64 characters), the "Match case" box
    // checked when "Match_Case" is 1, then initDialogWithCancel.
    void createFindControls(HWND dialog);

    // The field holds at most this many characters.
    static constexpr int kTextLimit = 64;

    // The controls of the current show; null before they exist.
    HWND textEdit = nullptr;
    HWND matchCaseBox = nullptr;
};
