// Commands on the selection that need no dialog: Open, View, Size and Delete.
#include "panel/file_list_window.h"

#include <shellapi.h>

#include "app/messages.h"
#include "panel/device_paths.h"

namespace {

bool isDotName(const wchar_t* name)
{
    return (name[0] == L'.' && name[1] == L'\0') || (name[0] == L'.' && name[1] == L'.' && name[2] == L'\0');
}

uint64_t recordBytes(const WIN32_FIND_DATAW& data)
{
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Looks the path itself up; false when nothing is there.
bool findObject(const std::wstring& path, WIN32_FIND_DATAW& data)
{
    HANDLE search = FindFirstFileW(toSystemPath(path).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

// A linked directory met inside a tree (a reparse point) is not walked: it may
// lead back to the tree itself or out of it.
bool walkable(const WIN32_FIND_DATAW& data, bool top)
{
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    return top || !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Visits an object found as found and, when it is a walkable directory, every
// object below it, depth first, with the records the listings give; stops as
// soon as visit returns false, and then returns false itself.
template <typename Visit>
bool walkTree(const std::wstring& path, const WIN32_FIND_DATAW& found, bool top, Visit& visit)
{
    if (!visit(path, found))
        return false;
    if (!walkable(found, top))
        return true;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(toSystemPath(path + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    bool complete = true;
    do {
        if (!isDotName(data.cFileName) && !walkTree(path + L"\\" + data.cFileName, data, false, visit)) {
            complete = false;
            break;
        }
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return complete;
}

enum class DeleteOutcome { Deleted, Failed, Declined };

// Deletes one path through the shell, into the platform's trash where there is
// one. The user has confirmed already, so the shell asks nothing more
// (FOF_NOCONFIRMATION: without it the shell puts its own question every time);
// only when the trash cannot take the object does it ask before deleting it
// for good (FOF_WANTNUKEWARNING), instead of doing so silently.
// On failure the last error says why; a deletion reported as done while the
// object is still there counts as failed.
DeleteOutcome shellDelete(const std::wstring& devicePath)
{
    // Gone behind the list: the shell would only ask whether to delete what
    // its trash cannot take.
    if (GetFileAttributesW(toSystemPath(devicePath).c_str()) == INVALID_FILE_ATTRIBUTES) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return DeleteOutcome::Failed;
    }
    std::wstring from = toSystemPath(devicePath);
    from.push_back(L'\0');  // a list of one path, ended by two zeros
    SHFILEOPSTRUCTW operation = {};
    operation.hwnd = nullptr;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.pTo = nullptr;
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_WANTNUKEWARNING;
    SetLastError(ERROR_SUCCESS);
    const int result = SHFileOperationW(&operation);
    if (result != 0) {
        // The shell gives its reason as the result and may leave the last error alone.
        if (GetLastError() == ERROR_SUCCESS)
            SetLastError(static_cast<DWORD>(result));
        return DeleteOutcome::Failed;
    }
    if (operation.fAnyOperationsAborted)
        return DeleteOutcome::Declined;
    if (GetFileAttributesW(toSystemPath(devicePath).c_str()) != INVALID_FILE_ATTRIBUTES) {
        SetLastError(ERROR_ACCESS_DENIED);
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}

} // namespace

void FileListWindow::shellOpen(const std::wstring& path)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = 0;
    info.hwnd = nullptr;
    info.lpVerb = L"Open";
    info.lpFile = path.c_str();
    info.lpParameters = L"";
    info.lpDirectory = L"";
    info.nShow = SW_SHOW;
    // A type without a handler does nothing visible here; the shell may say so itself.
    ShellExecuteExW(&info);
}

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
    shellOpen(fullPathOf(*entry));
}

void FileListWindow::viewSelected()
{
    const FileEntry* entry = model.selectedEntry();
    if (!entry || entry->isDirectory)
        return;
    if (openViewerHook)
        openViewerHook(listView, fullPathOf(*entry));
}

uint64_t FileListWindow::pathSize(const std::wstring& path)
{
    WIN32_FIND_DATAW data;
    if (!findObject(path, data))
        return 0;
    uint64_t total = 0;
    auto add = [&total](const std::wstring&, const WIN32_FIND_DATAW& found) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            total += recordBytes(found);
        return true;
    };
    walkTree(path, data, true, add);
    return total;
}

void FileListWindow::sizeSelected()
{
    FileEntry* entry = model.selectedEntry();
    if (!entry || entry->displayName == model.parentEntry.displayName)
        return;
    const int row = model.selection;
    beginWaitCursor();
    entry->size = 0;
    const uint64_t total = pathSize(fullPathOf(*entry));
    entry->size = static_cast<int64_t>(total & 0x7FFFFFFFFFFFFFFFULL);
    formatSizeInto(entry->size, entry->sizeText);
    const std::wstring text = L"Size of \"" + findRecordName(entry->findData) + L"\": " + entry->sizeText + L".";
    SendMessageW(listView, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
    updateStatus();
    endWaitCursor();
    MessageBoxW(listView, text.c_str(), L"Size", MB_OK | MB_ICONINFORMATION);
}

// A linked directory selected itself is walked: deleting it takes what it
// points to. One met inside the tree goes as a link and is not walked.
bool FileListWindow::checkDeletable(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    if (!findObject(path, found))
        return true;
    auto writable = [this](const std::wstring& objectPath, const WIN32_FIND_DATAW& object) {
        if (!(object.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
            return true;
        const std::wstring text = L"Cannot delete a read-only file or directory.\n" + objectPath;
        MessageBoxW(listView, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
        return false;
    };
    return walkTree(path, found, true, writable);
}

void FileListWindow::deleteSelected()
{
    const std::vector<int> rows = selectedRows();
    std::vector<int> candidates;
    for (int row : rows) {
        const FileEntry* entry = model.entryAt(row);
        if (entry && entry->displayName != model.parentEntry.displayName)
            candidates.push_back(row);
    }
    if (candidates.empty())
        return;  // nothing but the parent entry: there is nothing to delete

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
        const DeleteOutcome outcome = shellDelete(path);
        failed = outcome == DeleteOutcome::Failed;
        if (outcome != DeleteOutcome::Deleted)
            break;  // failed, or the user kept it when the trash could not take it
        deleted.push_back(row);
    }
    if (failed)
        showLastError(listView);

    // The list view keeps selection by row number: clear it before the rows
    // move, then select again the rows that stay, at their new numbers.
    LVITEMW clear = {};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(listView, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
    model.removeRows(deleted);
    updateItemCount();
    int firstKept = -1;
    size_t removedBefore = 0;
    for (int row : rows) {
        while (removedBefore < deleted.size() && deleted[removedBefore] < row)
            ++removedBefore;
        if (removedBefore < deleted.size() && deleted[removedBefore] == row)
            continue;
        const int newRow = row - static_cast<int>(removedBefore);
        LVITEMW select = {};
        select.stateMask = LVIS_SELECTED;
        select.state = LVIS_SELECTED;
        SendMessageW(listView, LVM_SETITEMSTATE, static_cast<WPARAM>(newRow), reinterpret_cast<LPARAM>(&select));
        if (firstKept < 0)
            firstKept = newRow;
    }
    if (firstKept >= 0)
        markRow(firstKept, true);
    else if (model.entryCount() > 0)
        markRow(0, true);
    else
        SendMessageW(listView, LVM_SETSELECTIONMARK, 0, -1);
    selectionChanged();
    endWaitCursor();
    SetFocus(listView);
}
