// The find's walk over the device's directories.
#include "search/file_search.h"

#include <climits>
#include <new>

#include "fileops/file_tree.h"
#include "pocketpc/device_files.h"
#include "text/text_decoder.h"
#include "text/text_search.h"
#include "text/unicode_decoding.h"

namespace {

// Texts up to this many characters keep their buffer for the next file;
// a larger one is given back at once.
constexpr size_t kKeptBuffer = size_t{1} << 20;

// A name never holds a path separator, and is never "." or "..": the
// platform takes a mask with one as a path of its own, and would list
// another directory (or the directory itself as an entry of its parent)
// than the one its hits are reported in.
bool maskNamesEntries(const std::wstring& mask)
{
    return mask.find_first_of(L"\\/") == std::wstring::npos && mask != L"." && mask != L"..";
}

} // namespace

std::wstring resultFullPath(const FindResult& result)
{
    return result.path + L"\\" + result.name;
}

FileSearch::FileSearch(const SearchQuery& query, std::vector<FindResult>& results, MemoryShortage onShortage)
    : query_(query), results_(results), onShortage_(std::move(onShortage))
{
}

FileSearch::~FileSearch() = default;

void FileSearch::searchDirectory(const std::wstring& dir)
{
    if (query_.textCondition())
        history_.load();
    // Each subdirectory is searched as soon as its parent's listing
    // reaches it, and a directory's own entries after all of its
    // subdirectories. Storage cards are links at the root, and entered; any
    // other link may lead back into the tree, and is not followed.
    walkBelow(
        dir, [](const std::wstring&, const FindRecord&) { return WalkStep::Enter; },
        [this](const std::wstring& done) {
            matchOwnEntries(done);
            return true;
        });
}

void FileSearch::matchOwnEntries(const std::wstring& dir)
{
    if (!maskNamesEntries(query_.mask))
        return;
    for (DeviceFind find(dir + L"\\" + query_.mask); find.found(); find.next()) {
        const FindRecord& record = find.record();
        FindResult hit;
        hit.name = findRecordName(record);
        if (hit.name.empty())
            continue;
        hit.path = dir;
        hit.isDirectory = isDirectoryRecord(record);
        if (query_.textCondition()) {
            // A directory has no text to hold the find text.
            if (hit.isDirectory)
                continue;
            shortage_ = false;
            if (!textMatches(hit, recordSize(record))) {
                if (!shortage_)
                    continue;
                if (onShortage_)
                    onShortage_();
                return;
            }
        }
        results_.push_back(std::move(hit));
    }
}

bool FileSearch::textMatches(FindResult& hit, uint64_t size)
{
    // An empty file holds no text; one of 2 GiB or more has no text the
    // viewer could show, and is passed over like a file that can't be read.
    if (size == 0 || size >= uint64_t{INT_MAX})
        return false;
    const size_t capacity = static_cast<size_t>(size) + 1;
    if (capacity > bufferCapacity_) {
        buffer_.reset();
        bufferCapacity_ = 0;
        buffer_.reset(new (std::nothrow) wchar_t[capacity]);
        if (!buffer_) {
            shortage_ = true;
            return false;
        }
        bufferCapacity_ = capacity;
    }
    // Decoded as the viewer would open it: the remembered code page, else
    // the one the file's byte order mark names, else the query's.
    int codePage = query_.codePage;
    int length = 0;
    if (FILE* file = openTextFile(toSystemPath(resultFullPath(hit)).c_str())) {
        codePage = chosenCodePage(history_.codePageOf(hit.name), fileMarkCodePage(file), query_.codePage);
        length = decodeTextFile(file, codePage, static_cast<int>(capacity), buffer_.get());
        fclose(file);
    }
    int found = -1;
    if (length < 0)
        shortage_ = true;
    else
        found = searchText(query_.findText, buffer_.get(), length, 0, false, query_.matchCase);
    if (bufferCapacity_ > kKeptBuffer) {
        buffer_.reset();
        bufferCapacity_ = 0;
    }
    if (found < 0)
        return false;
    hit.matchPos = found;
    hit.codePage = codePage;
    return true;
}
