// The dialog that asks for one name, then renames the selected entry of the
// file list or creates an empty file or a directory in its directory. The
// soft input panel is up while it shows.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/default_dialog.h"
#include "fileops/file_name_rules.h"

class FileNameDialog : public DefaultDialog {
public:
    // Takes this show's mode, caption, initial name and limit from the file
    // list, then runs the dialog; returns when it has closed. Rename with no
    // selected entry, or with the parent entry, shows nothing.
    static void show(HWND owner, FileNameMode mode);
    // The dialog on the screen, null when none shows; valid only while it shows.
    static FileNameDialog* shown();

    void layout(HWND dialog) override;

    // Renames or creates with the typed name and updates the list's rows;
    // false, with the reason in the last error, when nothing was done.
    bool apply(HWND dialog) override;

    // Per show; the control handles are null once the dialog has closed.
    FileNameMode mode = FileNameMode::Rename;
    HWND edit = nullptr;
    HWND label = nullptr;
    std::wstring labelText;
    std::wstring initialText;
    int maxLength = 0;

protected:
    INT_PTR onCreate(HWND dialog) override;
    void onClose(HWND dialog) override;

private:
    void onInitDialog(HWND dialog);
    // Whether the name is the selected entry's own: renaming it to itself
    // does nothing, whatever the name.
    bool isSelectedName(const std::wstring& name) const;
    bool renameSelected(const std::wstring& name);
    bool createObject(const std::wstring& name);
};
