// The program's command table.
#include "app/command_table.h"

#include <optional>

#include "common/app_state.h"
#include "fileops/copy_move.h"
#include "fileops/dir_tree_dialog.h"
#include "fileops/file_name_dialog.h"
#include "fileops/properties_dialog.h"
#include "fileops/storage_cards.h"
#include "panel/file_list_window.h"
#include "panel/shell_icons.h"
#include "resources/resource_ids.h"
#include "search/find_files_dialog.h"
#include "viewer/view_file_dialog.h"

namespace {

// New File and New Dir in the listed directory; what is made joins the list.
void createInList(HWND frame, FileNameMode mode)
{
    FileListWindow* list = appState.fileList;
    if (!list)
        return;
    FileNameRequest request;
    request.mode = mode;
    request.directory = list->currentDirectory();
    const FileNameOutcome outcome = FileNameDialog::show(frame, request);
    if (outcome.changed && outcome.listed && appState.fileList)
        appState.fileList->entryAdded(outcome.record);
}

void newFile(HWND frame)
{
    createInList(frame, FileNameMode::NewFile);
}

void newDir(HWND frame)
{
    createInList(frame, FileNameMode::NewDir);
}

// The tree dialog's request with the list's icons, opening at the
// directory the list shows.
DirTreeRequest treeRequest(DirTreeMode mode)
{
    DirTreeRequest request;
    request.mode = mode;
    if (appState.fileList)
        request.startDirectory = appState.fileList->currentDirectory();
    request.images = ShellIcons::instance().smallImageList();
    request.directoryImage = ShellIcons::instance().directoryIcon();
    return request;
}

void exitProgram(HWND frame)
{
    // Sent rather than posted, so the frame's procedure handles it before this returns; a disabled
    // frame ignores it and the program keeps running.
    SendMessageW(frame, WM_CLOSE, 0, 0);
}

// A find's hits are viewed in the text viewer, over the find dialog.
class FindHitViewer : public HitViewer {
public:
    void view(HWND owner, const std::wstring& path) override { openViewer(owner, path); }
    void viewMatch(HWND owner, const std::wstring& path, int first, int last, int codePage) override
    {
        openViewerAt(owner, path, first, last, codePage);
    }
    void closeView() override { ViewFileDialog::closeIfOpen(); }
};

// The directory a find starts in: the one the file list shows.
std::wstring findStartPath()
{
    return appState.fileList ? appState.fileList->currentDirectory() : std::wstring();
}

void findFiles(HWND frame)
{
    FindHitViewer viewer;
    const std::optional<FoundObject> found = FindFilesDialog::show(frame, findStartPath(), viewer);
    // By its own name: a display name may be another entry's too.
    if (found && appState.fileList)
        appState.fileList->showDirectory(found->directory, found->name, found->isDirectory);
}

void goToDir(HWND frame)
{
    const DirTreeOutcome outcome = DirTreeDialog::show(frame, treeRequest(DirTreeMode::GoToDir));
    if (outcome.picked && appState.fileList)
        appState.fileList->showDirectory(outcome.path);
}

void refreshList(HWND)
{
    // The list is null until its constructor has finished and again after the frame's WM_DESTROY;
    // a refresh then does nothing.
    if (appState.fileList)
        appState.fileList->refresh();
}

// Both lookups below walk this table, so one new row makes a command both recognised and runnable.
// If a number appeared twice, the first row would win.
const struct {
    int command;
    void (*run)(HWND frame);
} kCommands[] = {
    {kCommandNewFile, newFile},
    {kCommandNewDir, newDir},
    {kCommandFind, findFiles},
    {kCommandGoToDir, goToDir},
    {kCommandExit, exitProgram},
    {kCommandRefresh, refreshList},
};

// The commands of the list's menus that need a dialog or the viewer: each
// reads the list's selection, shows what it needs, runs the operation and
// tells the list what changed.

void viewSelected(FileListWindow& list)
{
    const ListedEntry entry = list.selection().current;
    if (entry.row < 0 || entry.isDirectory)
        return;
    viewFile(list.window(), entry.path);
}

void showProperties(FileListWindow& list)
{
    const ListedEntry entry = list.selection().current;
    if (entry.row < 0 || entry.isParent)
        return;
    PropertiesRequest request;
    request.directory = list.currentDirectory();
    request.entry = entry.findData;
    request.size = entry.size;
    request.sizeText = entry.sizeText;
    const PropertiesOutcome outcome = PropertiesDialog::show(list.window(), request);
    if (appState.fileList != &list)
        return;
    if (outcome.reread)
        list.entryReread(entry.row, outcome.record);
    if (outcome.applied)
        list.attributesChanged(entry.row, outcome.readOnly, outcome.hidden);
}

void renameSelected(FileListWindow& list)
{
    const ListedEntry entry = list.selection().current;
    if (entry.row < 0 || entry.isParent)
        return;
    FileNameRequest request;
    request.mode = FileNameMode::Rename;
    request.directory = list.currentDirectory();
    request.entry = entry.findData;
    const FileNameOutcome outcome = FileNameDialog::show(list.window(), request);
    if (outcome.changed && appState.fileList == &list)
        list.entryRenamed(entry.row, outcome.record);
}

// Copy and Move of the selection into the directory the tree dialog picks.
// The selection is read when the target is chosen; the list is told what
// the operation changed before the dialog closes.
void transferSelected(FileListWindow& list, DirTreeMode mode)
{
    // A card is refused before a target is asked for; a copy of it is made as of any directory.
    if (mode == DirTreeMode::Move) {
        for (const ListedEntry& entry : list.selection().entries)
            if (!entry.isParent && refuseStorageCard(list.window(), entry.path, CardCommand::Move))
                return;
    }
    DirTreeRequest request = treeRequest(mode);
    for (const ListedEntry& entry : list.selection().entries)
        if (entry.row >= 0 && !entry.isParent)
            request.itemNames.push_back(findRecordName(entry.findData));
    request.transfer = [](DirTreeDialog& dialog, const std::wstring& target) {
        FileListWindow* shown = appState.fileList;
        if (!shown)
            return false;
        const ListSelection chosen = shown->selection();
        std::vector<TransferSource> sources;
        std::vector<int> rows;
        for (const ListedEntry& entry : chosen.entries) {
            if (entry.row < 0 || entry.isParent)
                continue;
            sources.push_back(TransferSource{entry.path, findRecordName(entry.findData),
                                             entry.findData.dwFileAttributes});
            rows.push_back(entry.row);
        }
        const TransferOutcome outcome = copyOrMove(dialog, sources, target);
        if (outcome.listing == TransferOutcome::Listing::SourcesMoved) {
            std::vector<int> moved;
            for (size_t index : outcome.moved)
                moved.push_back(rows[index]);
            shown->entriesRemoved(moved);
        } else if (outcome.listing == TransferOutcome::Listing::CopiesBeside) {
            // The re-listing renumbers the rows: the entries that were
            // selected are found again by name.
            shown->relistSelecting(outcome.handled, chosen.markName);
        }
        return outcome.done;
    };
    DirTreeDialog::show(list.window(), request);
}

class ListCommands : public ListCommandSink {
public:
    void runListCommand(UINT command) override
    {
        FileListWindow* list = appState.fileList;
        switch (command) {
        case kCommandView:
            if (list)
                viewSelected(*list);
            break;
        case kCommandProperties:
            if (list)
                showProperties(*list);
            break;
        case kCommandRename:
            if (list)
                renameSelected(*list);
            break;
        case kCommandCopy:
        case kCommandMove:
            if (list)
                transferSelected(*list, command == kCommandCopy ? DirTreeMode::Copy : DirTreeMode::Move);
            break;
        default:
            // Exit, Refresh, Go to Dir and the rest reach the frame as its menu's do.
            if (isProgramCommand(static_cast<int>(command)) && appState.frameWindow)
                SendMessageW(appState.frameWindow, WM_COMMAND, MAKEWPARAM(command, 0), 0);
            break;
        }
    }
};

} // namespace

ListCommandSink& listCommandSink()
{
    static ListCommands commands;
    return commands;
}

bool isProgramCommand(int command)
{
    for (const auto& entry : kCommands)
        if (entry.command == command)
            return true;
    return false;
}

// True says only that a handler was called, not that it succeeded. On false the frame's procedure
// hands the message to DefWindowProcW.
bool runProgramCommand(HWND frame, int command)
{
    for (const auto& entry : kCommands) {
        if (entry.command == command) {
            entry.run(frame);
            return true;
        }
    }
    return false;
}

void viewFile(HWND owner, const std::wstring& path)
{
    openViewer(owner, path);
}
