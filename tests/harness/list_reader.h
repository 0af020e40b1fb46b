// Reading a list view as the user sees it: its rows, the texts of its cells
// and its selected rows, asked of the list view itself.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace harness {

inline int listRowCount(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

inline std::wstring listCell(HWND list, int row, int column)
{
    wchar_t text[300] = L"";
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 300;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// Every selected row, ascending, by the list view's own walk of all rows.
inline std::vector<int> listSelectedRows(HWND list)
{
    std::vector<int> rows;
    int row = -1;
    while ((row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)))
           >= 0) {
        if (!rows.empty() && row <= rows.back())
            break;
        rows.push_back(row);
    }
    return rows;
}

// The middle of a row's left part, in the list's client coordinates: where a
// tap on the row lands.
inline POINT listRowPoint(HWND list, int row)
{
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    return POINT{20, (bounds.top + bounds.bottom) / 2};
}

} // namespace harness
