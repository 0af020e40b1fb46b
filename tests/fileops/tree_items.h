// Reading the items of the tree dialog's tree view as it shows them (their
// texts come from the dialog through the tree's own requests).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "fileops/dir_tree_dialog.h"

namespace tree_test {

inline HTREEITEM next(HTREEITEM item, UINT relation)
{
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(DirTreeDialog::instance().tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

inline std::wstring textOf(HTREEITEM item)
{
    wchar_t text[300] = L"";
    TVITEMW data = {};
    data.mask = TVIF_TEXT | TVIF_HANDLE;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 300;
    SendMessageW(DirTreeDialog::instance().tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

} // namespace tree_test
