// The viewer's Tools dialog: the code page, the font face and size of the
// text, white on black and stylus selection, stored as the viewer's settings
// when the user confirms.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/default_dialog.h"
#include "dialogs/shown_dialog.h"

// What the user confirmed in Tools, as it was stored.
struct ToolsChoice {
    int codePage = 0;
    std::wstring fontName;
    int fontSize = 0;
    bool blackScreen = false;
    bool enableSelection = false;
};

class ToolsDialog : public DefaultDialog, public ShownDialog<ToolsDialog> {
public:
    // Runs a dialog owned by owner; the choice when the user confirmed it
    // (then also stored as the five settings), none otherwise.
    static std::optional<ToolsChoice> show(HWND owner);
    // The same with the code page list showing codePage, the one the
    // caller's text is decoded in, rather than the stored "Code_Page".
    static std::optional<ToolsChoice> show(HWND owner, int codePage);

    void layout(HWND dialog) override;

    // Writes "Code_Page", "Font_Name", "Font_Size", "Black_Screen" and
    // "Enable_Selection" from the controls and returns them. With no font
    // item selected the stored "Font_Name" is kept. The system's code page
    // and face, shown when none was stored, are stored as none.
    ToolsChoice storeToolsSettings();

    // The window and controls of this show; null before they exist and
    // once it has ended.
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

    // What this show stored; none unless the user confirmed.
    std::optional<ToolsChoice> stored;
    // With none stored, the items of the system's code page and of the
    // system font's face that the lists show instead; -1 when not shown.
    int defaultCodePageItem = -1;
    int systemFaceItem = -1;
    // Whether this show found no face stored (none, or not a text).
    bool noFaceStored = true;
    // The code page the list shows at first; -1: the stored "Code_Page".
    int shownCodePage = -1;

    // The faces offered in the font list: the empty name (the system font's
    // own face) first, then the display's font families in the order they
    // were first enumerated, each once and without the vertical "@" forms.
    // Filled at the first show of the program's run.
    static std::vector<std::wstring> fontNames;

protected:
    INT_PTR onCreate(HWND dialog) override;
    bool onCommand(HWND dialog, WPARAM wParam, LPARAM lParam) override;
    bool onMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    bool apply(HWND dialog) override;
    void onClose(HWND dialog) override;
    bool okQuestion(std::wstring& text) override
    {
        text = L"Apply these settings?";
        return true;
    }

private:
    // The face stored when the dialog opened.
    std::wstring storedFace;

    void onInitDialog(HWND dialog);
    void fillCodePages();
    void fillFontList();
    void showFaceFromStart();
    void forgetControls();
};
