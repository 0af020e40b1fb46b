// The directory tree's costs as ratios to the platform primitives measured in
// the same run: opening the tree at a root of 1,000 directories, and opening
// a node of 10,000 subdirectories, each against a bare enumeration of those
// directories plus one FindFirstFileW per child (the least that finds which
// children have subdirectories). The tree looks into a child when it first
// draws it; for scale, scrolling through the whole node page by page, which
// looks into all of them.
//
// Usage: tree_bench [drive]   (default: the current drive). The drive's root
// holds the directories; make_tree_dirs.py makes them once.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/app_state.h"
#include "bench/bench_clock.h"
#include "fileops/dir_tree_dialog.h"
#include "panel/shell_icons.h"
#include "pocketpc/pocketpc_shell.h"

namespace {

using bench::now;

// Enumerates a directory and looks once into every child directory.
int bareScan(const std::wstring& directory)
{
    int children = 0;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !wcscmp(data.cFileName, L".")
            || !wcscmp(data.cFileName, L".."))
            continue;
        ++children;
        WIN32_FIND_DATAW inner;
        HANDLE probe = FindFirstFileW((directory + L"\\" + data.cFileName + L"\\*").c_str(), &inner);
        if (probe != INVALID_HANDLE_VALUE)
            FindClose(probe);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return children;
}

// The same, reading each child to its end or to its first subdirectory: what
// telling a child of files only from one with subdirectories takes.
int fullScan(const std::wstring& directory)
{
    int children = 0;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !wcscmp(data.cFileName, L".")
            || !wcscmp(data.cFileName, L".."))
            continue;
        ++children;
        WIN32_FIND_DATAW inner;
        HANDLE probe = FindFirstFileW((directory + L"\\" + data.cFileName + L"\\*").c_str(), &inner);
        if (probe == INVALID_HANDLE_VALUE)
            continue;
        do {
            if ((inner.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && wcscmp(inner.cFileName, L".")
                && wcscmp(inner.cFileName, L".."))
                break;
        } while (FindNextFileW(probe, &inner));
        FindClose(probe);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return children;
}

double started = 0;
double openTime = 0;
double expandTime = 0;
double scrollTime = 0;
size_t expandedNodes = 0;
size_t lookedIntoOnRootOpen = 0;
size_t lookedIntoOnOpen = 0;
size_t lookedIntoAfterScrolling = 0;
int pages = 0;

HTREEITEM childNamed(HWND tree, HTREEITEM parent, const wchar_t* name)
{
    DirTreeDialog& dialog = *DirTreeDialog::shown();
    for (auto child = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD,
                                                                reinterpret_cast<LPARAM>(parent)));
         child; child = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                                  reinterpret_cast<LPARAM>(child)))) {
        TVITEMW item = {};
        item.mask = TVIF_PARAM | TVIF_HANDLE;
        item.hItem = child;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        if (dialog.nodes[static_cast<size_t>(item.lParam)].name == name)
            return child;
    }
    return nullptr;
}

// How many of the nodes from `from` on the tree has looked into.
size_t lookedInto(const DirTreeDialog& dialog, size_t from)
{
    return static_cast<size_t>(std::count_if(dialog.nodes.begin() + static_cast<std::ptrdiff_t>(from),
                                             dialog.nodes.end(),
                                             [](const TreeNode& node) { return node.holdsDirectory >= 0; }));
}

// Runs once the dialog is on the screen: its loop shows it when it first
// goes idle and then tells the owner so; what it has to draw is drawn first.
void onShown()
{
    DirTreeDialog& dialog = *DirTreeDialog::shown();
    RedrawWindow(dialog.dialogWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    openTime = now() - started;
    lookedIntoOnRootOpen = lookedInto(dialog, 1);

    // The node in view and selected, as the user sees it before opening it.
    HTREEITEM wide = childNamed(dialog.tree, dialog.rootItem, L"wide");
    SendMessageW(dialog.tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(wide));
    UpdateWindow(dialog.tree);
    const size_t before = dialog.nodes.size();
    const double start = now();
    SendMessageW(dialog.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(wide));
    UpdateWindow(dialog.tree);
    expandTime = now() - start;
    expandedNodes = dialog.nodes.size() - before;
    lookedIntoOnOpen = lookedInto(dialog, before);

    const double scrollStart = now();
    pages = 0;
    for (int position = -1; position != GetScrollPos(dialog.tree, SB_VERT); ++pages) {
        position = GetScrollPos(dialog.tree, SB_VERT);
        SendMessageW(dialog.tree, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(dialog.tree);
    }
    scrollTime = now() - scrollStart;
    lookedIntoAfterScrolling = lookedInto(dialog, before);
    PostMessageW(dialog.dialogWindow, WM_CLOSE, 0, 0);
}

bool awaitingShow = false;

LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && awaitingShow) {
        awaitingShow = false;
        onShown();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1 && !SetCurrentDirectoryW((std::wstring(argv[1]) + L"\\").c_str())) {
        std::printf("cannot use %ls\n", argv[1]);
        return 1;
    }
    appState.instanceHandle = GetModuleHandleW(nullptr);
    appState.startupCursor = LoadCursorW(nullptr, IDC_ARROW);
    InitCommonControls();
    SHInitExtraControls();
    WNDCLASSW ownerClass = {};
    ownerClass.lpfnWndProc = ownerProc;
    ownerClass.hInstance = appState.instanceHandle;
    ownerClass.lpszClassName = L"TreeBenchOwner";
    RegisterClassW(&ownerClass);
    HWND owner = CreateWindowExW(0, L"TreeBenchOwner", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 appState.instanceHandle, nullptr);

    const int runs = 5;
    double bareRoot = 1e30, bareWide = 1e30, fullWide = 1e30, bestOpen = 1e30, bestExpand = 1e30, bestScroll = 1e30;
    int rootChildren = 0, wideChildren = 0;
    for (int run = 0; run < runs; ++run) {
        double start = now();
        rootChildren = bareScan(L"");
        bareRoot = std::min(bareRoot, now() - start);
        start = now();
        wideChildren = bareScan(L"\\wide");
        bareWide = std::min(bareWide, now() - start);
        start = now();
        fullScan(L"\\wide");
        fullWide = std::min(fullWide, now() - start);

        DirTreeRequest request;
        request.mode = DirTreeMode::GoToDir;
        request.images = ShellIcons::instance().smallImageList();
        request.directoryImage = ShellIcons::instance().directoryIcon();
        awaitingShow = true;
        started = now();
        DirTreeDialog::show(owner, request);
        bestOpen = std::min(bestOpen, openTime);
        bestExpand = std::min(bestExpand, expandTime);
        bestScroll = std::min(bestScroll, scrollTime);
    }
    if (expandedNodes != static_cast<size_t>(wideChildren)) {
        std::printf("the tree showed %zu of the %d subdirectories\n", expandedNodes, wideChildren);
        return 1;
    }
    if (lookedIntoAfterScrolling != expandedNodes) {
        std::printf("scrolling through the node looked into %zu of its %zu children\n", lookedIntoAfterScrolling,
                    expandedNodes);
        return 1;
    }
    std::printf("%-40s %10s %10s %8s\n", "", "bare scan", "tree", "ratio");
    std::printf("%-40s %7.1f ms %7.1f ms %7.2fx\n", ("open the tree at a root of " + std::to_string(rootChildren)
                                                     + " directories").c_str(),
                bareRoot * 1e3, bestOpen * 1e3, bestOpen / bareRoot);
    std::printf("%-40s %7.1f ms %7.1f ms %7.2fx\n", ("open a node of " + std::to_string(wideChildren)
                                                     + " directories").c_str(),
                bareWide * 1e3, bestExpand * 1e3, bestExpand / bareWide);
    std::printf("(goal: 3x; best of %d runs; the tree's times include drawing it)\n", runs);
    std::printf("for scale: the node's scan reading each child to its end or first subdirectory %.1f ms, %.2fx "
                "the bare scan\n", fullWide * 1e3, fullWide / bareWide);
    std::printf("the tree looks into a child as it first draws it: the root's open looked into %zu of its %d, "
                "the node's open %zu of its %zu; scrolling through the node page by page (%d pages) looks into "
                "all of them: %.1f ms, %.2f ms a page\n",
                lookedIntoOnRootOpen, rootChildren, lookedIntoOnOpen, expandedNodes, pages, bestScroll * 1e3,
                bestScroll * 1e3 / pages);
    return 0;
}
