// Copying one file, or one directory with everything below it, with a
// question before a file is replaced and the running count and item shown in
// two progress texts. Copy and Move run it for each selected entry.
#pragma once

#include <windows.h>

#include <string>

// Where a copy shows itself: the owner of its questions and error boxes, the
// count and item texts of the progress view (null: not shown), and the count
// of items started.
struct CopyView {
    HWND owner = nullptr;
    HWND countText = nullptr;
    HWND itemText = nullptr;
    int* doneCount = nullptr;
};

// A source file held open for reading while its target is replaced, so that
// it can neither go nor change before the copy has read it.
class SourceHold {
public:
    SourceHold() = default;
    ~SourceHold();
    SourceHold(const SourceHold&) = delete;
    SourceHold& operator=(const SourceHold&) = delete;

    // False, with the last error set, when the file cannot be read.
    bool open(const std::wstring& path);

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

class TreeCopy {
public:
    explicit TreeCopy(const CopyView& view) : view_(view) {}

    // Copies the object at the device path source (a directory when
    // attributes say so) to target; false stops the operation, after the
    // reason was shown (nothing is shown for Cancel at a question).
    bool copyItem(const std::wstring& source, const std::wstring& target, DWORD attributes);

    // Set when anything below was left uncopied: a file answered No, a
    // linked directory not followed, a directory that could not be listed.
    bool skipped = false;

private:
    // intoNewDirectory: target's directory was made by this copy.
    bool copyInto(const std::wstring& source, const std::wstring& target, DWORD attributes, bool intoNewDirectory);
    bool copyDirectory(const std::wstring& source, const std::wstring& target);
    // Asks before an existing target is replaced: 1 when there is none
    // (nothing asked), else IDYES, IDNO or IDCANCEL.
    int confirmReplace(const std::wstring& source, const std::wstring& target);
    // After Yes: deletes the target once the source is held readable, never
    // when it is the source itself; false (reason shown) when the source
    // cannot be read, and the target stays.
    bool replaceTarget(const std::wstring& source, const std::wstring& target, SourceHold& hold);
    void showProgress(const std::wstring& source);

    CopyView view_;
};

// True when FindFirstFileW finds the device path (file or directory).
bool pathExists(const std::wstring& path);
