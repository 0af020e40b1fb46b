// Selections of owner-data list views at the cost of the selected rows.
#include "dialogs/owner_data_selection.h"

#include <commctrl.h>

#include "pocketpc/pocketpc_shell.h"

namespace {

bool isMoveKey(WPARAM key)
{
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END;
}

bool held(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

// The row under a point of the list's client area; -1 where no row is.
int rowAt(HWND list, LPARAM clientPoint)
{
    LVHITTESTINFO hit = {};
    hit.pt = POINT{static_cast<short>(LOWORD(clientPoint)), static_cast<short>(HIWORD(clientPoint))};
    return static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

bool isSelected(HWND list, int row)
{
    return row >= 0 && (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED);
}

} // namespace

// The list view's walk of the selected rows visits every row after the last
// selected one; the selected count says when to stop, and a single selected
// row is nearly always the selection mark.
std::vector<int> listSelectedRows(HWND list)
{
    std::vector<int> rows;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
    if (count <= 0)
        return rows;
    const int mark = static_cast<int>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
    if (count == 1 && isSelected(list, mark)) {
        rows.push_back(mark);
        return rows;
    }
    int row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0)
        return rows;
    // As many selected rows as there are rows from the first selected one to
    // the end: those are all selected, with no walk (Ctrl+A, or a Shift+tap
    // on the last row): a message per row costs a walk of 100,000 rows.
    const int total = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    if (total - row == count) {
        rows.reserve(static_cast<size_t>(count));
        for (int each = row; each < total; ++each)
            rows.push_back(each);
        return rows;
    }
    rows.push_back(row);
    while (static_cast<int>(rows.size()) < count
           && (row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)))
                  >= 0) {
        if (!rows.empty() && row <= rows.back())
            break;  // never loop on a list that wraps around
        rows.push_back(row);
    }
    return rows;
}

void setListRowSelected(HWND list, int row, bool selected)
{
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED;
    state.state = selected ? LVIS_SELECTED : 0;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

// A change of every row walks all of them in Wine's list view, which draws
// each one as it goes unless its own redraw switch is off: 100,000 rows took
// minutes that way and take some 40 ms with the switch off.
void setEveryListRowSelected(HWND list, bool selected, bool withFocus)
{
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED | (withFocus ? LVIS_FOCUSED : 0);
    state.state = selected ? LVIS_SELECTED : 0;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, FALSE);
}

void unselectListRows(HWND list, const std::vector<int>& rows)
{
    // Up to this many rows are cheaper one by one than the change of every
    // row, which also draws the whole list again.
    const size_t kOneByOne = 32;
    if (rows.size() > kOneByOne) {
        setEveryListRowSelected(list, false, false);
        return;
    }
    for (int row : rows)
        setListRowSelected(list, row, false);
}

std::vector<int> OwnerDataSelection::beforeMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool replaces = false;
    switch (message) {
    case WM_KEYDOWN:
        // With Shift the key selects the rows from the selection mark to
        // where it moves, and no other: the mark stays, so clearing first
        // changes nothing but the cost.
        replaces = isMoveKey(wParam) && !held(VK_CONTROL);
        break;
    case WM_LBUTTONDOWN: {  // not the double click's second press: that selects nothing
        pressedSelectedRow_ = -1;
        if (wParam & MK_CONTROL)
            break;
        const int row = rowAt(list, lParam);
        if (wParam & MK_SHIFT) {
            // The rows from the mark to the tapped one; off the rows the
            // list view keeps what is selected.
            replaces = row >= 0;
            break;
        }
        if (isSelected(list, row))
            pressedSelectedRow_ = row;
        else
            replaces = true;
        break;
    }
    case WM_LBUTTONUP:
        replaces = pressedSelectedRow_ >= 0 && rowAt(list, lParam) == pressedSelectedRow_;
        pressedSelectedRow_ = -1;
        break;
    case WM_RBUTTONDOWN:
        replaces = !(wParam & (MK_SHIFT | MK_CONTROL)) && !isSelected(list, rowAt(list, lParam));
        break;
    default:
        break;
    }
    if (!replaces)
        return {};
    const std::vector<int> rows = listSelectedRows(list);
    unselectListRows(list, rows);
    return rows;
}

void OwnerDataSelection::afterMessage(HWND list, UINT message, const std::vector<int>& cleared)
{
    if (cleared.empty() || message != WM_KEYDOWN || SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) != 0)
        return;
    for (int row : cleared)
        setListRowSelected(list, row, true);
}
