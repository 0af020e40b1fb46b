// The dialog that asks for one name, then renames an entry of a directory or
// creates an empty file or a directory in it. The soft input panel is up
// while it shows.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/default_dialog.h"
#include "dialogs/shown_dialog.h"
#include "fileops/file_name_rules.h"
#include "pocketpc/find_record.h"

// What the caller gives a show.
struct FileNameRequest {
    FileNameMode mode = FileNameMode::Rename;
    // The directory acted in: "" for the root, else "\a\b".
    std::wstring directory;
    // Rename: the entry's record as listed (its name is the initial text).
    FindRecord entry = {};
};

// What a show did.
struct FileNameOutcome {
    // Renamed, or made: the directory changed.
    bool changed = false;
    // Rename: the entry's new record (read again, or the old one with the
    // new name when it cannot be read). New File and New Dir: the new
    // object's record, valid only when listed is set (it was found again).
    FindRecord record = {};
    bool listed = false;
};

class FileNameDialog : public DefaultDialog, public ShownDialog<FileNameDialog> {
public:
    // Takes this show's mode, caption, initial name and limit from the
    // request, then runs the dialog; returns what it did once it has closed.
    // Rename of a storage card is refused before anything shows.
    static FileNameOutcome show(HWND owner, const FileNameRequest& request);

    void layout(HWND dialog) override;

    // Renames or creates with the typed name and records what it did in
    // outcome; false, with the reason in the last error, when nothing was done.
    bool apply(HWND dialog) override;

    // Per show; the control handles are null once the dialog has closed.
    FileNameMode mode = FileNameMode::Rename;
    HWND edit = nullptr;
    HWND label = nullptr;
    std::wstring labelText;
    std::wstring initialText;
    int maxLength = 0;
    std::wstring directory;
    FindRecord entry = {};
    FileNameOutcome outcome;

protected:
    INT_PTR onCreate(HWND dialog) override;
    void onClose(HWND dialog) override;
    // "Rename "a.txt" to "b.txt"?", "Create the file "x"?", "Create the directory "New"?".
    bool okQuestion(std::wstring& text) override;

private:
    void onInitDialog(HWND dialog);
    // Whether the name is the renamed entry's own: renaming it to itself
    // does nothing, whatever the name.
    bool isSelectedName(const std::wstring& name) const;
    bool renameSelected(const std::wstring& name);
    bool createObject(const std::wstring& name);
};
