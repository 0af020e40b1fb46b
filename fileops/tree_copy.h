// Copying one file, or one directory with everything below it, asking before
// a file is replaced and reporting each item it starts. Copy and Move run it
// for each selected entry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fileops/copy_progress.h"
#include "fileops/file_copy.h"

class TreeCopy {
public:
    // Each item, question and error goes to progress, which outlives the copy.
    explicit TreeCopy(CopyProgress& progress) : progress_(progress) {}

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
    // Set when the copy stopped because progress said so: nothing was shown,
    // and the file it was writing was removed.
    bool cancelled = false;

private:
    // intoNewDirectory: target's directory was made by this copy.
    bool copyInto(const std::wstring& source, const std::wstring& target, DWORD attributes, bool intoNewDirectory);
    // The walk of a directory: each directory is listed before its target
    // is made, and its entries copied in the order listed.
    bool copyDirectory(const std::wstring& source, const std::wstring& target);
    // Reports the item and refuses a target name the device does not take.
    bool startItem(const std::wstring& source, const std::wstring& target);
    bool copyFile(const std::wstring& source, const std::wstring& target, bool intoNewDirectory);
    // Copies a file to a target that is not there; what a failed copy made
    // is removed. False with the last error set; sets cancelled when the
    // progress stopped it.
    bool copyNewFile(const std::wstring& systemSource, const std::wstring& systemTarget);
    // After Yes: the copy is made beside the target under a temporary name
    // and takes its place only once it is complete, so that a failure keeps
    // the old file whole. A link there is replaced as a link, never what it
    // points to. Never the source itself, a read-only file or a directory.
    // The system paths are those of source and target, made once by the caller.
    // False after the reason was shown.
    bool replaceFile(const std::wstring& source, const std::wstring& target, const std::wstring& systemSource,
                     const std::wstring& systemTarget);

    // The replace question, or the answer given for all of this copy's.
    ReplaceAnswer askReplace(const std::wstring& source, const std::wstring& target);

    CopyProgress& progress_;
    FileCopy fileCopy_;
    // The size of the file being copied, from its record; all ones when the
    // copy has none.
    uint64_t fileBytes_ = 0;
    // Yes or No once answered for all; Cancel while none was.
    ReplaceAnswer answerForAll_ = ReplaceAnswer::Cancel;
};

// Adds the objects and file bytes that a copy of source (a directory when
// attributes say so) goes through to items and bytes, as the copy's walk
// finds them.
void addCopyTotals(const std::wstring& source, DWORD attributes, uint64_t& items, uint64_t& bytes);

// True when FindFirstFileW finds the device path (file or directory).
bool pathExists(const std::wstring& path);
