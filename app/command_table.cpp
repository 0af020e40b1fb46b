// The program's command table.
#include "app/command_table.h"

#include <iterator>
#include <optional>

#include "common/app_state.h"
#include "fileops/dir_tree_dialog.h"
#include "fileops/file_name_dialog.h"
#include "panel/file_entry.h"
#include "panel/file_list_window.h"
#include "resources/resource_ids.h"
#include "search/find_files_dialog.h"
#include "viewer/view_file_dialog.h"

namespace {

void newFile(HWND frame)
{
    FileNameDialog::show(frame, FileNameMode::NewFile);
}

void newDir(HWND frame)
{
    FileNameDialog::show(frame, FileNameMode::NewDir);
}

void exitProgram(HWND frame)
{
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
    return appState.fileList ? appState.fileList->model.currentPath : std::wstring();
}

// The name the file list shows for an object: a file's without its extension.
std::wstring listedName(const FoundObject& found)
{
    FileEntry entry;
    entry.isDirectory = found.isDirectory ? 1 : 0;
    found.name.copy(entry.findData.cFileName, std::size(entry.findData.cFileName) - 1);
    deriveNameTexts(entry);
    return entry.displayName;
}

// Shows a found object in the file list: its directory, with its row selected.
void showFoundObject(const FoundObject& found)
{
    FileListWindow* list = appState.fileList;
    if (!list)
        return;
    list->model.currentPath = found.directory;
    list->model.selectedName = listedName(found);
    // By its own name: a display name may be another entry's too.
    list->refreshSelecting(found.name);
}

void findFiles(HWND frame)
{
    FindHitViewer viewer;
    if (const std::optional<FoundObject> found = FindFilesDialog::show(frame, findStartPath(), viewer))
        showFoundObject(*found);
}

void goToDir(HWND frame)
{
    DirTreeDialog::show(frame, DirTreeMode::GoToDir);
}

void refreshList(HWND)
{
    if (appState.fileList)
        appState.fileList->refresh();
}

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

} // namespace

bool isProgramCommand(int command)
{
    for (const auto& entry : kCommands)
        if (entry.command == command)
            return true;
    return false;
}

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
