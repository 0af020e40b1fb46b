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
#include "panel/list_popup_menus.h"

class FileListWindow {
public:
    // Builds the windows, the columns, the popup menus and the model, lists the
    // stored directory and, as its last step, publishes itself in appState.fileList.
    explicit FileListWindow(HWND frame);
    ~FileListWindow();
    FileListWindow(const FileListWindow&) = delete;
    FileListWindow& operator=(const FileListWindow&) = delete;

    // Re-lists the current directory and restores the selection by name.
    void refresh();
    // The same, with the entry of that file name selected when it is listed:
    // entries of one display name ("readme" and "readme.txt") are told apart.
    void refreshSelecting(const std::wstring& fileName);
    // Tells the list view the model's row count.
    void updateItemCount();
    // Appends an entry as the last row of its group (unsorted) and keeps the
    // selection on the entries that had it; returns the new row.
    int addRow(const FileEntry& entry);
    // "Dirs:%d Files:%d Selected:%s%s%s" for the current selection.
    void updateStatus();
    // Takes the list view's selection mark into the model and the settings.
    void selectionChanged();
    // The frame caption from the current directory; focus to the list.
    void updateTitle();
    // Fits the windows to a new client rectangle of the frame.
    void relayout(const RECT& client);
    // Stores the five column widths.
    void saveColumnWidths();

    // Commands on the selection that need no dialog.
    void openSelected();
    void viewSelected();
    void sizeSelected();
    void deleteSelected();
    static void shellOpen(const std::wstring& path);
    // Bytes of a file, or of everything below a directory.
    static uint64_t pathSize(const std::wstring& path);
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
    // currentPath + "\" + the entry's file name.
    std::wstring fullPathOf(const FileEntry& entry) const { return model.pathOf(entry); }

    HINSTANCE instanceHandle = nullptr;
    HWND statusBar = nullptr;
    PopupMenuSet menus;
    HWND container = nullptr;
    HWND listView = nullptr;
    DirectoryModel model;

private:
    static LRESULT CALLBACK containerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK listViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void createColumns(int frameWidth);
    void getDisplayInfo(LVITEMW& item);
    void onColumnClick(int column);
    void onArrowKey(UINT key);
    void onDoubleTap();
    void onCommand(UINT command);
    void markRow(int row, bool selected);
    void setSelected(int row, bool selected);
    void forgetRows();
    // A change of the list view's selection: into the model now, or once the
    // list view has finished the message that made it.
    void onSelectionNotice();

    int selectionBusy = 0;      // inside a message of the list view, or a refresh
    int selectionIgnored = 0;   // changes that are not the user's (new row count)
    bool selectionPending = false;
    // Clears the selection before the list view makes a new one.
    OwnerDataSelection ownerSelection;
};
