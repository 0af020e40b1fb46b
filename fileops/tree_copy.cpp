// Copying a file or a tree, with the replace question and the progress texts.
#include "fileops/tree_copy.h"

#include "app/messages.h"
#include "fileops/file_name_rules.h"
#include "fileops/same_path.h"
#include "pocketpc/device_files.h"
#include "pocketpc/device_links.h"

SourceHold::~SourceHold()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
}

bool SourceHold::open(const std::wstring& path)
{
    // Others may read it, as the copy does, but neither change nor delete it.
    handle_ = CreateFileW(toSystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                          nullptr);
    return handle_ != INVALID_HANDLE_VALUE;
}

void TreeCopy::showProgress(const std::wstring& source)
{
    const int count = (*view_.doneCount)++;
    if (!view_.countText || !view_.itemText)
        return;
    SetWindowTextW(view_.countText, std::to_wstring(count).c_str());
    SetWindowTextW(view_.itemText, source.c_str());
    UpdateWindow(view_.countText);
    UpdateWindow(view_.itemText);
}

int TreeCopy::confirmReplace(const std::wstring& source, const std::wstring& target)
{
    if (!pathExists(target))
        return 1;
    const std::wstring text = L"Replace " + target + L" with " + source + L"?";
    return MessageBoxW(view_.owner, text.c_str(), L"Confirm", MB_YESNOCANCEL | MB_ICONQUESTION);
}

bool TreeCopy::replaceTarget(const std::wstring& source, const std::wstring& target, SourceHold& hold)
{
    if (!hold.open(source)) {
        showLastError(view_.owner);
        return false;
    }
    // The source itself under another name is never deleted: the copy that
    // follows then fails on the existing target and says so.
    if (!sameObject(source, target) && !DeleteFileW(toSystemPath(target).c_str()))
        showLastError(view_.owner);
    return true;
}

bool TreeCopy::copyItem(const std::wstring& source, const std::wstring& target, DWORD attributes)
{
    return copyInto(source, target, attributes, false);
}

bool TreeCopy::copyInto(const std::wstring& source, const std::wstring& target, DWORD attributes,
                        bool intoNewDirectory)
{
    showProgress(source);
    // A copy makes only names the device takes: not "notes.", "nul.txt" or
    // one that ".copy" has made too long.
    const NameVerdict verdict = judgeName(target.substr(target.rfind(L'\\') + 1));
    if (verdict != NameVerdict::Accepted) {
        SetLastError(static_cast<DWORD>(verdict));
        showLastError(view_.owner);
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return copyDirectory(source, target);
    const std::wstring systemSource = toSystemPath(source);
    const std::wstring systemTarget = toSystemPath(target);
    // A directory this copy made holds only what the copy put there, so the
    // copy is tried first and only a file already there (one that the file
    // system takes for an earlier one of another letter case) brings the
    // question. That spares a lookup of every new target, which under Wine
    // costs more than half the copy of a small file.
    if (intoNewDirectory) {
        if (CopyFileW(systemSource.c_str(), systemTarget.c_str(), TRUE))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            showLastError(view_.owner);
            return false;
        }
    }
    const int answer = confirmReplace(source, target);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDNO) {
        skipped = true;
        return true;
    }
    SourceHold hold;
    if (answer == IDYES && !replaceTarget(source, target, hold))
        return false;
    if (CopyFileW(systemSource.c_str(), systemTarget.c_str(), TRUE))
        return true;
    showLastError(view_.owner);
    return false;
}

bool TreeCopy::copyDirectory(const std::wstring& source, const std::wstring& target)
{
    DeviceFind find(source + L"\\*");
    const DWORD listError = find.found() ? ERROR_SUCCESS : GetLastError();
    // A directory that has gone since it was listed gets no copy: it stops
    // the operation as a vanished file does.
    if (!find.found() && !pathExists(source)) {
        showLastError(view_.owner);
        return false;
    }
    // An existing target directory is merged into without a question.
    const bool created = CreateDirectoryW(toSystemPath(target).c_str(), nullptr) != 0;
    if (!created) {
        const DWORD error = GetLastError();
        if (!pathExists(target)) {
            SetLastError(error);
            showLastError(view_.owner);
            return false;
        }
    }
    // An unreadable directory copies nothing more, and a move keeps it.
    if (listError != ERROR_SUCCESS && listError != ERROR_FILE_NOT_FOUND && listError != ERROR_NO_MORE_FILES)
        skipped = true;
    const std::wstring resolvedSource = resolvedPath(source);
    for (; find.found(); find.next()) {
        const FindRecord& record = find.record();
        const std::wstring name = findRecordName(record);
        const std::wstring childSource = source + L"\\" + name;
        // A linked directory inside the tree is not followed: it may lead
        // back into the tree or out of it. It stays uncopied.
        if (isDirectoryRecord(record) && isLinkObject(childSource, record, resolvedSource)) {
            skipped = true;
            continue;
        }
        if (!copyInto(childSource, target + L"\\" + name, record.dwFileAttributes, created))
            return false;
    }
    return true;
}

bool pathExists(const std::wstring& path)
{
    // The device's find: a name of dots alone ("...") is also matched by the
    // directory's own "." and "..", which are not the object.
    return DeviceFind(path).found();
}
