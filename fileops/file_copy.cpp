// Copying one file's bytes to a new file, in chunks that can stop it.
#include "fileops/file_copy.h"

namespace {

const size_t kChunkBytes = 1 << 20;
const DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Closes a handle, keeping the last error of what failed before.
void closeKeepingError(HANDLE handle)
{
    const DWORD error = GetLastError();
    CloseHandle(handle);
    SetLastError(error);
}

} // namespace

bool FileCopy::copyNew(const std::wstring& systemSource, const std::wstring& systemTarget, const Chunk& chunk)
{
    stopped = false;
    HANDLE in = CreateFileW(systemSource.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(in, &info)) {
        closeKeepingError(in);
        return false;
    }
    // Made without its read-only attribute, so that a copy that does not
    // finish can be removed; the attributes follow once it is whole.
    HANDLE out = CreateFileW(systemTarget.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        closeKeepingError(in);
        return false;
    }
    if (buffer_.empty())
        buffer_.resize(kChunkBytes);
    bool whole = true;
    uint64_t written = 0;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(in, buffer_.data(), static_cast<DWORD>(buffer_.size()), &read, nullptr)) {
            whole = false;
            break;
        }
        if (read == 0)
            break;
        DWORD wrote = 0;
        const BOOL wroteAny = WriteFile(out, buffer_.data(), read, &wrote, nullptr);
        // A full file system may take part of a chunk and say nothing more.
        if (!wroteAny || wrote != read) {
            if (wroteAny || GetLastError() == ERROR_SUCCESS)
                SetLastError(ERROR_DISK_FULL);
            whole = false;
            break;
        }
        written += wrote;
        if (chunk && !chunk(written)) {
            stopped = true;
            SetLastError(ERROR_CANCELLED);
            whole = false;
            break;
        }
    }
    if (whole && !SetFileTime(out, &info.ftCreationTime, &info.ftLastAccessTime, &info.ftLastWriteTime))
        whole = false;
    DWORD error = GetLastError();
    // A write the file system took but could not keep shows at the close.
    if (!CloseHandle(out) && whole) {
        whole = false;
        error = GetLastError();
    }
    CloseHandle(in);
    if (whole && (info.dwFileAttributes & kKeptAttributes))
        SetFileAttributesW(systemTarget.c_str(), info.dwFileAttributes & (kKeptAttributes | FILE_ATTRIBUTE_ARCHIVE));
    if (whole)
        return true;
    DeleteFileW(systemTarget.c_str());
    SetLastError(error);
    return false;
}
