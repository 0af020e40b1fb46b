// The directory tree dialog through its real window under Wine: lazy reads,
// expand buttons, storage cards, Go to Dir from the frame and the list, the
// Copy and Move shows with their progress view, and repeated shows.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fileops/dir_tree_dialog.h"
#include "panel/shell_icons.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/fileops/tree_items.h"
#include "tests/harness/client_pixels.h"
#include "tests/harness/when_shown.h"
#include "tests/harness/screen_size.h"
#include "tests/panel/panel_fixture.h"

namespace {

using Names = std::vector<std::wstring>;

// The dialog on the screen; valid only while it shows.
DirTreeDialog& dialog() { return *DirTreeDialog::shown(); }
HWND tree() { return tree_test::shownTree(); }

using tree_test::next;
using tree_test::textOf;

// Asks the tree for its child count flag, which is separate from the child items actually
// inserted: an unopened directory can have a button while childrenOf still returns nothing for it.
bool hasButton(HTREEITEM item)
{
    TVITEMW data = {};
    data.mask = TVIF_CHILDREN | TVIF_HANDLE;
    data.hItem = item;
    SendMessageW(tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return data.cChildren != 0;
}

// The single top item stands for the device's root directory and has the empty path; the
// directories of the root are its children, not its siblings.
HTREEITEM rootOfTree() { return next(nullptr, TVGN_ROOT); }

// Walks only the items already inserted, in sibling order, and expands nothing. An empty result
// therefore means either a node not yet read or one without subdirectories.
Names childrenOf(HTREEITEM item)
{
    Names names;
    for (HTREEITEM child = next(item, TVGN_CHILD); child; child = next(child, TVGN_NEXT))
        names.push_back(textOf(child));
    return names;
}

// The comparison is exact, letter case included, and nullptr comes back when no child matches. The
// parent must have been opened first, or its children are not in the tree yet.
HTREEITEM childNamed(HTREEITEM parent, const std::wstring& name)
{
    for (HTREEITEM child = next(parent, TVGN_CHILD); child; child = next(child, TVGN_NEXT))
        if (textOf(child) == name)
            return child;
    return nullptr;
}

// The middle of an item's text, in the tree's client area.
POINT itemPoint(HTREEITEM item)
{
    // TVM_GETITEMRECT takes its item from the first bytes of the very RECT it fills, so the handle
    // is written there before the message goes out. The item's parents must be expanded for it to
    // have a rectangle.
    RECT rect = {};
    *reinterpret_cast<HTREEITEM*>(&rect) = item;
    // TRUE asks for the rectangle of the text alone, so the middle of it is on the label and not
    // on the button or the indent to its left.
    SendMessageW(tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A tap on the item, then the key that opens (Right) or closes (Left) it.
void tapAndKey(HTREEITEM item, WORD key)
{
    // The key acts on the selected item of the focused tree, so the tap has to come first.
    harness::tapAt(tree(), itemPoint(item));
    harness::pressKey(key);
}

// How many colours the screen shows in a window's rectangle: one where only
// the background was drawn, more where there is text.
size_t coloursOnScreen(HWND window)
{
    // The rectangle is in screen coordinates, as the screen is what gets read. An empty one gives
    // 0, which fails a check for more than one colour just as a bare background does.
    RECT rect = {};
    GetWindowRect(window, &rect);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return 0;
    const std::vector<uint32_t> pixels = harness::screenPixels(rect);
    const std::set<uint32_t> colours(pixels.begin(), pixels.end());
    return colours.size();
}

class DirTreeDialogTest : public panel_test::PanelTest {
protected:
    // The current directory belongs to the whole process, and paths such as \a resolve against its
    // drive. The storage card test moves it to U:, so it is put back on the device drive before
    // the fixture cleans up and the next test starts.
    void TearDown() override
    {
        SetCurrentDirectoryW((harness::deviceDrive() + L"\\").c_str());
        panel_test::PanelTest::TearDown();
    }

    // Shows the tree in this mode without the frame; work runs once it is on screen.
    void showTree(DirTreeMode mode, std::function<void(HWND)> work, HWND owner = nullptr,
                  const std::wstring& startDirectory = L"")
    {
        // The hook must be in place before show, because the dialog runs inside that call. Tests
        // read their captured locals right after showTree, so work has to bring the dialog to an
        // end, by a command, a close or a finished transfer. It is copied into both lambdas
        // because it runs later.
        ui.onDialog([work](HWND window) { harness::whenShown(window, [work, window] { work(window); }); });
        DirTreeRequest request;
        request.mode = mode;
        // Taken from the fixture at this moment, so a test assigns transfer before it calls
        // showTree. The Go to Dir tests leave it unset.
        request.transfer = transfer;
        request.images = ShellIcons::instance().smallImageList();
        request.directoryImage = ShellIcons::instance().directoryIcon();
        request.startDirectory = startDirectory;
        DirTreeDialog::show(owner, request);
    }

    // What Copy and Move of the next shows run on the picked directory.
    DirTreeTransfer transfer;
};

TEST_F(DirTreeDialogTest, ReadsEachDirectoryWhenFirstOpenedAndDrawsButtonsFromAOneLevelLook)
{
    // Four directories with different contents: a and Zed hold a subdirectory and should get a
    // button, while filesOnly and empty hold none and should not. The loose files check that only
    // directories become nodes.
    makeDir(L"\\a");
    makeDir(L"\\a\\b");
    makeDir(L"\\a\\b\\c");
    makeFile(L"\\a\\file.txt");
    makeDir(L"\\filesOnly");
    makeFile(L"\\filesOnly\\x.txt");
    makeDir(L"\\empty");
    makeDir(L"\\Zed");
    makeDir(L"\\Zed\\sub");
    makeFile(L"\\top.txt");

    struct Show {
        Names rootChildren;
        std::vector<bool> buttons;
        Names aBeforeOpening;
        Names aOpened;
        Names aReopened;
        // Both start at the opposite of what is expected, so a callback that did not run fails the
        // checks instead of passing them by default.
        bool bHasButton = false, lateHasButton = true;
        size_t nodes = 0;
        HWND tree = nullptr;
    };
    // The two names are created at different moments of one show: madeWhileOpen before a is first
    // opened, so that reading must find it, and madeWhileClosed after a was read, so reopening
    // must not.
    auto runShow = [&](Show& show, const std::wstring& madeWhileOpen, const std::wstring& madeWhileClosed) {
        showTree(DirTreeMode::GoToDir, [&, madeWhileOpen, madeWhileClosed](HWND window) {
            show.tree = tree();
            const HTREEITEM root = rootOfTree();
            show.rootChildren = childrenOf(root);
            for (HTREEITEM child = next(root, TVGN_CHILD); child; child = next(child, TVGN_NEXT))
                show.buttons.push_back(hasButton(child));
            const HTREEITEM a = childNamed(root, L"a");
            show.aBeforeOpening = childrenOf(a);
            // Made after the dialog is up but before a is opened. Its appearance in aOpened shows
            // that a is read at its opening and not when the dialog starts.
            makeDir(madeWhileOpen);
            tapAndKey(a, VK_RIGHT);
            show.aOpened = childrenOf(a);
            show.bHasButton = hasButton(childNamed(a, L"b"));
            show.lateHasButton = hasButton(childNamed(a, L"late"));
            // Closed and opened again, a node is not read again in this show.
            tapAndKey(a, VK_LEFT);
            // This directory is on disk before the second opening, so aReopened would differ from
            // aOpened if the node were read again.
            makeDir(madeWhileClosed);
            tapAndKey(a, VK_RIGHT);
            show.aReopened = childrenOf(a);
            show.nodes = dialog().nodes.size();
            // Posted, not sent, so this callback returns before the dialog handles the Cancel and
            // starts to go away.
            PostMessageW(window, WM_COMMAND, kCommandCancel, 0);
        });
    };

    Show first;
    runShow(first, L"\\a\\late", L"\\a\\later");
    EXPECT_EQ(first.rootChildren, (Names{L"a", L"empty", L"filesOnly", L"Zed"}));
    EXPECT_EQ(first.buttons, (std::vector<bool>{true, false, false, true}));
    EXPECT_TRUE(first.aBeforeOpening.empty()) << "read before it was opened";
    EXPECT_EQ(first.aOpened, (Names{L"b", L"late"}));
    EXPECT_TRUE(first.bHasButton);
    EXPECT_FALSE(first.lateHasButton);
    EXPECT_EQ(first.aReopened, first.aOpened);
    EXPECT_EQ(first.nodes, 7u);  // Root, four of the root, two of a
    EXPECT_EQ(DirTreeDialog::shown(), nullptr) << "nothing of the show is kept";

    // A second show is like the first: a new tree read afresh, "later" now on disk.
    Show second;
    // New names are passed because late and later are still on disk from the first show, and this
    // show must find both of them.
    runShow(second, L"\\a\\late2", L"\\a\\later2");
    EXPECT_NE(second.tree, first.tree);
    EXPECT_EQ(second.rootChildren, first.rootChildren);
    EXPECT_EQ(second.buttons, first.buttons);
    EXPECT_TRUE(second.aBeforeOpening.empty());
    EXPECT_EQ(second.aOpened, (Names{L"b", L"late", L"late2", L"later"}));
    // Root, its four directories, and b, late, late2 and later under a: 1 + 4 + 4 = 9. The
    // directory later2 is made only after a was read, so it is not among them.
    EXPECT_EQ(second.nodes, 9u);
    EXPECT_EQ(DirTreeDialog::shown(), nullptr);
}

// A node's "+" button stays as the tree first showed it for the rest of the
// show, however often the tree draws it again; the next show looks afresh.
TEST_F(DirTreeDialogTest, AButtonStaysAsFirstShownUntilTheNextShow)
{
    makeDir(L"\\leaf");
    makeFile(L"\\leaf\\note.txt");
    makeDir(L"\\branch");
    makeDir(L"\\branch\\sub");

    struct Buttons {
        bool leaf = false, branch = false;
    };
    // Looks both items up by name at each call, so it also works in the second show, where the
    // item handles of the first no longer count.
    auto buttons = [] {
        return Buttons{hasButton(childNamed(rootOfTree(), L"leaf")), hasButton(childNamed(rootOfTree(), L"branch"))};
    };
    Buttons first, redrawn, nextShow;
    showTree(DirTreeMode::GoToDir, [&](HWND window) {
        first = buttons();
        // This and the removal below reverse the truth on disk for both nodes: leaf gains a
        // subdirectory and branch loses its only one. If either were looked into again, its button
        // would change.
        makeDir(L"\\leaf\\grown");
        RemoveDirectoryW((harness::deviceDrive() + L"\\branch\\sub").c_str());
        // RDW_UPDATENOW has the tree paint before the call returns, so the buttons are read after
        // a real redraw and not while one is still pending.
        RedrawWindow(tree(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        redrawn = buttons();
        PostMessageW(window, WM_COMMAND, kCommandCancel, 0);
    });
    // Nothing on disk changes between the two shows, so the reversed buttons can only come from
    // this show looking for itself.
    showTree(DirTreeMode::GoToDir, [&](HWND window) {
        nextShow = buttons();
        PostMessageW(window, WM_COMMAND, kCommandCancel, 0);
    });
    EXPECT_FALSE(first.leaf);
    EXPECT_TRUE(first.branch);
    EXPECT_FALSE(redrawn.leaf) << "looked into again";
    EXPECT_TRUE(redrawn.branch) << "looked into again";
    EXPECT_TRUE(nextShow.leaf);
    EXPECT_FALSE(nextShow.branch);
}

// The order a tree view gives these names when it sorts them itself.
Names orderOfASortingTree(const Names& names)
{
    // A bare tree view that is not made visible; only its sorting is used. It comes from the same
    // control class as the dialog's tree, so the expected order need not be written down by hand.
    HWND reference = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    for (const std::wstring& name : names) {
        TVINSERTSTRUCTW insert = {};
        insert.hParent = TVI_ROOT;
        // TVI_SORT places each new item among its siblings by the control's own text comparison,
        // so the insertion order has no effect on the result.
        insert.hInsertAfter = TVI_SORT;
        insert.item.mask = TVIF_TEXT;
        // The structure wants a writable pointer because it also serves for reading text back; on
        // insertion the control only copies from it.
        insert.item.pszText = const_cast<wchar_t*>(name.c_str());
        SendMessageW(reference, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    }
    Names sorted;
    for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(reference, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
         item = reinterpret_cast<HTREEITEM>(
             SendMessageW(reference, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        wchar_t text[300] = L"";
        TVITEMW data = {};
        data.mask = TVIF_TEXT | TVIF_HANDLE;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = 300;
        SendMessageW(reference, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        sorted.push_back(text);
    }
    DestroyWindow(reference);
    return sorted;
}

TEST_F(DirTreeDialogTest, ChildrenComeInTheOrderTheTreeItselfSortsThemWithTheFoldersIcon)
{
    // Mixed case, a hyphen, a space, an underscore, an umlaut and digits are where comparisons
    // part ways. By character code Zed would come before b, and by number 9 would come before 10.
    const Names names = {L"b", L"A", L"a-b", L"ab", L"a b", L"_x", L"Zed", L"\u00e4", L"10", L"9", L"B2"};
    for (const std::wstring& name : names)
        makeDir(L"\\" + name);
    makeFile(L"\\file.txt");
    const Names expected = orderOfASortingTree(names);
    // Makes sure the reference tree took all the names; a failed window or insertion would
    // otherwise leave a wrong order to compare against.
    ASSERT_EQ(expected.size(), names.size());

    Names shown;
    std::vector<int> images;
    // Read just before the show, so the comparison at the end counts only the lookups made from
    // here on. The test's own SHGetFileInfoW call goes past ShellIcons and does not add to it.
    const long pathCallsBefore = ShellIcons::instance().pathCalls;
    showTree(DirTreeMode::GoToDir, [&](HWND window) {
        shown = childrenOf(rootOfTree());
        for (HTREEITEM child = next(rootOfTree(), TVGN_CHILD); child; child = next(child, TVGN_NEXT)) {
            TVITEMW data = {};
            data.mask = TVIF_IMAGE | TVIF_HANDLE;
            data.hItem = child;
            SendMessageW(tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
            images.push_back(data.iImage);
        }
        PostMessageW(window, WM_COMMAND, kCommandCancel, 0);
    });
    EXPECT_EQ(shown, expected);
    // The icon the shell gives a folder by its real path, without asking it per child.
    wchar_t full[MAX_PATH] = L"";
    GetFullPathNameW(L"\\ab", MAX_PATH, full, nullptr);
    SHFILEINFOW info = {};
    ASSERT_TRUE(SHGetFileInfoW(full, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    // One copy of the folder's icon index for each name, so every child must carry this same
    // image.
    EXPECT_EQ(images, std::vector<int>(names.size(), info.iIcon));
    EXPECT_EQ(ShellIcons::instance().pathCalls, pathCallsBefore);
}

TEST_F(DirTreeDialogTest, ReachesNamesEndingInADotOrASpaceAndPathsPastTheShortLimit)
{
    const std::wstring literal = L"\\\\?\\" + harness::deviceDrive();
    // One level of this name still fits in MAX_PATH, but two make 2 * (1 + 200) = 402 characters,
    // so the leaf can only be reached by a long path.
    const std::wstring longName(200, L'n');
    // Parents stand before their children, since CreateDirectoryW makes just the last part of a
    // path.
    const std::vector<std::wstring> made = {L"\\dot.", L"\\dot.\\inner", L"\\space ", L"\\space \\inner",
                                            L"\\" + longName, L"\\" + longName + L"\\" + longName,
                                            L"\\" + longName + L"\\" + longName + L"\\leaf"};
    for (const std::wstring& path : made)
        ASSERT_TRUE(CreateDirectoryW((literal + path).c_str(), nullptr));

    Names rootChildren, dotChildren, spaceChildren, deepChildren;
    std::vector<bool> buttons;
    showTree(DirTreeMode::GoToDir, [&](HWND window) {
        rootChildren = childrenOf(rootOfTree());
        for (HTREEITEM child = next(rootOfTree(), TVGN_CHILD); child; child = next(child, TVGN_NEXT))
            buttons.push_back(hasButton(child));
        auto open = [](HTREEITEM item) {
            // Opens the node by message, so neither the width of a 200-character label nor its
            // place on the screen matters.
            SendMessageW(tree(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
            return childrenOf(item);
        };
        dotChildren = open(childNamed(rootOfTree(), L"dot."));
        spaceChildren = open(childNamed(rootOfTree(), L"space "));
        HTREEITEM first = childNamed(rootOfTree(), longName);
        // The first long directory has to be opened before childNamed can find the second one
        // inside it.
        open(first);
        deepChildren = open(childNamed(first, longName));
        PostMessageW(window, WM_COMMAND, kCommandCancel, 0);
    });
    EXPECT_EQ(rootChildren.size(), 3u);
    EXPECT_EQ(buttons, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(dotChildren, (Names{L"inner"}));
    EXPECT_EQ(spaceChildren, (Names{L"inner"}));
    EXPECT_EQ(deepChildren, (Names{L"leaf"}));
}

TEST_F(DirTreeDialogTest, AStorageCardTheRootListsIsShownOnce)
{
    if (GetFileAttributesW(L"U:\\") == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "the card device U: is not mapped (run the tests through scripts/test.sh)";
    // From here on, paths without a drive mean the card device. TearDown leads back to the
    // ordinary one.
    ASSERT_TRUE(SetCurrentDirectoryW(L"U:\\"));
    // Checks the ground for the test: the card search must itself report Storage Card. Only then
    // is the card known both from this search and from the root's listing, and could show up
    // twice.
    FindRecord card = {};
    HANDLE cards = FindFirstFlashCard(&card);
    ASSERT_NE(cards, INVALID_HANDLE_VALUE) << "the card device shows no card";
    FindClose(cards);
    ASSERT_EQ(findRecordName(card), L"Storage Card");

    Names shown;
    bool cardHasButton = true;
    showTree(DirTreeMode::GoToDir, [&](HWND window) {
        shown = childrenOf(rootOfTree());
        cardHasButton = hasButton(childNamed(rootOfTree(), L"Storage Card"));
        PostMessageW(window, WM_COMMAND, kCommandCancel, 0);
    });
    EXPECT_EQ(shown, (Names{L"My Documents", L"Storage Card"}));
    EXPECT_FALSE(cardHasButton) << "the card is empty";
}

// Go to Dir from the list opens at the listed directory; the top bar's OK
// goes to the selected node at once (Go to Dir changes nothing, so it asks
// nothing), and the menu bar's Cancel goes nowhere.
TEST_F(DirTreeDialogTest, GoToDirFromTheListOpensWhereTheListIsAndOkGoesAtOnce)
{
    makeDir(L"\\a");
    makeDir(L"\\a\\b");
    makeFile(L"\\a\\b\\in.txt");
    makeFile(L"\\rootfile.txt");
    // The list takes its first directory from this setting, so it has to be stored before start.
    storeText(settings::kPath, L"\\a\\b");
    start();
    ASSERT_EQ(appState.fileList->contents().currentPath, L"\\a\\b");

    // In the first case Root is selected and then cancelled, so the unchanged path shows that a
    // selection alone goes nowhere. The last case makes the same selection and confirms it.
    const struct {
        const char* name;
        bool pickRoot;  // Root selected before the OK
        bool cancel;    // the menu bar's Cancel instead of the OK
        const wchar_t* path;
    } cases[] = {
        {"cancelled", true, true, L"\\a\\b"},
        {"OK where it opened", false, false, L"\\a\\b"},
        {"OK on Root", true, false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = nullptr;
        std::wstring title;
        std::wstring opened;
        const size_t before = ui.seen().size();
        ui.onDialog([&](HWND window) {
            owner = GetWindow(window, GW_OWNER);
            title = caption();
            // window is a parameter of the outer lambda, which has returned by the time the inner
            // one runs, so it is captured by value. The rest are locals of the test, which outlive
            // the dialog.
            harness::whenShown(window, [&, window] {
                opened = dialog().nodePath(next(nullptr, TVGN_CARET));
                if (c.pickRoot)
                    SendMessageW(tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(rootOfTree()));
                if (c.cancel)
                    PostMessageW(window, WM_COMMAND, kCommandCancel, 0);
                else
                    pocketpc::pressTopBarOk();
            });
        });
        command(kCommandGoToDir);
        harness::pumpMessages();
        EXPECT_EQ(owner, appState.frameWindow);
        EXPECT_EQ(title, L"Pomli: Go to Dir");
        EXPECT_EQ(opened, L"\\a\\b") << "opened where the list is";
        EXPECT_EQ(appState.fileList->contents().currentPath, c.path);
        EXPECT_EQ(storedText(settings::kPath), c.path);
        // The dialog itself is the one entry added; a message box would have made it two.
        EXPECT_EQ(ui.seen().size(), before + 1) << "no question";
        // Back where the next case starts.
        appState.fileList->showDirectory(L"\\a\\b");
    }
    appState.fileList->showDirectory(L"");
    EXPECT_EQ(rows(), (panel_test::Rows{L"a|", L"rootfile|txt"}));
    EXPECT_EQ(caption(), L"Pomli");
}

TEST_F(DirTreeDialogTest, ADoubleTapDeepInTheTreeGoesThereWithoutAQuestion)
{
    makeDir(L"\\a");
    makeDir(L"\\a\\b");
    makeDir(L"\\a\\b\\c");
    makeFile(L"\\a\\b\\c\\deep.txt");
    start();
    bool closed = false;
    ui.onDialog([&](HWND window) {
        harness::whenShown(window, [&, window] {
            // Each level is opened before the next is looked up, because b and c are not in the
            // tree until their parents have been read.
            tapAndKey(childNamed(rootOfTree(), L"a"), VK_RIGHT);
            tapAndKey(childNamed(childNamed(rootOfTree(), L"a"), L"b"), VK_RIGHT);
            HTREEITEM c = childNamed(childNamed(childNamed(rootOfTree(), L"a"), L"b"), L"c");
            harness::doubleTapAt(tree(), itemPoint(c));
            // EndDialog hides it; it goes when its loop has ended.
            closed = harness::pumpUntil([window] { return !IsWindowVisible(window); }, 2000);
        });
    });
    SendMessageW(appState.frameWindow, WM_COMMAND, MAKEWPARAM(kCommandGoToDir, 0), 0);
    harness::pumpMessages();
    EXPECT_TRUE(closed);
    EXPECT_EQ(appState.fileList->contents().currentPath, L"\\a\\b\\c");
    EXPECT_EQ(rows(), (panel_test::Rows{L"..|", L"deep|txt"}));
    EXPECT_EQ(ui.seen().size(), 1u) << "only the dialog, no question";
}

TEST_F(DirTreeDialogTest, ADirectoryThatVanishedWhileShownOpensEmptyAndGoToDirShowsItEmpty)
{
    makeDir(L"\\gone");
    makeDir(L"\\gone\\sub");
    start();
    bool button = false;
    // Starts with a text no directory has, so an empty result shows that the node was really
    // looked at after it was opened.
    Names opened = {L"not read"};
    ui.onDialog([&](HWND window) {
        harness::whenShown(window, [&] {
            HTREEITEM gone = childNamed(rootOfTree(), L"gone");
            button = hasButton(gone);
            // The inner directory goes first, as RemoveDirectoryW removes only empty ones. The
            // button was noted before that, while sub still existed.
            RemoveDirectoryW((harness::deviceDrive() + L"\\gone\\sub").c_str());
            RemoveDirectoryW((harness::deviceDrive() + L"\\gone").c_str());
            tapAndKey(gone, VK_RIGHT);
            opened = childrenOf(gone);
            harness::doubleTapAt(tree(), itemPoint(gone));
        });
    });
    command(kCommandGoToDir);
    harness::pumpMessages();
    EXPECT_TRUE(button);
    EXPECT_TRUE(opened.empty());
    // The list goes to the picked path although it is gone from the disk, and shows just the
    // parent entry there.
    EXPECT_EQ(appState.fileList->contents().currentPath, L"\\gone");
    EXPECT_EQ(rows(), (panel_test::Rows{L"..|"}));
    EXPECT_EQ(ui.seen().size(), 1u) << "nothing but the dialog";
}

TEST_F(DirTreeDialogTest, CopyAndMoveHandThePickedDirectoryToTheTransfer)
{
    makeDir(L"\\target");
    makeDir(L"\\target\\inner");
    const struct {
        DirTreeMode mode;
        const wchar_t* title;
        const wchar_t* label;
    } cases[] = {
        {DirTreeMode::Copy, L"Pomli: Copy", L"Copied:"},
        {DirTreeMode::Move, L"Pomli: Move", L"Moved:"},
    };
    start();
    for (const auto& c : cases) {
        std::vector<std::wstring> targets;
        // Stands in for the real copy: it records the target, switches the view as a transfer
        // does, and reports success. That true result is what closes the dialog, as the work below
        // posts no Cancel.
        transfer = [&](DirTreeDialog& self, const std::wstring& target) {
            targets.push_back(target);
            self.switchToProgressView();
            return true;
        };
        std::wstring title, label, count;
        showTree(c.mode, [&](HWND window) {
            title = caption();
            tapAndKey(childNamed(rootOfTree(), L"target"), VK_RIGHT);
            harness::tapAt(tree(), itemPoint(childNamed(childNamed(rootOfTree(), L"target"), L"inner")));
            // With 1 as the notification code this OK starts the transfer without asking, so no
            // message box answer is prepared, unlike for the double tap in the failing case
            // further down.
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            // The transfer has already returned here, but the window is destroyed only after its
            // loop ends, so its labels can still be read inside this callback.
            label = harness::windowText(dialog().progressLabel);
            count = harness::windowText(dialog().progressCount);
        }, appState.frameWindow);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(targets, (std::vector<std::wstring>{L"\\target\\inner"}));
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(count, L"0");
    }
}

// The copy runs without a message loop: what the progress view shows is
// drawn when it replaces the tree, "Moved:" and "0" alike.
TEST_F(DirTreeDialogTest, TheProgressViewDrawsItsTextsAtOnce)
{
    makeDir(L"\\target");
    size_t labelColours = 0, countColours = 0;
    // The colours are counted inside the transfer, before control gets back to the message loop.
    // Text left waiting for a later WM_PAINT would give a count of one and fail.
    transfer = [&](DirTreeDialog& self, const std::wstring&) {
        self.switchToProgressView();
        labelColours = coloursOnScreen(self.progressLabel);
        countColours = coloursOnScreen(self.progressCount);
        return true;
    };
    showTree(DirTreeMode::Move, [&](HWND window) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0); });
    EXPECT_GT(labelColours, 1u) << "the label shows no text";
    EXPECT_GT(countColours, 1u) << "the count shows no text";
}

TEST_F(DirTreeDialogTest, AfterAFailedDoubleTapTheProgressViewStaysAndOkOnlyCloses)
{
    makeDir(L"\\target");
    int transfers = 0;
    transfer = [&](DirTreeDialog& self, const std::wstring&) {
        ++transfers;
        self.switchToProgressView();
        // A false result keeps the dialog open on the progress view, which is the state the rest
        // of the test looks at.
        return false;
    };
    bool openAfterDoubleTap = false, treeGone = false;
    RECT label = {}, item = {};
    int clientWidth = 0;
    DialogMetrics d;
    showTree(DirTreeMode::Move, [&](HWND window) {
        // The double tap asks first, as OK does.
        ui.answerMessageBox(IDOK);
        harness::doubleTapAt(tree(), itemPoint(childNamed(rootOfTree(), L"target")));
        // Gives a close that was wrongly started time to take effect before the window is checked.
        harness::pumpMessages(50);
        openAfterDoubleTap = IsWindow(window) && IsWindowVisible(window);
        treeGone = dialog().tree == nullptr;
        GetWindowRect(dialog().progressLabel, &label);
        GetWindowRect(dialog().progressItem, &item);
        // With no source window the points are taken as screen coordinates, and a count of 2
        // converts both corners of the RECT, so the positions can be compared with the dialog's
        // margins.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&label), 2);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&item), 2);
        clientWidth = dialog().clientWidth;
        d = dialog().metrics();
        // The only thing here that ends the dialog. If OK ran the transfer again, transfers would
        // be 2, and a question would add a third entry to ui.seen.
        pocketpc::pressTopBarOk();
    });
    EXPECT_EQ(transfers, 1) << "OK on the progress view starts nothing";
    EXPECT_TRUE(openAfterDoubleTap);
    EXPECT_TRUE(treeGone);
    EXPECT_EQ(label.left, d.margin);
    EXPECT_EQ(label.top, d.margin);
    EXPECT_EQ(label.right - label.left, 10 * d.charWidth);
    // The bytes line under the count, the item under that.
    EXPECT_EQ(item.top, d.margin + 2 * (d.controlHeight * 5 / 4));
    EXPECT_EQ(item.right - item.left, clientWidth - 2 * d.margin);
    // The dialog is entry 0 and the question after the double tap is entry 1.
    ASSERT_EQ(ui.seen().size(), 2u) << "no question on the progress view";
    EXPECT_EQ(ui.seen()[1].text, L"Move 0 items into \\target?");
}

TEST_F(DirTreeDialogTest, TheTreeFillsTheDialogAndFollowsARotation)
{
    // Both sizes are read before the turn, so in the checks after it the old height is the new
    // width and the old width the new height.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    RECT before = {}, after = {};
    bool rotated = false;
    HWND focus = nullptr, treeWindow = nullptr;
    showTree(DirTreeMode::GoToDir, [&](HWND window) {
        focus = GetFocus();
        treeWindow = tree();
        GetClientRect(window, &before);
        // The tree is measured while the screen is turned. A false result means the screen could
        // not turn and after holds nothing to check.
        rotated = harness::whileTurned([&] { GetWindowRect(tree(), &after); });
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(focus, treeWindow);
    EXPECT_EQ(before.right, width);
    if (!rotated)
        GTEST_SKIP() << harness::kCannotTurn;
    EXPECT_EQ(after.right - after.left, height);
    // What remains of the turned height below the top bar and above the menu bar. On a 240 by 320
    // screen with 26 pixels for each bar, the tree is 320 wide and 240 - 26 - 26 = 188 high.
    EXPECT_EQ(after.bottom - after.top, width - GetSystemMetrics(SM_CYMENU) - pocketpc::menuBarHeight());
}

// The tree opens where the user is: expanded down to the directory, which
// is selected and in view; a name of another letter case is the same
// directory; where a directory has gone, the deepest one still there; a
// directory 25 levels and more than 260 characters deep opens too.
TEST_F(DirTreeDialogTest, OpensExpandedAtTheStartDirectorySelectedAndInView)
{
    makeDir(L"\\a");
    makeDir(L"\\a\\b");
    makeDir(L"\\a\\b\\c");
    for (int i = 0; i < 40; ++i)
        makeDir(L"\\a\\b\\sibling" + std::to_wstring(i));
    std::wstring deep;
    // A level adds 25 characters with a one-digit number and 26 with two digits, so the path comes
    // to 10 * 25 + 15 * 26 = 640 characters.
    for (int level = 0; level < 25; ++level) {
        deep += L"\\level " + std::to_wstring(level) + L" of the deep tree";
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + harness::deviceDrive() + deep).c_str(), nullptr));
    }
    ASSERT_GT(deep.size(), 260u);
    // The expected path is spelled as on disk, so \A\B must come back as \a\b. For the directory
    // that is gone, the search stops at b, the last part that still exists.
    const struct {
        const char* name;
        std::wstring start;
        std::wstring selected;  // its path in the tree
    } cases[] = {
        {"root", L"", L""},
        {"nested", L"\\a\\b\\c", L"\\a\\b\\c"},
        {"another letter case", L"\\A\\B", L"\\a\\b"},
        {"gone below", L"\\a\\b\\gone\\further", L"\\a\\b"},
        {"deep", deep, deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty path means Root, so the starting value has to be something else; otherwise the
        // root case would pass even if the callback did not run.
        std::wstring selected = L"(none)";
        bool inView = false;
        showTree(
            DirTreeMode::GoToDir,
            [&](HWND window) {
                const HTREEITEM item = next(nullptr, TVGN_CARET);
                selected = dialog().nodePath(item);
                RECT rect = {};
                *reinterpret_cast<HTREEITEM*>(&rect) = item;
                RECT client = {};
                GetClientRect(tree(), &client);
                // The message returns FALSE for an item hidden under a closed parent, so this
                // checks both that the way down is expanded and that the whole row lies within the
                // tree's height.
                inView = SendMessageW(tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect))
                         && rect.top >= 0 && rect.bottom <= client.bottom;
                PostMessageW(window, WM_CLOSE, 0, 0);
            },
            nullptr, c.start);
        EXPECT_EQ(selected, c.selected);
        EXPECT_TRUE(inView);
    }
}

} // namespace
