// Commands on the selection that need no dialog: Open, Size and Delete.
#include "panel/file_list_window.h"

#include "common/messages.h"
#include "fileops/file_tree.h"
#include "fileops/shell_operations.h"
#include "fileops/storage_cards.h"
#include "panel/entry_rules.h"
#include "panel/row_renumbering.h"
#include "resources/resource_ids.h"

#include <algorithm>

void FileListWindow::openSelected()
{
    const FileEntry* entry = model.selectedEntry();
    if (!entry)
        return;
    if (entry->isDirectory) {
        if (model.enterSelected())
            refresh();
        return;
    }
    // A file no program takes is text as far as the user can tell: the
    // viewer shows it instead of the platform's "no program" box.
    switch (shellOpenQuietly(fullPathOf(*entry))) {
    case OpenOutcome::Opened:
        break;
    case OpenOutcome::NoProgram:
        if (sink_)
            sink_->runListCommand(kCommandView);
        break;
    case OpenOutcome::Failed:
        showLastError(listView);
        break;
    }
}

void FileListWindow::sizeSelected()
{
    FileEntry* entry = model.selectedEntry();
    if (!entry || isParentEntry(*entry))
        return;
    const int row = model.selection;
    beginWaitCursor();
    entry->size = 0;
    const uint64_t total = ::pathSize(fullPathOf(*entry));
    entry->size = static_cast<int64_t>(total & 0x7FFFFFFFFFFFFFFFULL);
    entry->showSize();
    const std::wstring text = L"Size of \"" + findRecordName(entry->findData) + L"\": " + entry->sizeText() + L".";
    SendMessageW(listView, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
    updateStatus();
    endWaitCursor();
    MessageBoxW(listView, text.c_str(), L"Size", MB_OK | MB_ICONINFORMATION);
}

// A link goes alone, so nothing it points to can block it: the walk enters
// no link, not even one selected itself.
bool FileListWindow::checkDeletable(const std::wstring& path)
{
    FindRecord found;
    if (!findObject(path, found))
        return true;
    auto writable = [this](const std::wstring& objectPath, const FindRecord& object) {
        if (!(object.dwFileAttributes & kAttributeReadOnly))
            return WalkStep::Enter;
        const std::wstring text = L"Cannot delete a read-only file or directory.\n" + objectPath;
        MessageBoxW(listView, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
        return WalkStep::Stop;
    };
    return walkTree(path, found, TopLink::Skip, writable);
}

bool FileListWindow::refusesStorageCard(CardCommand command)
{
    for (int row : selectedRows()) {
        const FileEntry* entry = model.entryAt(row);
        if (entry && !isParentEntry(*entry) && refuseStorageCard(listView, fullPathOf(*entry), command))
            return true;
    }
    return false;
}

std::vector<int> FileListWindow::removeSelectedRows(const std::vector<int>& selected, const std::vector<int>& removed)
{
    // The list view keeps selection by row number: clear it before the rows
    // move, then select again the rows that stay, at their new numbers. Row
    // by row: clearing them all at once visits every row of the list.
    ++selectionIgnored;
    for (int row : selected)
        markRow(row, false);
    model.removeRows(removed);
    updateItemCount();
    const std::vector<int> kept = survivingRows(selected, removed);
    for (int row : kept)
        setSelected(row, true);
    --selectionIgnored;
    return kept;
}

void FileListWindow::removeRowsAndReselect(const std::vector<int>& selected, const std::vector<int>& removed)
{
    const std::vector<int> kept = removeSelectedRows(selected, removed);
    if (!kept.empty()) {
        markRow(kept.front(), true);
    } else if (model.entryCount() > 0) {
        // The rows before the first one removed kept their numbers, so the
        // entry that followed it (or the next one that stays) has its row
        // now; past the end, the last row.
        const int firstRemoved = removed.empty() ? 0 : *std::min_element(removed.begin(), removed.end());
        markRow(std::min(std::max(firstRemoved, 0), model.entryCount() - 1), true);
    } else {
        SendMessageW(listView, LVM_SETSELECTIONMARK, 0, -1);
    }
    selectionChanged();
}

void FileListWindow::selectEntries(const std::vector<std::wstring>& fileNames, const std::wstring& markName)
{
    ChosenEntries chosen;
    chosen.names = fileNames;
    std::sort(chosen.names.begin(), chosen.names.end());
    chosen.markName = markName;
    reselect(chosen);
}

void FileListWindow::deleteSelected()
{
    const std::vector<int> rows = selectedRows();
    std::vector<int> candidates;
    for (int row : rows) {
        const FileEntry* entry = model.entryAt(row);
        if (entry && !isParentEntry(*entry))
            candidates.push_back(row);
    }
    if (candidates.empty())
        return;  // nothing but the parent entry: there is nothing to delete
    // A card among them: nothing is asked and nothing deleted.
    if (refusesStorageCard(CardCommand::Delete))
        return;

    // The question names the row that is selected, which is the one deleted.
    const std::wstring question = rows.size() == 1
                                      ? L"Delete " + findRecordName(model.entryAt(rows[0])->findData) + L"?"
                                      : std::wstring(L"Delete selected files/dirs?");
    if (MessageBoxW(listView, question.c_str(), L"Confirm", MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return;

    beginWaitCursor();
    bool failed = true;
    std::vector<int> deleted;
    for (int row : candidates) {
        const std::wstring path = fullPathOf(*model.entryAt(row));
        if (!checkDeletable(path)) {
            failed = false;  // the user has been told which object blocks
            break;
        }
        const DeleteOutcome outcome = deleteObject(path, listView);
        failed = outcome == DeleteOutcome::Failed;
        if (outcome != DeleteOutcome::Deleted)
            break;  // failed, or the user kept it when the trash could not take it
        deleted.push_back(row);
    }
    if (failed)
        showLastError(listView);

    removeRowsAndReselect(rows, deleted);
    endWaitCursor();
    SetFocus(listView);
}
