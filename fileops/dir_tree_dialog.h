// The directory tree dialog: the device's directories under one node "Root",
// read lazily as nodes are first expanded, with the storage cards the root
// listing did not show. Go to Dir makes the picked directory the list's
// current one; Copy and Move hand the picked directory to the transfer.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/default_dialog.h"
#include "fileops/progress_texts.h"
#include "pocketpc/find_record.h"

enum class DirTreeMode { Copy = 0, Move = 1, GoToDir = 2 };

// One directory of the tree; a tree item's parameter is its index in nodes.
struct TreeNode {
    std::wstring name;  // as the file system returned it; "Root" for node 0
    int image = 0;      // index in the system's small image list
};

class DirTreeDialog : public DefaultDialog {
public:
    // The singleton, made on first use and kept in appState.
    static DirTreeDialog& instance();
    // Shows the tree for this mode, owned by owner; returns when it closes.
    static void show(HWND owner, DirTreeMode mode);
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    void layout(HWND dialog) override;

    // The dialog's action on the tree's selected directory (Root when none):
    // Go to Dir lists it; Copy and Move run the transfer.
    bool performAction();
    // "" for Root or no item, else "\" and the names down to the item.
    std::wstring nodePath(HTREEITEM item) const;
    // Replaces the tree by the progress texts ("Copied:" or "Moved:", the
    // count, the item) and draws them at once; the count starts again at 0.
    void switchToProgressView();
    // Where a copy reports once the progress view shows: the progress texts
    // and the dialog's boxes, or progressListener in front of them.
    CopyProgress& copyProgress();

    // Copy and Move: what runs on the picked directory ("" for the root);
    // its result is the action's. While it is empty the action only closes.
    std::function<bool(DirTreeDialog& dialog, const std::wstring& targetPath)> transfer;

    // The current show's windows and nodes; null and empty between shows.
    HWND dialogWindow = nullptr;
    std::vector<TreeNode> nodes;
    DirTreeMode mode = DirTreeMode::GoToDir;
    HWND tree = nullptr;  // null once the progress view replaced it
    HWND progressLabel = nullptr;
    HWND progressCount = nullptr;
    HWND progressItem = nullptr;
    HTREEITEM rootItem = nullptr;
    ProgressTexts progressTexts{nullptr, nullptr, nullptr};
    // Hears each report before the progress texts do and passes it on to
    // them (a test listens here); null: none.
    CopyProgress* progressListener = nullptr;

private:
    DirTreeDialog() = default;

    void onInitDialog(HWND dialog);
    void onOk(WPARAM wParam);
    void onDoubleTap();
    // Text and icons on demand; a node's children read when it first opens.
    LRESULT onNotify(NMHDR& header);
    void buildTree();
    void expandNode(HTREEITEM item);
    // Inserts after `after` (TVI_SORT: at the tree's sorted place).
    void addChildNode(HTREEITEM parent, const std::wstring& parentPath, const FindRecord& entry, HTREEITEM after);
    void addStorageCards();
    // The node index of a tree item; -1 when it has none.
    int nodeIndex(HTREEITEM item) const;
    void endShow();

    static LRESULT CALLBACK treeProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam);
};
