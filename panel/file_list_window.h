// The file list: a container filling the frame, with a status bar at the
// bottom and an owner-data report list view of one directory above it.
// The list view holds no texts: every row is served from the DirectoryModel.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/owner_data_selection.h"
#include "fileops/storage_card_rules.h"
#include "panel/directory_model.h"
#include "panel/list_order.h"
#include "panel/list_popup_menus.h"
#include "panel/type_to_find_rules.h"
#include "pocketpc/find_record.h"

// One entry of the list as the code outside it sees it: its row, its device
// path and what the listing read of it.
struct ListedEntry {
    int row = -1;
    std::wstring path;  // the directory's path + "\" + the file name
    FindRecord findData = {};
    int64_t size = 0;
    std::wstring sizeText;
    bool isDirectory = false;
    bool isParent = false;  // the parent entry "..", never an object
};

// The list's selection as a value: what a command acts on.
struct ListSelection {
    std::wstring directory;  // "" for the root
    // The selected rows, in row order.
    std::vector<ListedEntry> entries;
    // The entry the list's single-entry commands act on (its selected row);
    // row -1 when there is none.
    ListedEntry current;
    // The file name of the row the selection mark is on, selected or not;
    // empty for none or the parent entry.
    std::wstring markName;
};

// What a command that needs more than the list (a dialog, the viewer) is
// handed to: the program gives the list one.
class ListCommandSink {
public:
    virtual ~ListCommandSink() = default;
    // Runs a command of the list's menus that the list does not run itself.
    virtual void runListCommand(UINT command) = 0;
};

class FileListWindow {
public:
    // Builds the windows, the columns, the popup menus and the model, lists the
    // stored directory and, as its last step, publishes itself in appState.fileList.
    // Commands it does not run itself go to sink (none: they do nothing).
    FileListWindow(HWND frame, ListCommandSink* sink);
    ~FileListWindow();
    FileListWindow(const FileListWindow&) = delete;
    FileListWindow& operator=(const FileListWindow&) = delete;

    // Lists the directory at path; with a file name, that entry is selected
    // when it is listed (isDirectory tells how its name shows), else the
    // selection is restored by the stored name.
    void showDirectory(const std::wstring& path, const std::wstring& nameToSelect = std::wstring(),
                       bool isDirectory = false);
    // Re-lists the current directory and restores the selection by name.
    void refresh();
    // The selected entries, the current one and the mark's name.
    ListSelection selection() const;
    // The directory listed: "" for the root, else "\a\b".
    const std::wstring& currentDirectory() const { return model.currentPath; }

    // What an operation changed, told by whoever ran it.
    // These rows (ascending) are gone: they leave the list, and the
    // selection follows as after Delete (the selected rows that stay keep
    // it; with none, the entry that followed the first row gone, or the
    // last row when nothing followed). With none gone, only an empty
    // selection moves.
    void entriesRemoved(const std::vector<int>& rows);
    // An object made in the listed directory: it joins its group where the
    // list's order puts it, alone selected and in view.
    void entryAdded(const FindRecord& record);
    // The entry at row was renamed to what record holds: it moves to where
    // the list's order puts its new name, alone selected and in view.
    void entryRenamed(int row, const FindRecord& record);
    // The entry at row was read again (its switches and times as they are now).
    void entryReread(int row, const FindRecord& record);
    // The entry at row had its read-only and hidden switches written: its
    // Attr column shows them.
    void attributesChanged(int row, bool readOnly, bool hidden);
    // Re-lists, then selects exactly the entries of these file names, the
    // mark on the one named markName (none: where it is).
    void relistSelecting(const std::vector<std::wstring>& fileNames, const std::wstring& markName);

    // Takes the list view's selection mark into the model and the settings.
    void selectionChanged();
    // The frame caption from the current directory; focus to the list.
    void updateTitle();
    // Fits the windows to a new client rectangle of the frame.
    void relayout(const RECT& client);
    // Stores the five column widths.
    void saveColumnWidths();

    // The list view: the owner of what is shown for the list's commands.
    HWND window() const { return listView; }
    HWND statusWindow() const { return statusBar; }
    // What the list shows, read-only.
    const DirectoryModel& contents() const { return model; }
    // currentPath + "\" + the entry's file name.
    std::wstring fullPathOf(const FileEntry& entry) const { return model.pathOf(entry); }

private:
    // Test and benchmark code reaches the list's insides through this.
    friend struct FileListProbe;

    static LRESULT CALLBACK containerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK listViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The same as refresh, with the entry of that file name selected when it
    // is listed: entries of one display name ("readme" and "readme.txt") are
    // told apart.
    void refreshSelecting(const std::wstring& fileName);
    // Tells the list view the model's row count.
    void updateItemCount();
    // Adds an entry where the list's order puts it; returns its row.
    int addRow(const FileEntry& entry);
    // "Dirs:%d Files:%d Selected:%s%s%s" for the current selection.
    void updateStatus();
    ListedEntry listedEntry(int row) const;

    // Commands on the selection that need no dialog.
    void openSelected();
    void sizeSelected();
    void deleteSelected();
    // False, after naming it to the user, when the path or anything below it is read-only.
    bool checkDeletable(const std::wstring& path);
    // True, after naming it to the user, when a selected row is a storage
    // card, which Move and Delete never act on.
    bool refusesStorageCard(CardCommand command);

    // Popup menus: at a screen point over a selected row (tap-and-hold), or
    // below the selected row with the program commands added (Enter key).
    void showPopupAt(int x, int y, bool full);
    void showPopupForSelection();

    // Takes the removed rows (ascending) out of the model and the list view;
    // the selected rows that stay are selected at their new numbers, which
    // it returns.
    std::vector<int> removeSelectedRows(const std::vector<int>& selected, const std::vector<int>& removed);
    // removeSelectedRows, then the selection mark, the model and the stored
    // selection follow: the mark on the first selected row that stays, else
    // on row 0, else nowhere.
    void removeRowsAndReselect(const std::vector<int>& selected, const std::vector<int>& removed);
    // Selects exactly the entries of these file names (as listed), wherever
    // a re-listing put them, with the selection mark on the entry named
    // markName (none: where it is); the model and the status line follow.
    void selectEntries(const std::vector<std::wstring>& fileNames, const std::wstring& markName);
    // The selected rows of the list view, ascending.
    std::vector<int> selectedRows() const;

    // The entries selected and the one the selection mark is on, by their
    // file names, so that they are found again wherever the rows go.
    struct ChosenEntries {
        std::vector<std::wstring> names;  // ascending; the parent entry is not among them
        bool parent = false;              // the parent entry is selected
        std::wstring markName;            // empty: no mark, or on the parent entry
        bool markOnParent = false;
    };
    ChosenEntries chosenEntries() const;
    // Selects exactly the chosen entries where they are now, the mark on
    // its entry (not found: where it is) and in view; the model and the
    // status line follow.
    void reselect(const ChosenEntries& chosen);
    // Selects these rows (ascending) and no other, the mark on the first
    // and in view; the model and the status line follow.
    void selectOnly(const std::vector<int>& rows);

    // Keys: a typed letter finds the next entry by its beginning; Del
    // deletes the selection, Backspace goes up, Ctrl+A selects every entry
    // but the parent entry.
    void onChar(wchar_t unit, uint32_t time);
    void goUp();
    void selectAll();
    // "Select...": asks for a mask and selects the entries it matches.
    void selectByMask();

    void createColumns(int frameWidth);
    void getDisplayInfo(LVITEMW& item);
    void onColumnClick(int column);
    void onArrowKey(UINT key);
    void onDoubleTap();
    void onCommand(UINT command);
    void markRow(int row, bool selected);
    void setSelected(int row, bool selected);
    void forgetRows();
    // Clears every row's selection (and focus, with withFocus); a few rows
    // one by one, many as one change of all rows.
    void unselectRows(bool withFocus);
    // A change of the list view's selection: into the model now, or once the
    // list view has finished the message that made it.
    void onSelectionNotice();

    ListCommandSink* sink_ = nullptr;
    HINSTANCE instanceHandle = nullptr;
    HWND statusBar = nullptr;
    PopupMenuSet menus;
    HWND container = nullptr;
    HWND listView = nullptr;
    DirectoryModel model;
    // How the rows are ordered now: by the last listing or column sort.
    ListOrder order_;
    TypeToFind typeToFind_;
    std::wstring lastMask_ = L"*.*";

    int selectionBusy = 0;      // inside a message of the list view, or a refresh
    int selectionIgnored = 0;   // changes that are not the user's (new row count)
    bool selectionPending = false;
    // Clears the selection before the list view makes a new one.
    OwnerDataSelection ownerSelection;
};
