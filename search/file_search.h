// The walk of a find: files and directories below a start directory whose
// names match a mask and, optionally, whose text holds a given text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "text/viewer_history.h"

// One hit.
struct FindResult {
    // The directory holding the hit as a device path: "" for the root,
    // otherwise "\" and the components joined by "\", no trailing "\".
    std::wstring path;
    // The hit's name as its directory's listing gives it.
    std::wstring name;
    bool isDirectory = false;
    // With a text condition: index in the decoded text of the first
    // character of the first match; otherwise 0.
    int matchPos = 0;
    // With a text condition: the code page the text was decoded in (the
    // history's for the file, else its byte order mark's, else the
    // query's); otherwise -1.
    int codePage = -1;
};

// path + "\" + name ("\" + name at the root).
std::wstring resultFullPath(const FindResult& result);

// What one search looks for.
struct SearchQuery {
    std::wstring mask;
    bool textOn = false;
    std::wstring findText;
    bool matchCase = false;
    // The code page for files the viewer's history does not know.
    int codePage = 0;

    // Contents count only when the text box was ticked and holds a text.
    bool textCondition() const { return textOn && !findText.empty(); }
};

class FileSearch {
public:
    // Called when a file's text cannot get its memory; the rest of that
    // directory's own entries is then skipped and the walk goes on.
    using MemoryShortage = std::function<void()>;

    // Hits are appended to results, in the order found.
    FileSearch(const SearchQuery& query, std::vector<FindResult>& results, MemoryShortage onShortage);
    ~FileSearch();

    // Searches dir and every directory below it, depth first: a directory's
    // subdirectories (in the order listed) before its own entries matching
    // the mask. Links below the root are not entered; storage cards at the
    // root are. The viewer's history is read once here and never written.
    void searchDirectory(const std::wstring& dir);

private:
    // Matches dir's own entries against the mask, in the order listed; a
    // shortage of memory ends them early.
    void matchOwnEntries(const std::wstring& dir);
    // Whether the file's decoded text holds the find text; sets the hit's
    // matchPos and codePage. Sets shortage_ when its memory could not be had.
    bool textMatches(FindResult& hit, uint64_t size);

    const SearchQuery& query_;
    std::vector<FindResult>& results_;
    MemoryShortage onShortage_;
    HistoryCodePages history_;
    bool shortage_ = false;
    // The text buffer, kept between files of modest size.
    std::unique_ptr<wchar_t[]> buffer_;
    size_t bufferCapacity_ = 0;
};
