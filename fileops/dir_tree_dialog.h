// The directory tree dialog: the device's directories under one node "Root",
// read lazily as nodes are first expanded, with the storage cards the root
// listing did not show. Go to Dir hands the picked directory back to its
// caller; Copy and Move hand it to the caller's transfer while the dialog
// shows, which may turn it into a progress view.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/default_dialog.h"
#include "dialogs/shown_dialog.h"
#include "fileops/progress_texts.h"
#include "pocketpc/find_record.h"

enum class DirTreeMode { Copy = 0, Move = 1, GoToDir = 2 };

// One directory of the tree; a tree item's parameter is its index in nodes.
struct TreeNode {
    std::wstring name;  // as the file system returned it; "Root" for node 0
    int image = 0;      // index in the system's small image list
    int parent = -1;    // the index of the node above it; -1 for Root
    HTREEITEM item = nullptr;
    // Whether the directory holds a directory (its "+" button): -1 until the
    // tree first asks, which it does as it draws the node; then 0 or 1 for
    // the rest of the show.
    signed char holdsDirectory = -1;
};

class DirTreeDialog;

// Copy and Move: what runs on the picked directory ("" for the root) while
// the dialog shows; its result is the action's (false keeps the dialog up).
using DirTreeTransfer = std::function<bool(DirTreeDialog& dialog, const std::wstring& targetPath)>;

// What the caller gives a show.
struct DirTreeRequest {
    DirTreeMode mode = DirTreeMode::GoToDir;
    // Copy and Move; while it is empty the action only closes.
    DirTreeTransfer transfer;
    // Copy and Move: the names of the entries it will copy, for the question.
    std::vector<std::wstring> itemNames;
    // The tree's icons: the system's small image list and its directory icon.
    HIMAGELIST images = nullptr;
    int directoryImage = 0;
    // The directory the tree opens at, expanded down to it, selected and in
    // view ("" for Root); as far down as its directories are still there.
    std::wstring startDirectory;
};

// What a show chose.
struct DirTreeOutcome {
    // Go to Dir: the user picked path ("" for the root).
    bool picked = false;
    std::wstring path;
};

class DirTreeDialog : public DefaultDialog, public ShownDialog<DirTreeDialog> {
public:
    // Shows the tree for the request, owned by owner; returns what was
    // picked once it has closed. The dialog lives for this call only.
    static DirTreeOutcome show(HWND owner, const DirTreeRequest& request);

    void layout(HWND dialog) override;

    // The dialog's action on the tree's selected directory (Root when none):
    // Go to Dir records it as picked; Copy and Move run the transfer.
    bool performAction();
    // "" for Root or no item, else "\" and the names down to the item.
    std::wstring nodePath(HTREEITEM item) const;
    // Replaces the tree by the progress texts ("Copied:" or "Moved:", the
    // count and the bytes of their totals, the item) and draws them at
    // once; the count starts again at 0.
    void switchToProgressView();
    // Where a copy reports once the progress view shows: the progress texts
    // and the dialog's boxes, or progressListener in front of them.
    CopyProgress& copyProgress();

    // Hears each report of a show before its progress texts do and passes
    // it on to them (a test listens here while it lives); null: none.
    static CopyProgress* progressListener;

    // This show's request, windows and nodes.
    DirTreeMode mode = DirTreeMode::GoToDir;
    DirTreeTransfer transfer;
    std::vector<std::wstring> itemNames;
    HIMAGELIST images = nullptr;
    int directoryImage = 0;
    std::wstring startDirectory;
    DirTreeOutcome outcome;
    HWND dialogWindow = nullptr;
    std::vector<TreeNode> nodes;
    HWND tree = nullptr;  // null once the progress view replaced it
    HWND progressLabel = nullptr;
    HWND progressCount = nullptr;
    HWND progressBytes = nullptr;
    HWND progressItem = nullptr;
    HTREEITEM rootItem = nullptr;
    ProgressTexts progressTexts;
    // Set while a copy or move runs: the menu bar's Cancel (and a close)
    // then asks it to stop, and the dialog closes once it has.
    bool working = false;
    // A close came while it ran.
    bool closeAfterWork = false;

protected:
    INT_PTR onCreate(HWND dialog) override;
    bool onCommand(HWND dialog, WPARAM wParam, LPARAM lParam) override;
    bool onMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    INT_PTR dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DirTreeDialog() = default;

    void onInitDialog(HWND dialog);
    void onOk(WPARAM wParam);
    // Copy and Move ask before they act on the selected node ("Copy 3 items
    // into \\Archive?"); Go to Dir asks nothing. True when it may go ahead.
    bool confirmed();
    void onDoubleTap();
    // Text and icons on demand; a node's children read when it first opens.
    LRESULT onNotify(NMHDR& header);
    void buildTree();
    void expandNode(HTREEITEM item);
    // Inserts a node under the parent node, after `after` (TVI_SORT: at the
    // tree's sorted place). Its "+" button is asked for when it is drawn.
    void addChildNode(int parent, const std::wstring& name, HTREEITEM after);
    void addStorageCards();
    // The node's "+" button: one look into its directory, the first time.
    bool holdsDirectory(int index);
    // "" for Root, else "\" and the names down to the node.
    std::wstring nodePathOf(int index) const;
    // Expands the tree down to startDirectory and selects the deepest node
    // of it that is there.
    void openAtStart();
    // The child of item with this name: the same name, else one that the
    // file system takes for it (another letter case); null when none.
    HTREEITEM childNamed(HTREEITEM item, const std::wstring& name) const;
    // The node index of a tree item; -1 when it has none.
    int nodeIndex(HTREEITEM item) const;

    static LRESULT CALLBACK treeProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam);
};
