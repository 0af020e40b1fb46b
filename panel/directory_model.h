// The data behind the file list: the current directory's path, its entries in
// a directory group and a file group, the selected row and the selected name.
//
// Rows are the directories first (the parent entry ".." at row 0 below the
// root), then the files. The rules live here in plain C++; listing the file
// system and the settings (loadSettings, reload) are the Win32 side, in
// directory_model.cpp (the pure rules are in directory_model_rules.cpp).
#pragma once

#include <string>
#include <vector>

#include "panel/entry_group.h"
#include "panel/file_entry.h"
#include "panel/sort_order.h"

class DirectoryModel {
public:
    // Both groups empty, nothing selected, the parent entry made.
    DirectoryModel();

    // Win32: currentPath from "Path" and selectedName from "Selected_File_Name".
    void loadSettings();
    // Win32: lists currentPath anew, stores it as "Path", restores the selection.
    void reload();

    // Takes the objects a listing found: drops entries without a name, splits
    // them into the two groups, orders both by name, puts the parent entry in
    // front below the root and restores the selection by name.
    void applyListing(std::vector<FileEntry> listed);
    // The same in steps, for a listing read one entry at a time: empties
    // both groups, takes each entry as it is found, then orders them.
    void beginListing();
    void addListed(FileEntry entry);
    void endListing();

    int entryCount() const { return dirCount() + fileCount(); }
    int dirCount() const { return static_cast<int>(dirs.size()); }
    int fileCount() const { return static_cast<int>(files.size()); }

    // Null for a row outside 0 .. entryCount - 1.
    const FileEntry* entryAt(int row) const;
    FileEntry* entryAt(int row);
    const FileEntry* selectedEntry() const { return entryAt(selection); }
    FileEntry* selectedEntry() { return entryAt(selection); }

    // The text a column shows for a row, zero-terminated; "" for an unknown
    // row or column. The Name, Size and Date texts are made into the model's
    // own room for each and last until the next call for that column.
    const wchar_t* columnText(int row, int column) const;

    // Walks into the selected directory, or up one level for the parent entry;
    // true when currentPath changed (the caller then refreshes).
    bool enterSelected();
    // The part of currentPath after its last "\"; empty at the root.
    std::wstring currentDirName() const;
    // The path of an object of the current directory: currentPath + "\" + name.
    std::wstring pathOf(const FileEntry& entry) const;

    // Appends a copy at the end of its group, unsorted; returns its row.
    int addEntry(const FileEntry& entry);
    // Removes rows given in ascending order: the k-th removal takes row
    // rows[k] - k, each earlier removal having moved the later rows up.
    void removeRows(const std::vector<int>& rows);

    // Toggles the column's direction flag and orders both groups by it: the
    // directories by name (by date for the Date column), the parent entry kept
    // first. An index outside 0 .. 4 does nothing.
    void sortByColumn(int column);

    // The two groups; a row of a group is group[row]. A column sort rewrites
    // only their row orders, so an entry stays where it is stored.
    EntryGroup files;
    EntryGroup dirs;
    std::wstring currentPath;   // "" for the root, else "\a\b", never a trailing "\"
    std::wstring selectedName;  // displayName of the selected entry
    int selection = -1;
    FileEntry parentEntry;
    // One direction flag per column; they last as long as the program.
    int sortDirections[kColumnCount] = {1, 0, 0, 0, 0};

private:
    void restoreSelection();
    bool isParentRow(const EntryGroup& group) const;

    // The last texts served of the columns made when asked.
    mutable std::wstring shownName_;
    mutable wchar_t shownSize_[kSizeTextCapacity] = {};
    mutable wchar_t shownDate_[kDateTextCapacity] = {};
};
