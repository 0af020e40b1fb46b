// Reading the items of the tree dialog's tree view as it shows them (their
// texts come from the dialog through the tree's own requests), and answering
// the dialog with one of them.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "fileops/dir_tree_dialog.h"
#include "tests/harness/ui_script.h"
#include "tests/harness/when_shown.h"

namespace tree_test {

// The tree of the tree dialog on the screen; null when none shows.
inline HWND shownTree()
{
    const DirTreeDialog* dialog = DirTreeDialog::shown();
    return dialog ? dialog->tree : nullptr;
}

inline HTREEITEM next(HTREEITEM item, UINT relation)
{
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(shownTree(), TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

inline std::wstring textOf(HTREEITEM item)
{
    wchar_t text[300] = L"";
    TVITEMW data = {};
    data.mask = TVIF_TEXT | TVIF_HANDLE;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 300;
    SendMessageW(shownTree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

// The next tree dialog the script meets: once it is on screen, the directory
// of this name right below Root is selected and the tree's OK pressed (the
// tree closed should OK have left it up).
inline void answerWithTopLevel(harness::UiScript& ui, const std::wstring& name)
{
    ui.onDialog([name](HWND window) {
        harness::whenShown(window, [name, window] {
            HTREEITEM root = next(nullptr, TVGN_ROOT);
            for (HTREEITEM child = next(root, TVGN_CHILD); child; child = next(child, TVGN_NEXT))
                if (textOf(child) == name)
                    SendMessageW(shownTree(), TVM_SELECTITEM, TVGN_CARET,
                                 reinterpret_cast<LPARAM>(child));
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            if (IsWindow(window))
                PostMessageW(window, WM_CLOSE, 0, 0);
        });
    });
}

} // namespace tree_test
