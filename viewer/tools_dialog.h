// The viewer's Tools dialog: the code page, the font face and size of the
// text, white on black and stylus selection, stored as the viewer's settings
// when the user confirms.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/default_dialog.h"

class ToolsDialog : public DefaultDialog {
public:
    // The one object of the class, kept in appState.toolsDialog.
    static ToolsDialog& instance();
    // Runs the dialog owned by owner; true when it stored the five settings.
    static bool show(HWND owner);
    // Sends WM_CLOSE to the dialog if it is open (the viewer closing).
    static void closeIfOpen();
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    void layout(HWND dialog) override;

    // Writes "Code_Page", "Font_Name", "Font_Size", "Black_Screen" and
    // "Enable_Selection" from the controls. With no font item selected the
    // stored "Font_Name" is kept. Cannot fail.
    bool storeToolsSettings();

    // The window and controls of the current show; null when none is open.
    HWND dialogWindow = nullptr;
    HWND codePageLabel = nullptr;
    HWND codePageList = nullptr;
    HWND fontLabel = nullptr;
    HWND sizeLabel = nullptr;
    HWND fontList = nullptr;
    HWND sizeField = nullptr;
    HWND sizeArrows = nullptr;
    HWND blackScreenBox = nullptr;
    HWND selectionBox = nullptr;

    // Whether the latest show stored the settings.
    bool stored = false;

    // The faces offered in the font list: the empty name (the system font's
    // own face) first, then the display's font families in the order they
    // were enumerated. Filled at the first show of the program's run.
    static std::vector<std::wstring> fontNames;

private:
    void onInitDialog(HWND dialog);
    void fillFontList();
    void forgetControls();
};
