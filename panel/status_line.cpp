// The status line's text.
#include "panel/status_line.h"

#include <cstdint>

#include "panel/entry_rules.h"

// Sums size and count over the selected rows, then joins them with the model's directory and file
// totals into one text.
std::wstring statusLineText(const DirectoryModel& model, const std::vector<int>& rows)
{
    int64_t total = 0;
    int count = 0;
    for (int row : rows) {
        const FileEntry* entry = model.entryAt(row);
        if (!entry)
            continue;
        // One unknown size spoils the whole sum, so the pass stops; the negative values then print
        // "?" and suppress the size.
        if (entry->size == -1) {
            total = -1;
            count = -1;
            break;
        }
        total += entry->size;
        if (!isParentEntry(*entry))
            ++count;
    }
    int dirs = model.dirCount();
    if (dirs > 0 && isParentEntry(*model.entryAt(0)))
        --dirs;
    std::wstring text = L"Dirs:" + std::to_wstring(dirs) + L" Files:" + std::to_wstring(model.fileCount())
                        + L" Selected:" + (count < 0 ? std::wstring(L"?") : std::to_wstring(count));
    if (total > 0)
        text += L"/" + formatSize(total);
    return text;
}
