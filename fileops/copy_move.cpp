// Copying and moving the list's selection into a picked directory.
#include "fileops/copy_move.h"

#include "common/app_state.h"
#include "common/messages.h"
#include "fileops/copy_move_rules.h"
#include "fileops/dir_tree_dialog.h"
#include "fileops/same_path.h"
#include "fileops/shell_operations.h"
#include "fileops/tree_copy.h"
#include "panel/entry_rules.h"
#include "panel/file_list_window.h"

#include <commctrl.h>

#include <vector>

namespace {

// The selected entries other than the parent entry, with their rows.
struct Picked {
    int row;
    std::wstring name;
    DWORD attributes;
};

std::vector<Picked> pickedEntries(const FileListWindow& list)
{
    std::vector<Picked> picked;
    for (int row : list.selectedRows()) {
        const FileEntry* entry = list.model.entryAt(row);
        if (!entry || isParentEntry(*entry))
            continue;
        picked.push_back(Picked{row, findRecordName(entry->findData), entry->findData.dwFileAttributes});
    }
    return picked;
}

// Deletes the sources a move copied whole, in order; the rows of those
// deleted leave the list, also when a deletion stops the others, and the
// selection follows as after the panel's Delete (with nothing selected, row 0).
bool deleteSources(DirTreeDialog& dialog, FileListWindow& list, const std::vector<std::wstring>& sources,
                   const std::vector<int>& rows)
{
    std::vector<int> deletedRows;
    bool done = true;
    for (size_t i = 0; i < sources.size(); ++i) {
        const DeleteOutcome outcome = deleteObject(sources[i], dialog.dialogWindow);
        if (outcome == DeleteOutcome::Failed)
            showLastError(dialog.dialogWindow);
        if (outcome != DeleteOutcome::Deleted) {
            done = false;
            break;
        }
        deletedRows.push_back(rows[i]);
    }
    const std::vector<int> selected = list.selectedRows();
    if (!deletedRows.empty() || selected.empty())
        list.removeRowsAndReselect(selected, deletedRows);
    return done;
}

} // namespace

bool copyOrMove(DirTreeDialog& dialog, const std::wstring& targetPath)
{
    FileListWindow* list = appState.fileList;
    if (!list)
        return false;
    const bool move = dialog.mode == DirTreeMode::Move;
    const std::wstring& current = list->model.currentPath;
    const std::vector<Picked> picked = pickedEntries(*list);

    // A directory copied into itself or below itself would copy its own copy
    // until the path grows too long: refused before anything is made, also
    // when a link on the target's way leads into it.
    const ObjectChain targetWay(targetPath);
    for (const Picked& each : picked) {
        const std::wstring source = current + L"\\" + each.name;
        if ((each.attributes & FILE_ATTRIBUTE_DIRECTORY)
            && (isWithinTree(targetPath, source) || targetWay.holds(source))) {
            const std::wstring text = L"Cannot " + std::wstring(move ? L"move " : L"copy ") + source
                                      + L" into itself.";
            MessageBoxW(dialog.dialogWindow, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
            return false;
        }
    }

    // The entry the selection mark is on, to find it again after a re-listing.
    std::wstring markName;
    const FileEntry* markEntry =
        list->model.entryAt(static_cast<int>(SendMessageW(list->listView, LVM_GETSELECTIONMARK, 0, 0)));
    if (markEntry && !isParentEntry(*markEntry))
        markName = findRecordName(markEntry->findData);

    beginWaitCursor();
    dialog.switchToProgressView();

    TreeCopy run(dialog.copyProgress());
    std::vector<std::wstring> sources;  // those a move deletes: copied whole
    std::vector<int> rows;              // their rows, ascending
    std::vector<std::wstring> handledNames;  // every processed entry's file name
    bool madeCopyName = false;
    bool failed = false;
    for (const Picked& each : picked) {
        const std::wstring source = current + L"\\" + each.name;
        std::wstring target = targetPath + L"\\" + each.name;
        // The file system ignores letter case: another spelling of the source
        // is the source itself.
        if (samePath(target, source)) {
            if (move) {
                endWaitCursor();
                return true;
            }
            target = copyNameFor(target);
            madeCopyName = true;
        }
        run.skipped = false;
        if (!run.copyItem(source, target, each.attributes)) {
            failed = true;
            break;
        }
        handledNames.push_back(each.name);
        // What was left uncopied below an entry keeps its source and its row.
        if (!run.skipped) {
            sources.push_back(source);
            rows.push_back(each.row);
        }
    }

    if (!failed && !run.linkedDirectories.empty()) {
        const std::wstring text = notCopiedText(run.linkedDirectories);
        MessageBoxW(dialog.dialogWindow, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
    }
    if (move) {
        if (failed) {
            if (list->model.entryCount() > 0 && list->selectedRows().empty())
                list->removeRowsAndReselect({}, {});
        } else if (!deleteSources(dialog, *list, sources, rows)) {
            failed = true;
        }
        list->updateStatus();
    } else if (madeCopyName) {
        // The re-listing renumbers the rows: the entries that were selected
        // are found again by name.
        list->refresh();
        list->selectEntries(handledNames, markName);
    }
    endWaitCursor();
    return !failed;
}
