// The properties of the list's selected entry: its full path, size and three
// time stamps as the list read them, and the read-only and hidden switches.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/default_dialog.h"
#include "panel/file_entry.h"

class PropertiesDialog : public DefaultDialog {
public:
    // Shows the properties of the list's selected entry, owned by owner;
    // returns when the dialog has closed. Does nothing when no entry (or the
    // parent entry) is selected.
    static void show(HWND owner);
    // The dialog on the screen, null when none shows; valid only while it shows.
    static PropertiesDialog* shown();

    void layout(HWND dialog) override;

    // Writes the checked attributes, every other bit kept; false, with the
    // reason in the last error, when the file system refused.
    bool apply(HWND dialog) override;

    // The controls of this show; null before they exist and once it has ended.
    HWND dialogWindow = nullptr;
    HWND nameEdit = nullptr;
    HWND sizeField = nullptr;
    HWND hiddenCheck = nullptr;
    HWND readOnlyCheck = nullptr;

    // Per show: the entry in the list's model (not owned), its directory and
    // its device path (any length).
    FileEntry* entry = nullptr;
    std::wstring directoryPath;
    std::wstring fullPath;
    // The entry is a link: its switches would reach the object it points to,
    // outside this directory, so they are shown and left alone.
    bool isLink = false;

protected:
    INT_PTR onCreate(HWND dialog) override;
    void onClose(HWND dialog) override;

private:
    void onInitDialog(HWND dialog);
    HWND addLabel(const wchar_t* text, int x, int y, int width);
    // Scrolls the path field so that the path's end, the name, is in view.
    void showPathEnd();
    int valueX() const { return margin + 12 * charWidth; }
    int valueWidth() const { return clientWidth - 2 * margin - 12 * charWidth; }
};
