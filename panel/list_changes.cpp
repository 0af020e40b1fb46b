// The list's narrow face: its selection as a value, the directory it shows,
// and what the code that ran an operation tells it changed.
#include "panel/file_list_window.h"

#include "common/settings_names.h"
#include "common/settings_store.h"
#include "dialogs/owner_data_selection.h"
#include "panel/entry_from_find.h"
#include "panel/entry_rules.h"
#include "pocketpc/pocketpc_shell.h"

#include <algorithm>
#include <iterator>

// Hands the list's rows out as values and brings the model and the list view back in step after an
// operation. The list view holds its selection by row number, so code that moves rows clears the
// selection first and sets it again at the new numbers. Across a re-listing, where numbers may
// differ, the selection travels as sorted names plus the mark: chosenEntries takes it and reselect
// puts it back. selectionIgnored is a counter raised around such steps and lowered by as much,
// after which selectionChanged is called once for the final state.
ListedEntry FileListWindow::listedEntry(int row) const
{
    ListedEntry listed;
    const FileEntry* entry = model.entryAt(row);
    // A row with no entry gives the default value, so selection() can pass model.selection here
    // without checking it first.
    if (!entry)
        return listed;
    listed.row = row;
    listed.path = model.pathOf(*entry);
    listed.findData = entry->findData;
    listed.size = entry->size;
    listed.sizeText = entry->sizeText;
    listed.isDirectory = entry->isDirectory != 0;
    listed.isParent = isParentEntry(*entry);
    return listed;
}

ListSelection FileListWindow::selection() const
{
    ListSelection chosen;
    chosen.directory = model.currentPath;
    for (int row : selectedRows())
        chosen.entries.push_back(listedEntry(row));
    chosen.current = listedEntry(model.selection);
    // The list view answers -1 when it has no mark, so the entry is checked before use. A mark on
    // the parent entry leaves markName empty.
    const FileEntry* marked =
        model.entryAt(static_cast<int>(SendMessageW(listView, LVM_GETSELECTIONMARK, 0, 0)));
    if (marked && !isParentEntry(*marked))
        chosen.markName = findRecordName(marked->findData);
    return chosen;
}

void FileListWindow::showDirectory(const std::wstring& path, const std::wstring& nameToSelect, bool isDirectory)
{
    model.currentPath = path;
    if (nameToSelect.empty()) {
        refresh();
        return;
    }
    // Restored by its display name first, as a re-listing restores it; then
    // by its own name, which only it has.
    FileEntry named;
    named.isDirectory = isDirectory ? 1 : 0;
    // Cut to one unit less than the record's field, which leaves room for the terminating null.
    // refreshSelecting still gets the whole name.
    named.findData.cFileName = nameToSelect.substr(0, std::size(FindRecord{}.cFileName) - 1);
    deriveNameTexts(named);
    model.selectedName = named.displayName;
    refreshSelecting(nameToSelect);
}

void FileListWindow::entriesRemoved(const std::vector<int>& rows)
{
    const std::vector<int> selected = selectedRows();
    // With nothing removed and rows still selected, the selection is left alone. With nothing
    // removed and nothing selected, the call still runs, and its fallback marks row 0 if the list
    // has entries.
    if (!rows.empty() || selected.empty())
        removeRowsAndReselect(selected, rows);
    updateStatus();
}

void FileListWindow::entryAdded(const FindRecord& record)
{
    selectOnly({addRow(fromFindData(record, model.currentPath))});
}

void FileListWindow::entryRenamed(int row, const FindRecord& record)
{
    FileEntry* entry = model.entryAt(row);
    if (!entry)
        return;
    // The old rows are unmarked while their numbers still hold, because placeInOrder may shift
    // every row between the old place and the new one. If row 7 moves to 3, the former rows 3 to 6
    // become 4 to 7. The entry pointer is not used after the move, as it may then point at another
    // entry.
    ++selectionIgnored;
    for (int selectedRow : selectedRows())
        markRow(selectedRow, false);
    // Its names are made again from the new record, and its row follows them.
    entry->findData = record;
    deriveNames(*entry, model.currentPath);
    const int placed = placeInOrder(model, row, order_);
    updateItemCount();
    --selectionIgnored;
    selectOnly({placed});
}

void FileListWindow::entryReread(int row, const FindRecord& record)
{
    // Only the find record is replaced: the derived names and the row's place stay as they are, so
    // a record with a different name belongs in entryRenamed.
    if (FileEntry* entry = model.entryAt(row))
        entry->findData = record;
}

void FileListWindow::attributesChanged(int row, bool readOnly, bool hidden)
{
    if (FileEntry* entry = model.entryAt(row))
        entry->attributeText = makeAttributeText(readOnly, hidden);
    updateItemCount();
}

void FileListWindow::relistSelecting(const std::vector<std::wstring>& fileNames, const std::wstring& markName)
{
    // The re-listing comes first, since the names are looked up among the new rows. A name no
    // longer listed is passed over.
    refresh();
    selectEntries(fileNames, markName);
}

FileListWindow::ChosenEntries FileListWindow::chosenEntries() const
{
    ChosenEntries chosen;
    for (int row : selectedRows()) {
        const FileEntry* entry = model.entryAt(row);
        if (!entry)
            continue;
        if (isParentEntry(*entry))
            chosen.parent = true;
        else
            chosen.names.push_back(findRecordName(entry->findData));
    }
    // reselect searches these names by halves, so they must be in the plain unit order that its
    // comparison uses.
    std::sort(chosen.names.begin(), chosen.names.end());
    if (const FileEntry* marked = model.entryAt(static_cast<int>(SendMessageW(listView, LVM_GETSELECTIONMARK, 0, 0)))) {
        if (isParentEntry(*marked))
            chosen.markOnParent = true;
        else
            chosen.markName = findRecordName(marked->findData);
    }
    return chosen;
}

void FileListWindow::reselect(const ChosenEntries& chosen)
{
    // Names compared exactly, as the directory listed them, straight from
    // the find records: a directory of 100,000 entries is walked without
    // making a text per row.
    auto before = [](const std::wstring& name, const wchar_t* listed) { return name.compare(listed) < 0; };
    auto isChosen = [&](const wchar_t* listed) {
        // lower_bound gives the first chosen name not before the listed one, which need not be
        // equal. With "a.txt" and "c.txt" chosen, a listed "b.txt" lands on "c.txt", and the
        // second comparison turns it down.
        const auto found = std::lower_bound(chosen.names.begin(), chosen.names.end(), listed, before);
        return found != chosen.names.end() && found->compare(listed) == 0;
    };
    std::vector<int> rows;
    int markAt = -1;
    bool markSelected = false;
    for (int row = 0; row < model.entryCount(); ++row) {
        const FileEntry* entry = model.entryAt(row);
        if (!entry)
            continue;
        if (isParentEntry(*entry)) {
            if (chosen.parent)
                rows.push_back(row);
            if (chosen.markOnParent) {
                markAt = row;
                // The mark can sit on a row that was not selected, so whether its row is selected
                // is kept apart from where it is.
                markSelected = chosen.parent;
            }
            continue;
        }
        const wchar_t* name = entry->findData.cFileName;
        const bool selected = !chosen.names.empty() && isChosen(name);
        if (selected)
            rows.push_back(row);
        if (!chosen.markName.empty() && chosen.markName.compare(name) == 0) {
            markAt = row;
            markSelected = selected;
        }
    }
    ++selectionIgnored;
    unselectRows(true);
    for (int row : rows)
        setSelected(row, true);
    // Still -1 when the marked entry is gone from the listing: the mark is then not placed here.
    if (markAt >= 0) {
        if (markSelected) {
            markRow(markAt, true);
        } else {
            // The mark is moved by messages of its own, because markRow with true would also
            // select a row that was not selected before.
            SendMessageW(listView, LVM_SETSELECTIONMARK, 0, markAt);
            SendMessageW(listView, LVM_ENSUREVISIBLE, static_cast<WPARAM>(markAt), FALSE);
        }
    }
    --selectionIgnored;
    selectionChanged();
    updateStatus();
}

void FileListWindow::selectOnly(const std::vector<int>& rows)
{
    ++selectionIgnored;
    unselectRows(true);
    for (int row : rows)
        setSelected(row, true);
    // The first row given takes the mark, so the order of rows matters to callers; with no rows
    // this just clears the selection.
    if (!rows.empty())
        markRow(rows.front(), true);
    --selectionIgnored;
    // With a mark, the selection change renews the status line itself.
    selectionChanged();
    if (rows.empty())
        updateStatus();
}
