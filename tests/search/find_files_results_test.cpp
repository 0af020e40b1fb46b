// The find files dialog's hits under Wine: the menus a double tap, a hold and
// Enter open on a hit, View, Go To and their outcomes, the question when
// nothing is found, and the ways the results close.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/settings_names.h"
#include "common/settings_store.h"

#include "tests/harness/client_pixels.h"
#include "tests/search/find_files_fixture.h"
#include "viewer/view_file_dialog.h"

namespace {

using find_files_test::dialogKey;
using find_files_test::finder;
using find_files_test::FindFilesDialogTest;
using find_files_test::Form;

// The screen points at which the thread's popup menus open, as their windows
// are shown, and the program's menu flag then.
class MenuPlaces {
public:
    MenuPlaces() { hook_ = SetWindowsHookExW(WH_CALLWNDPROC, onCall, nullptr, GetCurrentThreadId()); }
    ~MenuPlaces()
    {
        UnhookWindowsHookEx(hook_);
        places().clear();
        flags().clear();
    }
    static std::vector<POINT>& places()
    {
        static std::vector<POINT> opened;
        return opened;
    }
    // Whether the find dialog's menu flag was set as each menu showed.
    static std::vector<bool>& flags()
    {
        static std::vector<bool> set;
        return set;
    }

private:
    static LRESULT CALLBACK onCall(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGED) {
            const WINDOWPOS* place = reinterpret_cast<const WINDOWPOS*>(call->lParam);
            wchar_t name[16] = L"";
            GetClassNameW(call->hwnd, name, 16);
            if ((place->flags & SWP_SHOWWINDOW) && lstrcmpW(name, L"#32768") == 0) {
                places().push_back(POINT{place->x, place->y});
                flags().push_back(appState.findMenuLoopActive);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_ = nullptr;
};

// The menu texts of a menu the script met, separators as "-".
std::vector<std::wstring> texts(const harness::Seen& seen)
{
    std::vector<std::wstring> result;
    for (const harness::MenuItemSeen& item : seen.items)
        result.push_back(item.separator ? L"-" : item.text);
    return result;
}

const std::vector<std::wstring> kTapMenu = {L"View", L"Open", L"-", L"Go To"};
const std::vector<std::wstring> kKeyMenu = {L"View", L"Open", L"-", L"Go To", L"-", L"Close", L"Close Menu"};

POINT onScreen(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

TEST_F(FindFilesDialogTest, DoubleTapHoldAndEnterOpenTheMenusOfTheSelectedHit)
{
    makeDir(L"\\m");
    for (const wchar_t* name : {L"\\m\\a1.txt", L"\\m\\a2.txt", L"\\m\\a3.txt"})
        makeFile(name, "x");
    MenuPlaces places;
    struct Opened {
        size_t menus = 0;
        std::vector<POINT> at;
        POINT expected[4] = {};
        int markAfterHold = -1;
        bool stillOpen = false;
        bool loopFlag = true;
        std::vector<bool> flagsShown;
    } opened;
    find([&](HWND dialog) {
        ASSERT_EQ(search(Form{L"*.txt"}).size(), 3u);
        HWND list = finder().resultList;
        // A double tap on a row: the tap menu where the pen is.
        const POINT tapped = harness::listRowPoint(list, 1);
        ui.dismissMenu();
        harness::doubleTapAt(list, tapped);
        opened.expected[0] = onScreen(list, tapped);
        // A hold (the desktop's right button) on another row selects it and
        // opens the tap menu there.
        const POINT held = harness::listRowPoint(list, 2);
        ui.dismissMenu();
        harness::holdAt(list, held);
        opened.expected[1] = onScreen(list, held);
        opened.markAfterHold = static_cast<int>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
        // The pen held still on the selected row: the same menu, where the pen is.
        opened.expected[2] = onScreen(list, harness::listRowPoint(list, 2));
        ui.dismissMenu();
        harness::whilePumping([&] {
            harness::penMove(opened.expected[2]);
            harness::penDown(opened.expected[2]);
            Sleep(pocketpc::holdTime() + 300);
            harness::penUp(opened.expected[2]);
            Sleep(200);
        });
        // Enter, through the dialog manager: the key menu at the middle of the
        // row's bottom edge; "Close Menu" closes only the menu.
        RECT bounds = {};
        bounds.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&bounds));
        opened.expected[3] = onScreen(list, POINT{(bounds.left + bounds.right) / 2, bounds.bottom});
        ui.pickMenuItem(kCommandCloseMenu);
        dialogKey(dialog, VK_RETURN);
        harness::pumpMessages(50);
        opened.loopFlag = appState.findMenuLoopActive;
        // Below the last row there is no menu, for a hold there or a request
        // with a point there.
        SendMessageW(list, LVM_SETSELECTIONMARK, 0, 2);
        POINT below = harness::listRowPoint(list, 2);
        below.y += 3 * (bounds.bottom - bounds.top);
        const POINT belowOnScreen = onScreen(list, below);
        SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list),
                     MAKELPARAM(belowOnScreen.x, belowOnScreen.y));
        harness::holdAt(list, below);
        harness::pumpMessages(50);
        opened.at = MenuPlaces::places();
        opened.flagsShown = MenuPlaces::flags();
        opened.stillOpen = IsWindowVisible(dialog) && finder().resultsMode == 1;
    });
    const std::vector<harness::Seen>& seen = ui.seen();
    std::vector<std::vector<std::wstring>> menus;
    for (const harness::Seen& s : seen)
        if (s.kind == harness::Seen::Kind::Menu)
            menus.push_back(texts(s));
    EXPECT_EQ(menus, (std::vector<std::vector<std::wstring>>{kTapMenu, kTapMenu, kTapMenu, kKeyMenu}));
    ASSERT_EQ(opened.at.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(opened.at[static_cast<size_t>(i)].x, opened.expected[i].x) << i;
        EXPECT_EQ(opened.at[static_cast<size_t>(i)].y, opened.expected[i].y) << i;
    }
    EXPECT_EQ(opened.markAfterHold, 2);
    EXPECT_TRUE(opened.stillOpen);
    // The flag that keeps a hold from asking for a second menu is up while
    // one is open, and down again after it.
    EXPECT_EQ(opened.flagsShown, (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(opened.loopFlag);
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

// The rows whose state the hit list reported changed (LVN_ITEMCHANGED to the
// dialog; -1 for "every row").
class RowChanges {
public:
    RowChanges() { hook_ = SetWindowsHookExW(WH_CALLWNDPROC, onCall, nullptr, GetCurrentThreadId()); }
    ~RowChanges() { UnhookWindowsHookEx(hook_); }
    static std::vector<int>& rows()
    {
        static std::vector<int> changed;
        return changed;
    }

private:
    static LRESULT CALLBACK onCall(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_NOTIFY && finder().resultList) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(call->lParam);
            if (change->hdr.hwndFrom == finder().resultList && change->hdr.code == LVN_ITEMCHANGED)
                rows().push_back(change->iItem);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_ = nullptr;
};

TEST_F(FindFilesDialogTest, KeysAndTapsMoveTheHitSelectionTouchingOnlyTheRowsThatChange)
{
    // A list longer than a screen. Every move leaves exactly the rows it
    // should selected, and reports changes of only the rows concerned: the
    // list view never deselects all of its rows one by one, which at 100,000
    // hits took seconds a key.
    makeDir(L"\\s");
    for (int i = 0; i < 40; ++i)
        makeFile(L"\\s\\f" + std::to_wstring(100 + i) + L".txt", "x");
    struct Step {
        const char* what;
        std::function<void(HWND dialog, HWND list)> act;
        // The selected rows afterwards, from the list's top row, its row
        // count and its rows per screen.
        std::function<std::vector<int>(int top, int count, int page)> expected;
    };
    auto row = [](int r) { return [r](int, int, int) { return std::vector<int>{r}; }; };
    auto tapRow = [](int offset) {
        return [offset](HWND, HWND list) {
            const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
            harness::tapAt(list, harness::listRowPoint(list, top + offset));
        };
    };
    auto tapRowWith = [](int offset, WORD key) {
        return [offset, key](HWND, HWND list) {
            const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
            harness::tapWithKeyAt(list, harness::listRowPoint(list, top + offset), key);
        };
    };
    const Step steps[] = {
        {"Down", [](HWND d, HWND) { dialogKey(d, VK_DOWN); }, row(1)},
        {"End", [](HWND d, HWND) { dialogKey(d, VK_END); }, [](int, int count, int) { return std::vector<int>{count - 1}; }},
        {"Home", [](HWND d, HWND) { dialogKey(d, VK_HOME); }, row(0)},
        {"Home on the first row", [](HWND d, HWND) { dialogKey(d, VK_HOME); }, row(0)},
        {"Up on the first row", [](HWND d, HWND) { dialogKey(d, VK_UP); }, row(0)},
        {"Page Down", [](HWND d, HWND) { dialogKey(d, VK_NEXT); },
         [](int, int, int page) { return std::vector<int>{page - 1}; }},
        {"Shift+Down", [](HWND, HWND) { harness::pressKey(VK_DOWN, false, true); },
         [](int, int, int page) { return std::vector<int>{page - 1, page}; }},
        {"Shift+Home", [](HWND, HWND) { harness::pressKey(VK_HOME, false, true); },
         [](int, int, int page) {
             std::vector<int> rows;
             for (int r = 0; r <= page - 1; ++r)
                 rows.push_back(r);
             return rows;
         }},
        {"a tap", tapRow(2), [](int top, int, int) { return std::vector<int>{top + 2}; }},
        {"Shift and a tap", tapRowWith(4, VK_SHIFT),
         [](int top, int, int) { return std::vector<int>{top + 2, top + 3, top + 4}; }},
        {"Ctrl and a tap", tapRowWith(6, VK_CONTROL),
         [](int top, int, int) { return std::vector<int>{top + 2, top + 3, top + 4, top + 6}; }},
        {"a tap on a selected row", tapRow(2), [](int top, int, int) { return std::vector<int>{top + 2}; }},
        {"a hold on another row", [this](HWND, HWND list) {
             const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
             ui.dismissMenu();
             harness::holdAt(list, harness::listRowPoint(list, top + 5));
         },
         [](int top, int, int) { return std::vector<int>{top + 5}; }},
        {"Down from there", [](HWND d, HWND) { dialogKey(d, VK_DOWN); },
         [](int top, int, int) { return std::vector<int>{top + 6}; }},
    };
    struct Seen {
        std::vector<int> selected, expected, changed;
        int mark = -2;
    };
    std::vector<Seen> seen;
    int firstMark = -2;
    find([&](HWND dialog) {
        ASSERT_EQ(search(Form{L"*.txt"}).size(), 40u);
        HWND list = finder().resultList;
        harness::focusWindow(list);
        const int count = harness::listRowCount(list);
        const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
        ASSERT_LT(page + 1, count) << "the list must be longer than a screen";
        firstMark = static_cast<int>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
        RowChanges changes;
        for (const Step& step : steps) {
            const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
            RowChanges::rows().clear();
            step.act(dialog, list);
            harness::pumpMessages(50);
            Seen s;
            s.selected = harness::listSelectedRows(list);
            s.expected = step.expected(top, count, page);
            s.changed = RowChanges::rows();
            s.mark = static_cast<int>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
            seen.push_back(s);
        }
    });
    EXPECT_EQ(firstMark, 0) << "the first hit, selected by the search, is the one the commands take";
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(steps[i].what);
        EXPECT_EQ(seen[i].selected, seen[i].expected);
        EXPECT_NE(std::find(seen[i].selected.begin(), seen[i].selected.end(), seen[i].mark), seen[i].selected.end())
            << "the selection mark is on a selected row";
        EXPECT_EQ(std::count(seen[i].changed.begin(), seen[i].changed.end(), -1), 0) << "no change of every row";
    }
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

// The screen's pixels of a rectangle, read by any thread, 0x00RRGGBB each.
std::vector<uint32_t> screenPixels(const RECT& area)
{
    std::vector<uint32_t> pixels = harness::screenPixels(area);
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

TEST_F(FindFilesDialogTest, TheResultsArePaintedBeforeTheWalkStarts)
{
    // A walk long enough to look at the screen during it (about a second):
    // another thread reads the list's rows area once the top bar's OK has
    // started it. It shows the empty list (the hits come at the walk's end),
    // not the form.
    makeDir(L"\\w");
    for (int i = 0; i < 1500; ++i)
        makeDir(L"\\w\\d" + std::to_wstring(i));
    makeFile(L"\\w\\hit.txt", "x");
    start();
    appState.fileList->showDirectory(L"\\w");
    struct {
        std::atomic<bool> boxGone{false};
        std::atomic<bool> walkEnded{false};
        std::atomic<bool> seenDuringWalk{false};
        RECT rows = {};
        std::vector<uint32_t> pixels;
        size_t hits = 0;
    } look;
    find([&](HWND) {
        fill(Form{L"hit.txt"});
        // Where the list's rows will be, below its header, once the results
        // are laid out: the whole client area of the dialog.
        RECT client = {};
        GetClientRect(finder().dialogWindow, &client);
        MapWindowPoints(finder().dialogWindow, nullptr, reinterpret_cast<POINT*>(&client), 2);
        look.rows = client;
        look.rows.top += 40;  // below the list's header and its first row
        std::thread watcher([&] {
            look.boxGone = true;
            // The last look that ended before the walk did: the screen as
            // the walk leaves it, whenever the walk started.
            Sleep(100);
            while (look.boxGone && !look.walkEnded) {
                std::vector<uint32_t> pixels = screenPixels(look.rows);
                if (look.walkEnded)
                    break;
                look.pixels = std::move(pixels);
                look.seenDuringWalk = true;
                Sleep(50);
            }
        });
        // The top bar's OK runs the search before it returns.
        pocketpc::pressTopBarOk();
        look.walkEnded = true;
        watcher.join();
        harness::pumpMessages();
        look.hits = finder().results.size();
    });
    ASSERT_TRUE(look.boxGone);
    ASSERT_EQ(look.hits, 1u);
    ASSERT_TRUE(look.seenDuringWalk) << "the walk ended before the screen was read: make it longer";
    ASSERT_FALSE(look.pixels.empty());
    const uint32_t background = GetSysColor(COLOR_WINDOW);
    const uint32_t white = ((background & 0xFF) << 16) | (background & 0xFF00) | ((background >> 16) & 0xFF);
    const size_t other = static_cast<size_t>(
        std::count_if(look.pixels.begin(), look.pixels.end(), [white](uint32_t p) { return p != white; }));
    EXPECT_EQ(other, 0u) << "pixels of the empty list's rows area that are not its background";
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

class ViewFromFind : public FindFilesDialogTest {
protected:
    // Serves the viewer that a command opens next: runs work once it is on
    // the screen, then closes it unless work did.
    void onViewer(const std::function<void(HWND)>& work)
    {
        ui.onDialog([work](HWND viewer) {
            harness::whenShown(viewer, [work, viewer] {
                work(viewer);
                if (ViewFileDialog::shown()->dialogWindow == viewer)
                    SendMessageW(viewer, WM_CLOSE, 0, 0);
            });
        });
    }
};

TEST_F(ViewFromFind, ViewShowsTheFirstMatchHighlightedAndTheDialogStaysBelow)
{
    makeDir(L"\\d");
    makeFile(L"\\d\\note.txt", "first line\r\nsecond: Find me, find me\r\n");
    struct Viewed {
        std::wstring selected, before, caption;
        int anchor = -2;
    } highlighted, plain;
    std::wstring captionAfter;
    bool stayed = false;
    auto look = [](Viewed& viewed) {
        return [&viewed](HWND) {
            const ViewFileDialog& v = *ViewFileDialog::shown();
            viewed.anchor = v.selAnchor;
            viewed.caption = harness::windowText(appState.frameWindow);
            if (v.selAnchor >= 0 && v.selEnd >= v.selAnchor && v.selEnd < v.page.textLength) {
                viewed.selected.assign(v.page.text + v.selAnchor, v.page.text + v.selEnd + 1);
                viewed.before.assign(v.page.text, v.page.text + v.selAnchor);
            }
        };
    };
    find([&](HWND dialog) {
        ASSERT_EQ(search(Form{L"*.txt", true, L"find"}).size(), 1u);
        ui.pickMenuItem(kCommandView);
        onViewer(look(highlighted));
        dialogKey(dialog, VK_RETURN);
        harness::pumpMessages(50);
        captionAfter = caption();
        stayed = IsWindowVisible(dialog) && finder().resultsMode == 1;
    });
    EXPECT_EQ(highlighted.selected, L"Find");
    for (wchar_t& c : highlighted.before)
        c = static_cast<wchar_t>(towlower(c));
    EXPECT_EQ(highlighted.before.find(L"find"), std::wstring::npos) << "the first match";
    EXPECT_EQ(highlighted.caption, L"Pomli: note.txt");
    EXPECT_EQ(captionAfter, L"Pomli: Find") << "the title comes back after the viewer";
    EXPECT_TRUE(stayed);

    // "Find text:" ticked with an empty text: a name search, viewed plainly.
    find([&](HWND) {
        ASSERT_EQ(search(Form{L"*.txt", true, L""}).size(), 1u);
        ui.pickMenuItem(kCommandView);
        onViewer(look(plain));
        harness::doubleTapAt(finder().resultList, harness::listRowPoint(finder().resultList, 0));
        harness::pumpMessages(50);
    });
    EXPECT_EQ(plain.anchor, -1);
    EXPECT_EQ(plain.caption, L"Pomli: note.txt");

    // A file the viewer remembers in UTF-8, searched with 1252 chosen: the
    // match is counted in the text the viewer will show ("\xD0\x96" is one
    // character there, two in 1252), so exactly the word is highlighted.
    makeFile(L"\\d\\utf8.txt", "\xD0\x96\xD0\x96\xD0\x96 word\r\n");
    SettingsStore::writeText(SettingsStore::indexedName(settings::kHistoryFileName, 0).c_str(), L"utf8.txt");
    SettingsStore::writeDword(SettingsStore::indexedName(settings::kHistoryCodePage, 0).c_str(), CP_UTF8);
    SettingsStore::writeDword(SettingsStore::indexedName(settings::kHistoryPosition, 0).c_str(), 0);
    Viewed remembered;
    find([&](HWND) {
        ASSERT_EQ(search(Form{L"utf8.txt", true, L"word", false, 1252}).size(), 1u);
        ui.pickMenuItem(kCommandView);
        onViewer(look(remembered));
        harness::doubleTapAt(finder().resultList, harness::listRowPoint(finder().resultList, 0));
        harness::pumpMessages(50);
    });
    EXPECT_EQ(remembered.selected, L"word");
    EXPECT_EQ(remembered.before, L"\x0416\x0416\x0416 ");
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(ViewFromFind, EachHitIsViewedInTheCodePageItWasSearchedIn)
{
    // "marker" in a Shift-JIS file the viewer does not know, and in a file it
    // remembers in 1251; searched in 932. Viewing the remembered one first
    // stores 1251 as the viewer's code page: the other file is still decoded
    // in 932, with the match highlighted, not "\x040A\x043A mar" of 1251.
    makeDir(L"\\j");
    makeFile(L"\\j\\sjis.txt", "\x93\xFA\x96\x7B\x8C\xEA marker\r\n");
    makeFile(L"\\j\\cyr.txt", "\xCF\xF0\xE8\xE2\xE5\xF2 marker\r\n");
    SettingsStore::writeText(SettingsStore::indexedName(settings::kHistoryFileName, 0).c_str(), L"cyr.txt");
    SettingsStore::writeDword(SettingsStore::indexedName(settings::kHistoryCodePage, 0).c_str(), 1251);
    SettingsStore::writeDword(SettingsStore::indexedName(settings::kHistoryPosition, 0).c_str(), 0);
    struct Viewed {
        std::wstring name, before, selected;
    };
    std::vector<Viewed> viewed;
    find([&](HWND) {
        const std::vector<std::wstring> rows = search(Form{L"*.txt", true, L"marker", false, 932});
        ASSERT_EQ(rows.size(), 2u);
        HWND list = finder().resultList;
        for (const wchar_t* name : {L"cyr.txt", L"sjis.txt", L"cyr.txt"}) {
            const auto at = std::find(rows.begin(), rows.end(), std::wstring(L"\\j|") + name);
            ASSERT_NE(at, rows.end());
            ui.pickMenuItem(kCommandView);
            onViewer([&viewed, name](HWND) {
                const ViewFileDialog& v = *ViewFileDialog::shown();
                Viewed seen{name, L"", L""};
                if (v.selAnchor >= 0 && v.selEnd >= v.selAnchor && v.selEnd < v.page.textLength) {
                    seen.before.assign(v.page.text, v.page.text + v.selAnchor);
                    seen.selected.assign(v.page.text + v.selAnchor, v.page.text + v.selEnd + 1);
                }
                viewed.push_back(seen);
            });
            harness::doubleTapAt(list, harness::listRowPoint(list, static_cast<int>(at - rows.begin())));
            harness::pumpMessages(50);
        }
    });
    ASSERT_EQ(viewed.size(), 3u);
    const std::wstring cyrillic = L"\x041F\x0440\x0438\x0432\x0435\x0442 ";
    const std::wstring japanese = L"\x65E5\x672C\x8A9E ";
    const std::wstring expected[][2] = {{cyrillic, L"marker"}, {japanese, L"marker"}, {cyrillic, L"marker"}};
    for (size_t i = 0; i < viewed.size(); ++i) {
        EXPECT_EQ(viewed[i].before, expected[i][0]) << i;
        EXPECT_EQ(viewed[i].selected, expected[i][1]) << i;
    }
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(ViewFromFind, ClosingTheDialogClosesTheViewerOverIt)
{
    makeFile(L"\\note.txt", "text");
    bool viewerClosed = false;
    HWND findWindow = nullptr;
    find([&](HWND dialog) {
        findWindow = dialog;
        ASSERT_EQ(search(Form{L"*.txt"}).size(), 1u);
        ui.pickMenuItem(kCommandView);
        onViewer([&](HWND viewer) {
            SendMessageW(finder().dialogWindow, WM_CLOSE, 0, 0);
            viewerClosed = ViewFileDialog::shown()->dialogWindow == nullptr && !IsWindowVisible(viewer);
        });
        dialogKey(dialog, VK_RETURN);
        harness::pumpMessages(50);
    });
    EXPECT_TRUE(viewerClosed);
    EXPECT_FALSE(IsWindow(findWindow));
    EXPECT_EQ(caption(), L"Pomli");
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, GoToShowsTheHitInTheFileListAndCloses)
{
    // Beside each hit, an entry of the same display name: the directory
    // "readme" shows as readme.txt does, "..txt" as "." and "...txt" as the
    // parent entry ".." do. Go To selects the hit's own entry.
    makeDir(L"\\My Documents");
    makeDir(L"\\My Documents\\My.Folder");
    makeDir(L"\\My Documents\\readme");
    makeDir(L"\\My Documents\\My");
    makeFile(L"\\My Documents\\readme.txt", "x");
    makeFile(L"\\My Documents\\other.doc", "x");
    makeFile(L"\\My Documents\\My.doc", "x");
    makeFile(L"\\My Documents\\..txt", "x");
    makeFile(L"\\My Documents\\...txt", "x");
    const struct {
        std::wstring hit, name, ext;
    } cases[] = {
        {L"readme.txt", L"readme", L"txt"}, {L"readme", L"readme", L""},     {L"My.Folder", L"My.Folder", L""},
        {L"My.doc", L"My", L"doc"},         {L"My", L"My", L""},             {L"..txt", L".", L"txt"},
        {L"...txt", L"..", L"txt"},
    };
    for (const auto& c : cases) {
        const std::string label(c.hit.begin(), c.hit.end());
        bool foundHit = false;
        find([&](HWND dialog) {
            const std::vector<std::wstring> rows = search(Form{L"*"});
            const auto at = std::find(rows.begin(), rows.end(), L"\\My Documents|" + c.hit);
            if (at == rows.end())
                return;
            foundHit = true;
            HWND list = finder().resultList;
            const int row = static_cast<int>(at - rows.begin());
            SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
            harness::tapAt(list, harness::listRowPoint(list, row));
            ui.pickMenuItem(kCommandGoTo);
            dialogKey(dialog, VK_RETURN);
            harness::pumpMessages(50);
        });
        ASSERT_TRUE(foundHit) << label;
        EXPECT_EQ(FindFilesDialog::shown(), nullptr) << "closed";
        EXPECT_EQ(appState.fileList->contents().currentPath, L"\\My Documents");
        const std::vector<int> rows = selected();
        ASSERT_EQ(rows.size(), 1u) << label;
        EXPECT_EQ(cell(rows[0], 0), c.name) << label;
        EXPECT_EQ(cell(rows[0], 1), c.ext) << label;
        const FileEntry* entry = appState.fileList->contents().selectedEntry();
        ASSERT_NE(entry, nullptr) << label;
        EXPECT_EQ(findRecordName(entry->findData), c.hit) << "the model holds the hit's entry";
        // Back to the root for the next case.
        appState.fileList->showDirectory(L"");
    }
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

// A viewer that records what the dialog asks of it.
class RecordingViewer : public HitViewer {
public:
    std::vector<std::wstring> calls;
    void view(HWND, const std::wstring& path) override { calls.push_back(L"view " + path); }
    void viewMatch(HWND, const std::wstring& path, int first, int last, int codePage) override
    {
        calls.push_back(L"match " + path + L" " + std::to_wstring(first) + L".." + std::to_wstring(last) + L" "
                        + std::to_wstring(codePage));
    }
    void closeView() override { calls.push_back(L"close"); }
};

TEST_F(FindFilesDialogTest, ItSearchesWhereItsCallerSaysViewsThroughItAndHandsGoToBack)
{
    makeDir(L"\\a");
    makeDir(L"\\a\\b");
    makeFile(L"\\a\\b\\x.txt", "one two");
    makeFile(L"\\y.txt", "two");  // outside the start directory
    start();
    const std::wstring listed = appState.fileList->contents().currentPath;
    RecordingViewer viewer;
    std::vector<std::wstring> rows;
    ui.onDialog([&](HWND dialog) {
        harness::whenShown(dialog, [&, dialog] {
            rows = search(Form{L"*.txt", true, L"two", false, 1252});
            if (rows.size() != 1) {
                FindFilesDialog::close(dialog);
                return;
            }
            ui.pickMenuItem(kCommandView);
            dialogKey(dialog, VK_RETURN);
            harness::pumpMessages(50);
            ui.pickMenuItem(kCommandGoTo);
            dialogKey(dialog, VK_RETURN);
            harness::pumpMessages(50);
        });
    });
    const std::optional<FoundObject> found = FindFilesDialog::show(appState.frameWindow, L"\\a", viewer);
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"\\a\\b|x.txt"}));
    EXPECT_EQ(viewer.calls, (std::vector<std::wstring>{L"match \\a\\b\\x.txt 4..6 1252", L"close"}));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->directory, L"\\a\\b");
    EXPECT_EQ(found->name, L"x.txt");
    EXPECT_FALSE(found->isDirectory);
    EXPECT_EQ(appState.fileList->contents().currentPath, listed) << "the list is the caller's to change";
    EXPECT_EQ(FindFilesDialog::shown(), nullptr);

    // Closed without Go To, it hands nothing back.
    ui.onDialog([](HWND dialog) { harness::whenShown(dialog, [dialog] { FindFilesDialog::close(dialog); }); });
    EXPECT_FALSE(FindFilesDialog::show(appState.frameWindow, L"\\a", viewer).has_value());
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, NothingFoundOffersTheFormAgainAndResultsCloseOnlyByTheirCommands)
{
    makeFile(L"\\found.txt", "x");
    struct {
        bool formShown = false;
        bool listGoneFromScreen = false;
        std::wstring mask;
        bool closeButton = false;
        bool panelUp = false;
        HMENU firstMenus[2] = {};
        bool firstMenusGone = false;
        bool formHidden = false;
        bool panelDownWithHits = false;
        bool openAfterTopBarOk = false;
        HMENU lastMenus[2] = {};
    } again;
    find([&](HWND dialog) {
        FindFilesDialog& d = finder();
        fill(Form{L"none*"});
        // The question stays up a moment, as a user reads it: the empty list
        // behind it is painted meanwhile.
        ui.answerMessageBox(IDYES, [](HWND) { harness::pumpMessages(200); });
        pocketpc::pressTopBarOk();
        harness::pumpMessages();
        again.formShown = d.resultsMode == 0 && IsWindowVisible(d.maskEdit) && GetFocus() == d.maskEdit;
        // The list's header and rows leave no trace above the mask field
        // (below it the caret blinks): the screen is as a full repaint draws it.
        {
            RECT field = {};
            GetWindowRect(d.maskEdit, &field);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&field), 2);
            RECT client = {};
            GetClientRect(dialog, &client);
            const size_t band = static_cast<size_t>(client.right) * static_cast<size_t>(field.top);
            std::vector<uint32_t> seen = harness::clientPixels(dialog);
            RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            std::vector<uint32_t> repainted = harness::clientPixels(dialog);
            seen.resize(band);
            repainted.resize(band);
            again.listGoneFromScreen = band > 0 && seen == repainted;
        }
        again.mask = harness::windowText(d.maskEdit);
        HWND toolbar = FindWindowExW(d.menuBar, nullptr, TOOLBARCLASSNAMEW, nullptr);
        again.closeButton = SendMessageW(toolbar, TB_COMMANDTOINDEX, kCommandClose, 0) == 0;
        again.panelUp = pocketpc::sipIsShown();
        again.firstMenus[0] = d.tapMenu;
        again.firstMenus[1] = d.keyMenu;
        // A second search builds its menus anew, the first ones gone.
        ASSERT_EQ(search(Form{L"*.txt"}).size(), 1u);
        again.firstMenusGone = !IsMenu(again.firstMenus[0]) && !IsMenu(again.firstMenus[1]);
        again.panelDownWithHits = !pocketpc::sipIsShown();
        // The form lies hidden under the list, so that none of it paints over the hits.
        again.formHidden = !IsWindowVisible(d.maskEdit) && !IsWindowVisible(d.codePageList)
                           && !IsWindowVisible(d.textCheckBox);
        again.lastMenus[0] = d.tapMenu;
        again.lastMenus[1] = d.keyMenu;
        // The top bar's OK does nothing now; the menu bar's Close closes.
        pocketpc::pressTopBarOk();
        harness::pumpMessages(50);
        again.openAfterTopBarOk = IsWindowVisible(dialog) != FALSE;
        harness::tapScreen(harness::menuBarButton(d.menuBar, kCommandClose));
        harness::pumpUntil([dialog] { return !IsWindowVisible(dialog); }, 2000);
    });
    EXPECT_TRUE(again.formShown);
    EXPECT_TRUE(again.listGoneFromScreen);
    EXPECT_EQ(again.mask, L"none*");
    EXPECT_TRUE(again.closeButton);
    EXPECT_TRUE(again.panelUp);
    EXPECT_TRUE(again.firstMenusGone);
    EXPECT_TRUE(again.formHidden);
    EXPECT_TRUE(again.panelDownWithHits);
    EXPECT_TRUE(again.openAfterTopBarOk);
    EXPECT_FALSE(IsMenu(again.lastMenus[0]) || IsMenu(again.lastMenus[1])) << "the menus go with the dialog";
    EXPECT_EQ(FindFilesDialog::shown(), nullptr);
    EXPECT_FALSE(pocketpc::sipIsShown());
    std::vector<std::wstring> boxes;
    for (const harness::Seen& s : ui.seen()) {
        if (s.kind != harness::Seen::Kind::MessageBox)
            continue;
        boxes.push_back(s.caption + L": " + s.text);
        if (s.caption == L"Result") {
            EXPECT_EQ(s.style & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
            EXPECT_EQ(s.buttons, (std::vector<int>{IDYES, IDNO}));
        }
    }
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Result: Nothing is found! Find again?"})) << "a search asks nothing first";

    // No closes the dialog.
    bool closedByNo = false;
    find([&](HWND dialog) {
        fill(Form{L"none*"});
        confirm({IDNO});
        closedByNo = !IsWindowVisible(dialog);
    });
    EXPECT_TRUE(closedByNo);
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

} // namespace
