// Copying a file or a tree, reporting each item, question and error.
#include "fileops/tree_copy.h"

#include "fileops/file_name_rules.h"
#include "fileops/file_tree.h"
#include "fileops/same_path.h"
#include "fileops/tree_rules.h"
#include "pocketpc/device_files.h"
#include "pocketpc/device_links.h"

namespace {

// Files from this size on are copied in chunks that the user can stop; a
// smaller one goes whole through the platform's copy, which under Wine costs
// less per file than any loop of our own.
const uint64_t kChunkedFrom = 4u << 20;
// The size of a file the copy has no record of (a selected entry).
const uint64_t kUnknownBytes = ~uint64_t(0);

uint64_t recordBytes(const FindRecord& record)
{
    return isDirectoryRecord(record) ? 0 : (static_cast<uint64_t>(record.nFileSizeHigh) << 32) | record.nFileSizeLow;
}

// Whether the source can be opened for reading now, as a copy opens it.
bool sourceOpens(const std::wstring& systemSource)
{
    HANDLE file = CreateFileW(systemSource.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

} // namespace

bool TreeCopy::copyNewFile(const std::wstring& systemSource, const std::wstring& systemTarget)
{
    // What a copy that stops part way wrote is removed, and only what it
    // made: an object of that name that was there already (one the file
    // system takes for another of another letter case, or a file whose
    // source could not be opened) stays as it was.
    if (fileBytes_ >= kChunkedFrom) {
        const bool copied = fileCopy_.copyNew(systemSource, systemTarget, [this](uint64_t written) {
            progress_.written(written);
            return !progress_.stopped();
        });
        if (!copied && fileCopy_.stopped)
            cancelled = true;
        return copied;
    }
    if (CopyFileW(systemSource.c_str(), systemTarget.c_str(), TRUE)) {
        progress_.written(fileBytes_);
        return true;
    }
    const DWORD error = GetLastError();
    // The platform's copy opens the source before it makes the target, and
    // fails on a target that is there: a failure of another kind left a
    // target of its own only when the source could be opened (a full disk,
    // a read that failed part way).
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && sourceOpens(systemSource))
        DeleteFileW(systemTarget.c_str());
    SetLastError(error);
    return false;
}

ReplaceAnswer TreeCopy::askReplace(const std::wstring& source, const std::wstring& target)
{
    if (answerForAll_ != ReplaceAnswer::Cancel)
        return answerForAll_;
    ReplaceAnswer answer = progress_.askReplace(source, target);
    if (answer == ReplaceAnswer::YesToAll)
        answer = answerForAll_ = ReplaceAnswer::Yes;
    else if (answer == ReplaceAnswer::NoToAll)
        answer = answerForAll_ = ReplaceAnswer::No;
    return answer;
}

bool TreeCopy::replaceFile(const std::wstring& source, const std::wstring& target, const std::wstring& systemSource,
                           const std::wstring& systemTarget)
{
    // The source itself under another name is never replaced: its copy
    // would be made from the file it then deletes.
    if (sameObject(source, target)) {
        SetLastError(ERROR_FILE_EXISTS);
        progress_.error(GetLastError());
        return false;
    }
    FindRecord record;
    if (findObject(target, record) && !isLinkObject(target, record, resolvedPath(parentPath(target)))
        && (record.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        SetLastError(ERROR_ACCESS_DENIED);
        progress_.error(GetLastError());
        return false;
    }
    const std::wstring directory = parentPath(target);
    std::wstring systemTemporary;
    bool copied = false;
    for (unsigned attempt = 0; attempt < 100 && !copied; ++attempt) {
        wchar_t name[32];
        swprintf(name, 32, L"~pomli%04lx%02x.tmp", GetCurrentProcessId() & 0xFFFF, attempt);
        systemTemporary = toSystemPath(directory + L"\\" + name);
        copied = copyNewFile(systemSource, systemTemporary);
        if (!copied && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    // The swap renames the directory entry: a link there is replaced by the
    // copy, and what it pointed to stays as it was.
    if (!copied || !MoveFileExW(systemTemporary.c_str(), systemTarget.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = GetLastError();
        if (copied)
            DeleteFileW(systemTemporary.c_str());
        SetLastError(error);
        if (!cancelled)
            progress_.error(GetLastError());
        return false;
    }
    return true;
}

bool TreeCopy::copyItem(const std::wstring& source, const std::wstring& target, DWORD attributes)
{
    // A selected file is copied in chunks whatever its size: one file costs
    // little more that way, and it can be stopped part way.
    fileBytes_ = kUnknownBytes;
    return copyInto(source, target, attributes, false);
}

bool TreeCopy::copyInto(const std::wstring& source, const std::wstring& target, DWORD attributes,
                        bool intoNewDirectory)
{
    if (!startItem(source, target))
        return false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return copyDirectory(source, target);
    return copyFile(source, target, intoNewDirectory);
}

bool TreeCopy::startItem(const std::wstring& source, const std::wstring& target)
{
    progress_.item(source);
    if (progress_.stopped()) {
        cancelled = true;
        return false;
    }
    // A copy makes only names the device takes: not "notes.", "nul.txt" or
    // one that ".copy" has made too long.
    const NameVerdict verdict = judgeName(target.substr(target.rfind(L'\\') + 1));
    if (verdict != NameVerdict::Accepted) {
        SetLastError(static_cast<DWORD>(verdict));
        progress_.error(GetLastError());
        return false;
    }
    return true;
}

bool TreeCopy::copyFile(const std::wstring& source, const std::wstring& target, bool intoNewDirectory)
{
    const std::wstring systemSource = toSystemPath(source);
    const std::wstring systemTarget = toSystemPath(target);
    // A directory this copy made holds only what the copy put there, so the
    // copy is tried first and only a file already there (one that the file
    // system takes for an earlier one of another letter case) brings the
    // question. That spares a lookup of every new target, which under Wine
    // costs more than half the copy of a small file.
    if (intoNewDirectory) {
        if (copyNewFile(systemSource, systemTarget))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            if (!cancelled)
                progress_.error(GetLastError());
            return false;
        }
    }
    if (pathExists(target)) {
        const ReplaceAnswer answer = askReplace(source, target);
        if (answer == ReplaceAnswer::Cancel)
            return false;
        if (answer == ReplaceAnswer::No) {
            skipped = true;
            return true;
        }
        return replaceFile(source, target, systemSource, systemTarget);
    }
    if (copyNewFile(systemSource, systemTarget))
        return true;
    if (!cancelled)
        progress_.error(GetLastError());
    return false;
}

bool TreeCopy::copyDirectory(const std::wstring& source, const std::wstring& target)
{
    // Each directory the walk is in: where it is copied to, whether this
    // copy made that directory, and where the source resolves to.
    struct Into {
        std::wstring target;
        bool created;
        std::wstring resolvedSource;
    };
    std::vector<Into> into;
    // The target of the directory the walk enters next.
    std::wstring nextTarget = target;

    const auto opened = [&](const std::wstring& directory, unsigned long listError) {
        // A directory that has gone since it was listed gets no copy: it
        // stops the operation as a vanished file does.
        if (listError != ERROR_SUCCESS && !pathExists(directory)) {
            progress_.error(GetLastError());
            return WalkStep::Stop;
        }
        into.push_back(Into{nextTarget, false, std::wstring()});
        Into& here = into.back();
        // An existing target directory is merged into without a question,
        // unless it is a link: what it points to is not the copy's to change.
        here.created = CreateDirectoryW(toSystemPath(here.target).c_str(), nullptr) != 0;
        if (!here.created) {
            const DWORD error = GetLastError();
            FindRecord existing;
            if (!findObject(here.target, existing)) {
                SetLastError(error);
                progress_.error(GetLastError());
                return WalkStep::Stop;
            }
            if (isLinkObject(here.target, existing, resolvedPath(parentPath(here.target)))) {
                skipped = true;
                linkedDirectories.push_back(directory);
                return WalkStep::Skip;
            }
        }
        // An unreadable directory copies nothing more, and a move keeps it.
        if (listError != ERROR_SUCCESS && listError != ERROR_FILE_NOT_FOUND && listError != ERROR_NO_MORE_FILES)
            skipped = true;
        here.resolvedSource = resolvedPath(directory);
        return WalkStep::Enter;
    };
    const auto visit = [&](const std::wstring& childSource, const FindRecord& record) {
        const Into& here = into.back();
        const std::wstring childTarget = here.target + L"\\" + findRecordName(record);
        // A linked directory inside the tree is not followed: it may lead
        // back into the tree or out of it. It stays uncopied.
        if (isDirectoryRecord(record) && isLinkObject(childSource, record, here.resolvedSource)) {
            skipped = true;
            linkedDirectories.push_back(childSource);
            return WalkStep::Skip;
        }
        if (!startItem(childSource, childTarget))
            return WalkStep::Stop;
        if (record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            nextTarget = childTarget;
            return WalkStep::Enter;
        }
        fileBytes_ = recordBytes(record);
        return copyFile(childSource, childTarget, here.created) ? WalkStep::Skip : WalkStep::Stop;
    };
    const auto leave = [&into](const std::wstring&) {
        into.pop_back();
        return true;
    };
    return walkBelow(source, visit, leave, opened);
}

bool pathExists(const std::wstring& path)
{
    // The device's find: a name of dots alone ("...") is also matched by the
    // directory's own "." and "..", which are not the object.
    return DeviceFind(path).found();
}

void addCopyTotals(const std::wstring& source, DWORD attributes, uint64_t& items, uint64_t& bytes)
{
    ++items;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        FindRecord record;
        if (findObject(source, record))
            bytes += recordBytes(record);
        return;
    }
    walkBelow(
        source,
        [&](const std::wstring&, const FindRecord& below) {
            ++items;
            bytes += recordBytes(below);
            return WalkStep::Enter;
        },
        nullptr);
}
