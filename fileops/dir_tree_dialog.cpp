// The directory tree dialog: lazy tree, storage cards, Go to Dir, progress view.
#include "fileops/dir_tree_dialog.h"

#include "common/messages.h"
#include "dialogs/controls.h"
#include "fileops/dir_tree_rules.h"
#include "pocketpc/device_files.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"

#include <algorithm>

namespace {

// TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP |
// TVS_SHOWSELALWAYS | TVS_RTLREADING.
constexpr DWORD kTreeStyle = 0x77;
// Text and images are inserted as callback values, so the tree stores for each item just its index
// in nodes and whether to draw an expand button. The rest is asked for through TVN_GETDISPINFOW.
constexpr UINT kItemMask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;

// Whether a directory holds a directory; the scan stops at the first.
bool hasSubdirectory(const std::wstring& path)
{
    for (DeviceFind find(path + L"\\*"); find.found(); find.next()) {
        if (isDirectoryRecord(find.record()))
            return true;
    }
    return false;
}

// Null when there is no such item, which ends the loops over siblings and parents. For TVGN_CARET
// the item is ignored, so performAction passes null.
HTREEITEM treeItemNext(HWND tree, HTREEITEM item, UINT relation)
{
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

} // namespace

CopyProgress* DirTreeDialog::progressListener = nullptr;

DirTreeOutcome DirTreeDialog::show(HWND owner, const DirTreeRequest& request)
{
    DirTreeDialog dialog;
    dialog.mode = request.mode;
    dialog.transfer = request.transfer;
    dialog.itemNames = request.itemNames;
    dialog.images = request.images;
    dialog.directoryImage = request.directoryImage;
    dialog.startDirectory = request.startDirectory;
    runShown(dialog, owner);
    return dialog.outcome;
}

void DirTreeDialog::onInitDialog(HWND dialog)
{
    dialogWindow = dialog;
    beginWaitCursor();
    setFrameTitle(mode == DirTreeMode::GoToDir ? L"Go to Dir" : mode == DirTreeMode::Copy ? L"Copy" : L"Move");
    progressLabel = createControl(dialog, L"STATIC", mode == DirTreeMode::Move ? L"Moved:" : L"Copied:", kLabelStyle);
    progressCount = createControl(dialog, L"STATIC", L"0", kLabelStyle);
    progressBytes = createControl(dialog, L"STATIC", L"", kLabelStyle);
    progressItem = createControl(dialog, L"STATIC", L"", kLabelStyle);
    tree = createControl(dialog, WC_TREEVIEWW, L"", kTreeStyle);
    takesTextEntry = false;
    mainControl = tree;
    buildTree();
    openAtStart();
    subclassControl(tree, treeProc);
    initDialogWithCancel(dialog);
    endWaitCursor();
}

void DirTreeDialog::buildTree()
{
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    nodes.push_back(TreeNode{L"Root", 0});
    TVINSERTSTRUCTW insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = kItemMask;
    insert.item.pszText = LPSTR_TEXTCALLBACKW;
    insert.item.iImage = I_IMAGECALLBACK;
    insert.item.iSelectedImage = I_IMAGECALLBACK;
    insert.item.cChildren = 1;
    insert.item.lParam = 0;
    rootItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    nodes.back().item = rootItem;
    expandNode(rootItem);
    addStorageCards();
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(rootItem));
}

void DirTreeDialog::expandNode(HTREEITEM item)
{
    const int index = nodeIndex(item);
    if (index < 0)
        return;
    const std::wstring path = nodePathOf(index);
    std::vector<std::wstring> found;
    for (DeviceFind find(path + L"\\*"); find.found(); find.next()) {
        if (isDirectoryRecord(find.record()))
            found.push_back(findRecordName(find.record()));
    }
    // The tree's own sorted insertion compares with every sibling: 10,000
    // children would take 50 million comparisons. A node is expanded only
    // while it has no children, so putting them in the tree's order first
    // and appending each gives the same tree (stable: equal names keep the
    // listing's order, as there).
    const HTREEITEM after = treeItemNext(tree, item, TVGN_CHILD) ? TVI_SORT : TVI_LAST;
    if (after == TVI_LAST) {
        std::stable_sort(found.begin(), found.end(), [](const std::wstring& left, const std::wstring& right) {
            return lstrcmpW(left.c_str(), right.c_str()) < 0;
        });
    }
    for (const std::wstring& name : found)
        addChildNode(index, name, after);
}

void DirTreeDialog::addChildNode(int parent, const std::wstring& name, HTREEITEM after)
{
    nodes.push_back(TreeNode{name, directoryImage, parent});

    // The text and the icon go in with the item, so that opening a node of
    // thousands asks nothing per child; the "+" button is asked for as the
    // tree draws the item, so that only the children shown are looked into.
    TVINSERTSTRUCTW insert = {};
    insert.hParent = nodes[static_cast<size_t>(parent)].item;
    insert.hInsertAfter = after;
    insert.item.mask = kItemMask;
    insert.item.pszText = const_cast<wchar_t*>(nodes.back().name.c_str());
    insert.item.iImage = directoryImage;
    insert.item.iSelectedImage = directoryImage;
    insert.item.cChildren = I_CHILDRENCALLBACK;
    insert.item.lParam = static_cast<LPARAM>(nodes.size() - 1);
    nodes.back().item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool DirTreeDialog::holdsDirectory(int index)
{
    TreeNode& node = nodes[static_cast<size_t>(index)];
    if (node.holdsDirectory < 0)
        node.holdsDirectory = hasSubdirectory(nodePathOf(index)) ? 1 : 0;
    return node.holdsDirectory != 0;
}

void DirTreeDialog::addStorageCards()
{
    std::vector<FindRecord> cards;
    FindRecord card = {};
    HANDLE search = FindFirstFlashCard(&card);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        cards.push_back(card);
    } while (FindNextFlashCard(search, &card));
    FindClose(search);

    std::vector<std::wstring> shown;
    for (const TreeNode& node : nodes) {
        if (node.parent == 0)
            shown.push_back(node.name);
    }
    std::vector<std::wstring> cardNames;
    for (const FindRecord& each : cards)
        cardNames.push_back(findRecordName(each));
    for (const std::wstring& name : cardsToAdd(shown, cardNames)) {
        for (const FindRecord& each : cards) {
            if (findRecordName(each) == name) {
                addChildNode(0, name, TVI_SORT);
                break;
            }
        }
    }
}

void DirTreeDialog::openAtStart()
{
    HTREEITEM item = rootItem;
    size_t from = 0;
    // One level at a time: a node's children are read as it opens, so a
    // deep directory costs one listing per level, and a name that is gone
    // stops the walk where it is.
    while (from < startDirectory.size()) {
        if (startDirectory[from] == L'\\') {
            ++from;
            continue;
        }
        size_t end = startDirectory.find(L'\\', from);
        if (end == std::wstring::npos)
            end = startDirectory.size();
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        const HTREEITEM child = childNamed(item, startDirectory.substr(from, end - from));
        if (!child)
            break;
        item = child;
        from = end;
    }
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
}

HTREEITEM DirTreeDialog::childNamed(HTREEITEM item, const std::wstring& name) const
{
    const int index = nodeIndex(item);
    if (index < 0)
        return nullptr;
    std::vector<HTREEITEM> alike;
    for (const TreeNode& node : nodes) {
        if (node.parent != index)
            continue;
        if (node.name == name)
            return node.item;
        if (CompareStringOrdinal(node.name.c_str(), static_cast<int>(node.name.size()), name.c_str(),
                                 static_cast<int>(name.size()), TRUE) == CSTR_EQUAL)
            alike.push_back(node.item);
    }
    if (alike.size() < 2)
        return alike.empty() ? nullptr : alike.front();
    // Of several, the one the tree shows first.
    for (HTREEITEM child = treeItemNext(tree, item, TVGN_CHILD); child; child = treeItemNext(tree, child, TVGN_NEXT)) {
        if (std::find(alike.begin(), alike.end(), child) != alike.end())
            return child;
    }
    return nullptr;
}

int DirTreeDialog::nodeIndex(HTREEITEM item) const
{
    if (!item || !tree)
        return -1;
    TVITEMW data = {};
    data.mask = TVIF_PARAM | TVIF_HANDLE;
    data.hItem = item;
    if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
        return -1;
    // The sign is tested first, as a negative value cast to size_t would become a huge index.
    if (data.lParam < 0 || static_cast<size_t>(data.lParam) >= nodes.size())
        return -1;
    return static_cast<int>(data.lParam);
}

std::wstring DirTreeDialog::nodePath(HTREEITEM item) const
{
    return nodePathOf(nodeIndex(item));
}

std::wstring DirTreeDialog::nodePathOf(int index) const
{
    std::vector<std::wstring> names;
    for (; index > 0; index = nodes[static_cast<size_t>(index)].parent)
        names.push_back(nodes[static_cast<size_t>(index)].name);
    return pathFromNames(names);
}

bool DirTreeDialog::performAction()
{
    const HTREEITEM selected = tree ? treeItemNext(tree, nullptr, TVGN_CARET) : nullptr;
    const std::wstring path = nodePath(selected);
    if (mode == DirTreeMode::GoToDir) {
        outcome.picked = true;
        outcome.path = path;
        return true;
    }
    return transfer ? transfer(*this, path) : true;
}

void DirTreeDialog::switchToProgressView()
{
    if (tree) {
        DestroyWindow(tree);
        tree = nullptr;
    }
    mainControl = nullptr;
    progressTexts = ProgressTexts(dialogWindow, progressCount, progressBytes, progressItem, menuBar);
    layout(dialogWindow);
    // The texts are placed without a redraw, so nothing would ask them to
    // draw themselves; and the copy that follows runs without a message
    // loop: the dialog and its texts are drawn now.
    RedrawWindow(dialogWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

CopyProgress& DirTreeDialog::copyProgress()
{
    if (progressListener)
        return *progressListener;
    return progressTexts;
}

void DirTreeDialog::layout(HWND dialog)
{
    DefaultDialog::layout(dialog);
    if (tree) {
        placeControl(tree, 0, 0, clientWidth, clientHeight);
        SetFocus(tree);
        return;
    }
    const int labelWidth = 10 * charWidth;
    placeControl(progressLabel, margin, margin, labelWidth, controlHeight);
    placeControl(progressCount, margin + labelWidth, margin, clientWidth - 2 * margin - labelWidth, controlHeight);
    const int bytesTop = margin + controlHeight * 5 / 4;
    placeControl(progressBytes, margin + labelWidth, bytesTop, clientWidth - 2 * margin - labelWidth, controlHeight);
    const int itemTop = bytesTop + controlHeight * 5 / 4;
    placeControl(progressItem, margin, itemTop, clientWidth - 2 * margin, clientHeight - margin - itemTop);
}

void DirTreeDialog::onOk(WPARAM wParam)
{
    // Once the progress view has replaced the tree there is nothing to pick
    // from: OK only closes.
    if (tree) {
        if (HIWORD(wParam) != 0 || confirmed())
            performAction();
    }
    close(dialogWindow);
}

bool DirTreeDialog::confirmed()
{
    if (mode == DirTreeMode::GoToDir)
        return true;
    const HTREEITEM selected = tree ? treeItemNext(tree, nullptr, TVGN_CARET) : nullptr;
    const std::wstring question = transferQuestion(mode == DirTreeMode::Move, itemNames, nodePath(selected));
    return MessageBoxW(dialogWindow, question.c_str(), L"Confirm", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void DirTreeDialog::onDoubleTap()
{
    // Users double-tap to open a node: Copy and Move ask first, and Cancel
    // leaves the tree as it was.
    if (!confirmed())
        return;
    if (performAction() || progressTexts.cancelRequested)
        close(dialogWindow);
}

LRESULT DirTreeDialog::onNotify(NMHDR& header)
{
    if (header.hwndFrom != tree || !tree)
        return 0;
    if (header.code == TVN_GETDISPINFOW) {
        auto& info = reinterpret_cast<NMTVDISPINFOW&>(header);
        const int index = static_cast<int>(info.item.lParam);
        if (index < 0 || static_cast<size_t>(index) >= nodes.size())
            return 0;
        TreeNode& node = nodes[static_cast<size_t>(index)];
        if (info.item.mask & TVIF_TEXT)
            info.item.pszText = const_cast<wchar_t*>(node.name.c_str());
        if (info.item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
            info.item.iImage = node.image;
            info.item.iSelectedImage = node.image;
        }
        if (info.item.mask & TVIF_CHILDREN) {
            // Kept by the tree from now on: the button stays as first seen.
            info.item.cChildren = holdsDirectory(index) ? 1 : 0;
            info.item.mask |= TVIF_DI_SETITEM;
        }
        return 0;
    }
    if (header.code == TVN_ITEMEXPANDINGW) {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        const HTREEITEM item = change.itemNew.hItem;
        if ((change.action & TVE_EXPAND) && !treeItemNext(tree, item, TVGN_CHILD)) {
            beginWaitCursor();
            expandNode(item);
            endWaitCursor();
        }
        return 0;
    }
    return 0;
}

LRESULT CALLBACK DirTreeDialog::treeProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDBLCLK) {
        // Taken here, so that the tree does not also expand or collapse the
        // node. The dialog is the one whose window holds the tree: the tree
        // goes with that window, before the object is released.
        auto* self = reinterpret_cast<DefaultDialog*>(GetWindowLongPtrW(GetParent(tree), DWLP_USER));
        if (auto* dialog = dynamic_cast<DirTreeDialog*>(self))
            dialog->onDoubleTap();
        return 0;
    }
    return callOriginalProc(tree, message, wParam, lParam);
}

INT_PTR DirTreeDialog::onCreate(HWND dialog)
{
    // The tree takes the focus itself (FALSE): left to the dialog manager
    // it would go to the first control, a progress text.
    onInitDialog(dialog);
    SetFocus(tree);
    return FALSE;
}

bool DirTreeDialog::onCommand(HWND, WPARAM wParam, LPARAM)
{
    if (working) {
        // The menu bar's Cancel stops the copy after its current file;
        // nothing else acts until it has ended.
        if (LOWORD(wParam) == kCommandCancel)
            progressTexts.cancelRequested = true;
        return true;
    }
    if (LOWORD(wParam) != IDOK)
        return false;
    onOk(wParam);
    return true;
}

INT_PTR DirTreeDialog::dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A close while the copy runs stops it; the dialog closes once it has.
    if (message == WM_CLOSE && working) {
        progressTexts.cancelRequested = true;
        closeAfterWork = true;
        return TRUE;
    }
    return DefaultDialog::dispatch(dialog, message, wParam, lParam);
}

bool DirTreeDialog::onMessage(HWND dialog, UINT message, WPARAM, LPARAM lParam, INT_PTR& result)
{
    if (message != WM_NOTIFY)
        return false;
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, onNotify(*reinterpret_cast<NMHDR*>(lParam)));
    result = TRUE;
    return true;
}
