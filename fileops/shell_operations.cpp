// Opening through the shell, and deletion with its rule for links.
#include "fileops/shell_operations.h"

#include <windows.h>

#include <shellapi.h>

#include <vector>

#include "fileops/file_tree.h"
#include "pocketpc/device_files.h"
#include "pocketpc/device_links.h"

namespace {

struct FoundLink {
    std::wstring path;
    FindRecord record;
};

// The links below a directory, without entering them. Collected first and
// removed after the listings are closed.
void collectLinks(const std::wstring& directory, std::vector<FoundLink>& links)
{
    // A directory's entries come together, but the walk comes back to a
    // listing after each subdirectory: the resolved parent is kept until the
    // parent changes.
    std::wstring parent;
    std::wstring resolvedParent;
    walkBelow(directory, [&](const std::wstring& path, const FindRecord& record) {
        const size_t slash = path.rfind(L'\\');
        if (parent.compare(0, std::wstring::npos, path, 0, slash) != 0) {
            parent = path.substr(0, slash);
            resolvedParent = resolvedPath(parent);
        }
        if (!isLinkObject(path, record, resolvedParent))
            return WalkStep::Enter;
        links.push_back(FoundLink{path, record});
        return WalkStep::Skip;
    }, nullptr);
}

// The shell deletes into the platform's trash where there is one. The user
// has confirmed already, so the shell asks nothing more (FOF_NOCONFIRMATION:
// without it the shell puts its own question every time); only when the trash
// cannot take the object does it ask before deleting it for good
// (FOF_WANTNUKEWARNING), instead of doing so silently.
DeleteOutcome shellDelete(const std::wstring& devicePath)
{
    const std::wstring systemPath = toSystemPath(devicePath);
    std::wstring from = systemPath;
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
    if (GetFileAttributesW(systemPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        SetLastError(ERROR_ACCESS_DENIED);
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}

// The shell takes no path in the literal "\\?\\" form, which every path of
// MAX_PATH units and more needs; the system path's length of a device path.
size_t systemLength(const std::wstring& devicePath)
{
    const std::wstring systemPath = toSystemPath(devicePath);
    return systemPath.compare(0, 4, L"\\\\?\\") == 0 ? systemPath.size() - 4 : systemPath.size();
}

// Whether anything below the directory at path has a path the shell cannot
// take. Where the trash cannot take the tree, the shell deletes it object by
// object, and a path that long ends the process under Wine.
bool holdsPathsBeyondTheShell(const std::wstring& path, const FindRecord& record)
{
    const size_t topLength = systemLength(path);
    return !walkTree(path, record, TopLink::Enter, [&](const std::wstring& inside, const FindRecord&) {
        return topLength + (inside.size() - path.size()) < MAX_PATH ? WalkStep::Enter : WalkStep::Stop;
    });
}

// Deletes an object for good, everything below a directory first; a link
// met on the way goes alone, as everywhere. The first object that stays ends
// the deletion.
bool removeWhole(const std::wstring& path, const FindRecord& record)
{
    if (!isDirectoryRecord(record))
        return DeleteFileW(toSystemPath(path).c_str()) != FALSE;
    // A directory's entries come together, but the walk comes back to a
    // listing after each subdirectory: the resolved parent is kept until the
    // parent changes.
    std::wstring parent;
    std::wstring resolvedParent;
    const auto remove = [&](const std::wstring& inside, const FindRecord& found) {
        const size_t slash = inside.rfind(L'\\');
        if (parent.compare(0, std::wstring::npos, inside, 0, slash) != 0) {
            parent = inside.substr(0, slash);
            resolvedParent = resolvedPath(parent);
        }
        if (isLinkObject(inside, found, resolvedParent))
            return removeLink(inside, found) ? WalkStep::Skip : WalkStep::Stop;
        if (isDirectoryRecord(found))
            return WalkStep::Enter;  // removed once everything below it is
        return DeleteFileW(toSystemPath(inside).c_str()) != FALSE ? WalkStep::Skip : WalkStep::Stop;
    };
    const auto removeEmptied = [](const std::wstring& directory) {
        return RemoveDirectoryW(toSystemPath(directory).c_str()) != FALSE;
    };
    return walkBelow(path, remove, removeEmptied);
}

} // namespace

void shellOpen(const std::wstring& path)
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
    ShellExecuteExW(&info);
}

OpenOutcome shellOpenQuietly(const std::wstring& path)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"Open";
    info.lpFile = path.c_str();
    info.lpParameters = L"";
    info.lpDirectory = L"";
    info.nShow = SW_SHOW;
    SetLastError(ERROR_SUCCESS);
    if (ShellExecuteExW(&info))
        return OpenOutcome::Opened;
    // The shell's own code is in hInstApp; the last error is not always set.
    const INT_PTR code = reinterpret_cast<INT_PTR>(info.hInstApp);
    DWORD reason = GetLastError();
    if (reason == ERROR_NO_ASSOCIATION || code == SE_ERR_NOASSOC || code == SE_ERR_ASSOCINCOMPLETE)
        return OpenOutcome::NoProgram;
    if (reason == ERROR_SUCCESS) {
        // The shell's codes below 32 that name a system error are that error.
        switch (code) {
        case SE_ERR_FNF: case SE_ERR_PNF: case SE_ERR_ACCESSDENIED: case SE_ERR_OOM:
            reason = static_cast<DWORD>(code);
            break;
        case SE_ERR_SHARE:
            reason = ERROR_SHARING_VIOLATION;
            break;
        default:
            reason = ERROR_OPEN_FAILED;
            break;
        }
    }
    SetLastError(reason);
    return OpenOutcome::Failed;
}

// The shell follows links: it would move a linked directory's or file's
// target into the trash and leave the link, and where the trash cannot take
// a tree it deletes what the links inside point to. So no link ever reaches it.
DeleteOutcome deleteObject(const std::wstring& path, HWND owner)
{
    // Gone behind the list: the shell would only ask whether to delete what
    // its trash cannot take.
    FindRecord record;
    if (!findObject(path, record)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return DeleteOutcome::Failed;
    }
    if (isLinkObject(path, record, resolvedPath(parentPath(path))))
        return removeLink(path, record) ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
    const bool tooLong = systemLength(path) >= MAX_PATH;
    if (tooLong || (isDirectoryRecord(record) && holdsPathsBeyondTheShell(path, record))) {
        const std::wstring question = path + L"\ncannot be sent to the trash: " + (tooLong ? L"its path" : L"a path in it")
                                      + L" is too long. Delete it for good?";
        if (MessageBoxW(owner, question.c_str(), L"Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return DeleteOutcome::Declined;
        return removeWhole(path, record) ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
    }
    if (isDirectoryRecord(record)) {
        // One listing by the host where it can give one; otherwise each
        // object is looked at (about 0.15 ms apiece under Wine).
        std::vector<std::wstring> hostLinks;
        if (hostLinksBelow(path, hostLinks)) {
            for (const std::wstring& link : hostLinks) {
                if (!removeHostLink(link))
                    return DeleteOutcome::Failed;
            }
        } else {
            std::vector<FoundLink> links;
            collectLinks(path, links);
            for (const FoundLink& link : links) {
                if (!removeLink(link.path, link.record))
                    return DeleteOutcome::Failed;
            }
        }
    }
    return shellDelete(path);
}
