// Copy and Move: entries of one directory copied into the directory picked
// in the tree dialog, recursively for directories, with a question before a
// file is replaced; a move deletes each source it copied whole. The dialog's
// progress view shows the count and the item being copied.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class DirTreeDialog;

// One entry to copy or move.
struct TransferSource {
    std::wstring path;  // its device path
    std::wstring name;  // its file name, the last part of path
    DWORD attributes = 0;
};

// What a copy or move did, for whoever shows the sources' directory.
struct TransferOutcome {
    // Every source was handled (skipped files count as handled); false when
    // it stopped on an error, on Cancel, or was refused (a directory into
    // itself).
    bool done = false;
    enum class Listing {
        Unchanged,      // nothing the directory's list shows has changed
        SourcesMoved,   // a move ran: the sources at `moved` are gone
        CopiesBeside,   // copies were made beside their sources
    };
    Listing listing = Listing::Unchanged;
    // SourcesMoved: the indexes (ascending) of the sources the move deleted.
    std::vector<size_t> moved;
    // CopiesBeside: the file names of every source that was handled.
    std::vector<std::wstring> handled;
};

// The whole operation into targetPath ("" for the root), as the dialog's
// mode says, reporting through the dialog's progress; it changes no list.
TransferOutcome copyOrMove(DirTreeDialog& dialog, const std::vector<TransferSource>& sources,
                           const std::wstring& targetPath);
