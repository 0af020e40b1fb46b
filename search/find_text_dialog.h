// The viewer's find-text prompt: a label, the text field and "Match case";
// confirmed, it stores "Find_Text" and "Match_Case" for the caller to search.
#pragma once

#include <windows.h>

#include "search/find_default_dialog.h"

// True when the latest show of the prompt stored the settings.
extern bool findTextConfirmed;

class FindTextDialog : public FindDefaultDialog {
public:
    // The one object of the class, kept in appState.findTextDialog.
    static FindTextDialog& instance();
    // Runs the prompt owned by owner; true when "Find_Text"/"Match_Case" were stored.
    static bool show(HWND owner);
    // Sends WM_CLOSE to the prompt if it is open (the viewer closing).
    static void closeIfOpen();
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    void createControls(HWND dialog) override;
    void layout(HWND dialog) override;

    // Stores the field as "Find_Text" and the box as "Match_Case" (1 or 0).
    void storeSettings();

    // The window and label of the current show; null when none is open.
    HWND dialogWindow = nullptr;
    HWND textLabel = nullptr;

private:
    void forgetControls();
};
