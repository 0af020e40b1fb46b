// The list's narrow face: its selection as a value, the directory it shows,
// and what the code that ran an operation tells it changed.
#include "panel/file_list_window.h"

#include "common/settings_names.h"
#include "common/settings_store.h"
#include "panel/entry_from_find.h"
#include "panel/entry_rules.h"

#include <algorithm>
#include <iterator>

ListedEntry FileListWindow::listedEntry(int row) const
{
    ListedEntry listed;
    const FileEntry* entry = model.entryAt(row);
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
    named.findData.cFileName = nameToSelect.substr(0, std::size(FindRecord{}.cFileName) - 1);
    deriveNameTexts(named);
    model.selectedName = named.displayName;
    refreshSelecting(nameToSelect);
}

void FileListWindow::entriesRemoved(const std::vector<int>& rows)
{
    const std::vector<int> selected = selectedRows();
    if (!rows.empty() || selected.empty())
        removeRowsAndReselect(selected, rows);
    updateStatus();
}

void FileListWindow::entryAdded(const FindRecord& record)
{
    addRow(fromFindData(record, model.currentPath));
    updateStatus();
}

void FileListWindow::entryRenamed(int row, const FindRecord& record)
{
    FileEntry* entry = model.entryAt(row);
    if (!entry)
        return;
    // The entry keeps its row: its names are made again from the new record.
    entry->findData = record;
    deriveNames(*entry, model.currentPath);
    // A later refresh finds the renamed entry selected again by its new name.
    model.selectedName = entry->displayName;
    SettingsStore::writeText(settings::kSelectedFileName, model.selectedName);
    updateItemCount();
}

void FileListWindow::entryReread(int row, const FindRecord& record)
{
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
    refresh();
    selectEntries(fileNames, markName);
}
