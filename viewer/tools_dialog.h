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
    // stored "Font_Name" is kept. The system's code page and face, shown
    // when none was stored, are stored as none. Cannot fail.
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
    // With none stored, the items of the system's code page and of the
    // system font's face that the lists show instead; -1 when not shown.
    int defaultCodePageItem = -1;
    int systemFaceItem = -1;
    // Whether this show found no face stored (none, or not a text).
    bool noFaceStored = true;

    // The faces offered in the font list: the empty name (the system font's
    // own face) first, then the display's font families in the order they
    // were first enumerated, each once and without the vertical "@" forms.
    // Filled at the first show of the program's run.
    static std::vector<std::wstring> fontNames;

private:
    void onInitDialog(HWND dialog);
    void fillCodePages();
    void fillFontList();
    void showFaceFromStart();
    void forgetControls();
};
