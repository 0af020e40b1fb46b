// The list's keys beyond the list view's own: type-to-find, Del, Backspace,
// Ctrl+A, and "Select..." by a mask; the file system's case table they use.
#include "panel/file_list_window.h"

#include <vector>

#include "dialogs/owner_data_selection.h"
#include "panel/entry_rules.h"
#include "panel/mask_dialog.h"
#include "panel/name_match_rules.h"
#include "text/text_search.h"

const wchar_t* fileSystemUpperCase()
{
    // The system's upper case of each unit, kept only where the file
    // system's comparison without case takes the two units as one: a name
    // is then found by what the file system would take for it.
    static const std::vector<wchar_t> table = [] {
        const wchar_t* upper = platformUpperCase();
        std::vector<wchar_t> folded(upper, upper + 65536);
        for (uint32_t unit = 0; unit < 65536; ++unit) {
            const wchar_t own = static_cast<wchar_t>(unit);
            if (folded[unit] != own && CompareStringOrdinal(&own, 1, &folded[unit], 1, TRUE) != CSTR_EQUAL)
                folded[unit] = own;
        }
        return folded;
    }();
    return table.data();
}

void FileListWindow::onChar(wchar_t unit, uint32_t time)
{
    // Control characters (Backspace, Ctrl+A, Escape) are keys, not letters.
    if (unit < 0x20 || unit == 0x7F)
        return;
    const int row = typeToFind_.type(model, model.selection, unit, time, fileSystemUpperCase());
    if (row >= 0)
        selectOnly({row});
}

void FileListWindow::goUp()
{
    const size_t slash = model.currentPath.rfind(L'\\');
    if (slash == std::wstring::npos)
        return;  // the root has nothing above it
    // The directory left is selected in its parent.
    const std::wstring left = model.currentPath.substr(slash + 1);
    showDirectory(model.currentPath.substr(0, slash), left, true);
}

void FileListWindow::selectAll()
{
    const int count = model.entryCount();
    const int first = count > 0 && isParentEntry(*model.entryAt(0)) ? 1 : 0;
    if (first >= count)
        return;
    ++selectionIgnored;
    // All rows at once, which the owner-data list view keeps as one range.
    setEveryListRowSelected(listView, true, false);
    if (first == 1)
        setSelected(0, false);
    --selectionIgnored;
    // The mark stays where it is, unless it is on the parent entry or nowhere.
    const int mark = static_cast<int>(SendMessageW(listView, LVM_GETSELECTIONMARK, 0, 0));
    if (mark < first) {
        LVITEMW focus = {};
        focus.stateMask = LVIS_FOCUSED;
        focus.state = LVIS_FOCUSED;
        SendMessageW(listView, LVM_SETITEMSTATE, static_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&focus));
        SendMessageW(listView, LVM_SETSELECTIONMARK, 0, first);
    }
    selectionChanged();
}

void FileListWindow::selectByMask()
{
    const std::optional<std::wstring> mask = MaskDialog::show(listView, lastMask_);
    if (!mask)
        return;
    lastMask_ = *mask;
    const wchar_t* upper = fileSystemUpperCase();
    std::vector<int> rows;
    for (int row = 0; row < model.entryCount(); ++row) {
        const FileEntry* entry = model.entryAt(row);
        if (entry && !isParentEntry(*entry) && matchesMask(findRecordName(entry->findData), *mask, upper))
            rows.push_back(row);
    }
    if (rows.empty()) {
        const std::wstring text = L"No entry matches \"" + *mask + L"\": nothing was selected.";
        MessageBoxW(listView, text.c_str(), L"Result", MB_OK | MB_ICONINFORMATION);
        SetFocus(listView);
        return;
    }
    selectOnly(rows);
    SetFocus(listView);
}
