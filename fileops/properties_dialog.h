// The properties of one entry of a directory: its full path, size and three
// time stamps as its listing read them, and the read-only and hidden switches.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/default_dialog.h"
#include "dialogs/shown_dialog.h"
#include "pocketpc/find_record.h"

// What the caller gives a show: the entry as listed.
struct PropertiesRequest {
    std::wstring directory;  // "" for the root, else "\a\b"
    FindRecord entry = {};
    int64_t size = 0;        // as listed (a directory's total after Size)
    std::wstring sizeText;
};

// What a show found and did.
struct PropertiesOutcome {
    // The object was read again when the dialog opened: record is how it is now.
    bool reread = false;
    FindRecord record = {};
    // OK wrote the switches as they are here.
    bool applied = false;
    bool readOnly = false;
    bool hidden = false;
};

class PropertiesDialog : public DefaultDialog, public ShownDialog<PropertiesDialog> {
public:
    // Shows the properties of the requested entry, owned by owner; returns
    // what it found and did once the dialog has closed.
    static PropertiesOutcome show(HWND owner, const PropertiesRequest& request);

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

    // Per show: the entry as listed, then as read again; its directory and
    // its device path (any length).
    PropertiesRequest request;
    FindRecord entry = {};
    std::wstring directoryPath;
    std::wstring fullPath;
    PropertiesOutcome outcome;
    // The entry is a link: its switches would reach the object it points to,
    // outside this directory, so they are shown and left alone.
    bool isLink = false;

protected:
    INT_PTR onCreate(HWND dialog) override;
    void onClose(HWND dialog) override;
    // "Apply these attributes to "plan.txt"?"
    bool okQuestion(std::wstring& text) override;

private:
    void onInitDialog(HWND dialog);
    HWND addLabel(const wchar_t* text, int x, int y, int width);
    // Scrolls the path field so that the path's end, the name, is in view.
    void showPathEnd();
    int valueX() const { return margin + 12 * charWidth; }
    int valueWidth() const { return clientWidth - 2 * margin - 12 * charWidth; }
};
