// Copying one file, or one directory with everything below it, with a
// question before a file is replaced and the running count and item shown in
// two progress texts. Copy and Move run it for each selected entry.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Where a copy shows itself: the owner of its questions and error boxes, the
// count and item texts of the progress view (null: not shown), and the count
// of items started.
struct CopyView {
    HWND owner = nullptr;
    HWND countText = nullptr;
    HWND itemText = nullptr;
    int* doneCount = nullptr;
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
    // The source directories left uncopied because a link stood on either
    // side: a linked directory inside a copied tree, or a linked directory
    // where the copy would have merged into it. Kept over several items.
    std::vector<std::wstring> linkedDirectories;

private:
    // intoNewDirectory: target's directory was made by this copy.
    bool copyInto(const std::wstring& source, const std::wstring& target, DWORD attributes, bool intoNewDirectory);
    bool copyDirectory(const std::wstring& source, const std::wstring& target);
    // Asks before an existing target is replaced: 1 when there is none
    // (nothing asked), else IDYES, IDNO or IDCANCEL.
    int confirmReplace(const std::wstring& source, const std::wstring& target);
    // Copies a file to a target that is not there; what a failed copy wrote
    // is removed. False with the last error set.
    bool copyNewFile(const std::wstring& systemSource, const std::wstring& systemTarget);
    // After Yes: the copy is made beside the target under a temporary name
    // and takes its place only once it is complete, so that a failure keeps
    // the old file whole. A link there is replaced as a link, never what it
    // points to. Never the source itself, a read-only file or a directory.
    // False after the reason was shown.
    bool replaceFile(const std::wstring& source, const std::wstring& target);
    void showProgress(const std::wstring& source);

    CopyView view_;
};

// True when FindFirstFileW finds the device path (file or directory).
bool pathExists(const std::wstring& path);
