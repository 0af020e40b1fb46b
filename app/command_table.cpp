// The program's command table.
#include "app/command_table.h"

#include "common/app_state.h"
#include "fileops/dir_tree_dialog.h"
#include "fileops/file_name_dialog.h"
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

void findFiles(HWND frame)
{
    FindFilesDialog::show(frame);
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
