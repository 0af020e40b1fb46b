// Copying and moving entries into a picked directory.
#include "fileops/copy_move.h"

#include "common/messages.h"
#include "fileops/copy_move_rules.h"
#include "fileops/dir_tree_dialog.h"
#include "fileops/same_path.h"
#include "fileops/shell_operations.h"
#include "fileops/tree_copy.h"

namespace {

// How many copy names a copy beside its source tries before it gives up
// (the last is then there, and the copy asks before replacing it).
const unsigned kCopyNamesTried = 10000;

// Deletes the sources a move copied whole, in order, until a deletion stops
// the others; records the indexes of those deleted.
bool deleteSources(DirTreeDialog& dialog, const std::vector<std::wstring>& sources,
                   const std::vector<size_t>& indexes, std::vector<size_t>& deleted)
{
    for (size_t i = 0; i < sources.size(); ++i) {
        const DeleteOutcome outcome = deleteObject(sources[i], dialog.dialogWindow);
        if (outcome == DeleteOutcome::Failed)
            showLastError(dialog.dialogWindow);
        if (outcome != DeleteOutcome::Deleted)
            return false;
        deleted.push_back(indexes[i]);
    }
    return true;
}

} // namespace

TransferOutcome copyOrMove(DirTreeDialog& dialog, const std::vector<TransferSource>& picked,
                           const std::wstring& targetPath)
{
    TransferOutcome outcome;
    const bool move = dialog.mode == DirTreeMode::Move;

    // A directory copied into itself or below itself would copy its own copy
    // until the path grows too long: refused before anything is made, also
    // when a link on the target's way leads into it.
    const ObjectChain targetWay(targetPath);
    for (const TransferSource& each : picked) {
        const std::wstring& source = each.path;
        if ((each.attributes & FILE_ATTRIBUTE_DIRECTORY)
            && (isWithinTree(targetPath, source) || targetWay.holds(source))) {
            const std::wstring text = L"Cannot " + std::wstring(move ? L"move " : L"copy ") + source
                                      + L" into itself.";
            MessageBoxW(dialog.dialogWindow, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
            return outcome;
        }
    }

    // The totals are counted first, under the wait cursor, so that the
    // progress can say how far the copy has come.
    beginWaitCursor();
    uint64_t totalItems = 0;
    uint64_t totalBytes = 0;
    for (const TransferSource& each : picked)
        addCopyTotals(each.path, each.attributes, totalItems, totalBytes);
    dialog.switchToProgressView();
    dialog.progressTexts.setTotals(totalItems, totalBytes);
    dialog.working = true;

    TreeCopy run(dialog.copyProgress());
    std::vector<std::wstring> sources;  // those a move deletes: copied whole
    std::vector<size_t> indexes;        // their places in picked, ascending
    bool madeCopyName = false;
    bool failed = false;
    bool stopped = false;  // by the user's Cancel: what was copied whole counts
    for (size_t index = 0; index < picked.size(); ++index) {
        const TransferSource& each = picked[index];
        const std::wstring& source = each.path;
        std::wstring target = targetPath + L"\\" + each.name;
        // The file system ignores letter case: another spelling of the source
        // is the source itself.
        if (samePath(target, source)) {
            if (move) {
                dialog.working = false;
                dialog.progressTexts.finish(false);
                endWaitCursor();
                outcome.done = true;
                return outcome;
            }
            // The first copy name that nothing has taken: nothing is replaced.
            const bool directory = (each.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            for (unsigned number = 1; number <= kCopyNamesTried; ++number) {
                target = targetPath + L"\\" + copyNameFor(each.name, directory, number);
                if (!pathExists(target))
                    break;
            }
            madeCopyName = true;
        }
        run.skipped = false;
        if (!run.copyItem(source, target, each.attributes)) {
            if (run.cancelled)
                stopped = true;
            else
                failed = true;
            break;
        }
        outcome.handled.push_back(each.name);
        // What was left uncopied below an entry keeps its source and its row.
        if (!run.skipped) {
            sources.push_back(source);
            indexes.push_back(index);
        }
    }

    dialog.progressTexts.finish(!failed && !stopped);
    dialog.working = false;

    if (!failed && !stopped && !run.linkedDirectories.empty()) {
        const std::wstring text = notCopiedText(run.linkedDirectories);
        MessageBoxW(dialog.dialogWindow, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
    }
    if (move) {
        outcome.listing = TransferOutcome::Listing::SourcesMoved;
        if (!failed && !deleteSources(dialog, sources, indexes, outcome.moved))
            failed = true;
    } else if (madeCopyName) {
        outcome.listing = TransferOutcome::Listing::CopiesBeside;
    }
    endWaitCursor();
    outcome.done = !failed && !stopped;
    return outcome;
}
