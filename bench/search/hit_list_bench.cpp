// The find's hit list at 100 and at 100,000 hits: the first screen drawn and
// one screen scrolled, as the file list's benchmark times them, and the
// selection moved by a key (Down, End, Home, Page Down, Shift+Down) and by a
// tap, each through the real input path, with the ratios of the large list
// to the small one; the time of each search; and, as a side figure, what
// telling a visible list its count after every hit would cost against
// telling it once at the end, as the dialog does.
//
// The real dialog over the real frame: opened by the frame's Find command on
// the fixture's directory, its mask set to "*", the top bar's OK pressed and
// its "Confirm" answered OK.
//
// Usage: hit_list_bench [drive]   (default: the current drive). The drive's
// root holds "few" (100 entries in 4 directories) and "many" (100,000 entries in 400
// directories); make_hit_list_tree.py makes them once.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "app/frame_window.h"
#include "bench/bench_clock.h"
#include "bench/window_steps.h"
#include "panel/file_list_window.h"
#include "tests/harness/list_probe.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "search/file_search.h"
#include "search/find_files_dialog.h"

namespace {

using bench::bestOf;
using bench::drawNow;
using bench::scrollOneScreen;
using bench::now;
using bench::pump;
using bench::sendButton;
using bench::sendKey;

int topRow(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)); }

// The ways of moving the selection that are timed, in the order tried.
enum Move { kDown, kEnd, kHome, kPageDown, kShiftDown, kTap, kMoveCount };
const char* const kMoveNames[kMoveCount] = {"Down", "End", "Home", "Page Down", "Shift+Down", "a tap"};
// Each move is timed this many times, the best kept.
constexpr int kMoveRounds = 5;

struct Figures {
    const wchar_t* directory = L"";
    size_t hits = 0;
    double search = 0;
    double walkAlone = 0;
    double firstScreen = 0;
    double scroll = 0;
    int scrolledRows = 0;
    // Per call, over the first and the last sampled hits.
    double perHitFirst = 0;
    double perHitLast = 0;
    double countPerHit = 0;
    double countOnce = 0;
    double moves[kMoveCount] = {};
    // A move that left the selection elsewhere than it should have; its time
    // says nothing.
    bool movedWrong = false;
    bool ran = false;
};

Figures* current = nullptr;
// When the Confirm box went away: the search starts there.
double confirmGone = 0;
HHOOK confirmHook = nullptr;

bool isConfirmBox(HWND window)
{
    wchar_t title[32] = L"";
    GetWindowTextW(window, title, 32);
    return !wcscmp(title, L"Confirm");
}

// Answers the OK's "Confirm" question with OK, as a tap on its button would.
LRESULT CALLBACK confirmProc(int code, WPARAM wParam, LPARAM lParam)
{
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && isConfirmBox(window))
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    else if (code == HCBT_DESTROYWND && isConfirmBox(window))
        confirmGone = now();
    return CallNextHookEx(confirmHook, code, wParam, lParam);
}

// The list told its count after each hit, against once at the end; both
// then drawn. A visible list's count costs so much each time that the
// calls after each hit are timed over the first kSampledHits and the last
// kSampledHits of count and the whole estimated from their mean.
constexpr size_t kSampledHits = 200;

double tellEachHit(HWND list, size_t from, size_t to)
{
    SendMessageW(list, LVM_SETITEMCOUNT, from, 0);
    UpdateWindow(list);
    const double start = now();
    for (size_t told = from + 1; told <= to; ++told)
        SendMessageW(list, LVM_SETITEMCOUNT, told, 0);
    UpdateWindow(list);
    return now() - start;
}

void measureItemCount(HWND list, size_t count)
{
    Figures& f = *current;
    const size_t sampled = std::min(count, kSampledHits);
    f.perHitFirst = tellEachHit(list, 0, sampled) / static_cast<double>(sampled);
    f.perHitLast = tellEachHit(list, count - sampled, count) / static_cast<double>(sampled);
    f.countPerHit = count == sampled ? f.perHitFirst * static_cast<double>(count)
                                     : (f.perHitFirst + f.perHitLast) / 2 * static_cast<double>(count);
    f.countOnce = 1e30;
    for (int run = 0; run < kMoveRounds; ++run) {
        SendMessageW(list, LVM_SETITEMCOUNT, 0, 0);
        UpdateWindow(list);
        const double start = now();
        SendMessageW(list, LVM_SETITEMCOUNT, count, 0);
        UpdateWindow(list);
        f.countOnce = std::min(f.countOnce, now() - start);
    }
}

int selectionMark(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0)); }

// One move of the selection through the real input path, until the queue is
// empty; the row it should reach is given back in expected.
double timeMove(HWND list, Move move, int& expected)
{
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    const int from = selectionMark(list);
    static const WORD keys[kMoveCount] = {VK_DOWN, VK_END, VK_HOME, VK_NEXT, VK_DOWN, 0};
    POINT point = {};
    if (move == kTap) {
        // A row of the screen other than the selected one.
        int row = topRow(list) + 2;
        if (row == from)
            ++row;
        RECT bounds = {};
        bounds.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        point = POINT{20, (bounds.top + bounds.bottom) / 2};
        ClientToScreen(list, &point);
        expected = row;
        Sleep(GetDoubleClickTime() + 50);  // never a double tap with the last one
        pump();
    } else {
        // Shift+Down selects a second row; the mark stays where it was.
        expected = move == kDown ? from + 1 : move == kEnd ? count - 1 : move == kHome ? 0
                 : move == kShiftDown ? from : std::min(count - 1, from + perPage - 1);
    }
    const double start = now();
    if (move == kTap) {
        sendButton(point, MOUSEEVENTF_LEFTDOWN);
        sendButton(point, MOUSEEVENTF_LEFTUP);
    } else {
        if (move == kShiftDown)
            sendKey(VK_SHIFT, false);
        sendKey(keys[move], false);
        sendKey(keys[move], true);
        if (move == kShiftDown)
            sendKey(VK_SHIFT, true);
    }
    pump();
    return now() - start;
}

void measureMoves(HWND list)
{
    Figures& f = *current;
    SetForegroundWindow(GetAncestor(list, GA_ROOT));
    SetFocus(list);
    for (double& best : f.moves)
        best = 1e30;
    for (int round = 0; round < kMoveRounds; ++round) {
        for (int move = 0; move < kMoveCount; ++move) {
            int expected = -1;
            const double seconds = timeMove(list, static_cast<Move>(move), expected);
            f.moves[move] = std::min(f.moves[move], seconds);
            const int mark = selectionMark(list);
            const int selected = move == kShiftDown ? 2 : 1;
            if (mark != expected || SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) != selected) {
                std::printf("at %zu hits %s left the selection at row %d (%d rows selected), not at row %d\n",
                            f.hits, kMoveNames[move], mark,
                            static_cast<int>(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0)), expected);
                f.movedWrong = true;
            }
        }
    }
}

// Runs from the dialog's own loop once the dialog is on the screen.
void CALLBACK onTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    FindFilesDialog* shown = FindFilesDialog::shown();
    if (!shown || !shown->dialogWindow || !IsWindowVisible(shown->dialogWindow))
        return;
    FindFilesDialog& dialog = *shown;
    KillTimer(nullptr, timer);
    Figures& f = *current;
    SetWindowTextW(dialog.maskEdit, L"*");
    if (SendMessageW(dialog.textCheckBox, BM_GETCHECK, 0, 0) == BST_CHECKED)
        SendMessageW(dialog.textCheckBox, BM_CLICK, 0, 0);
    confirmGone = 0;
    std::printf("searching %ls ...\n", f.directory);
    std::fflush(stdout);
    pocketpc::pressTopBarOk();
    f.search = now() - confirmGone;
    f.hits = dialog.results.size();
    HWND list = dialog.resultList;
    if (!dialog.resultsMode || f.hits == 0 || !IsWindowVisible(list)) {
        PostMessageW(dialog.dialogWindow, WM_CLOSE, 0, 0);
        return;
    }
    f.ran = true;
    pump();
    f.firstScreen = bestOf(kMoveRounds, [&] { drawNow(list); });
    const int before = topRow(list);
    f.scroll = bestOf(kMoveRounds, [&] { scrollOneScreen(list); });
    f.scrolledRows = topRow(list) - before;
    SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
    std::printf("moving the selection among %zu hits ...\n", f.hits);
    std::fflush(stdout);
    measureMoves(list);
    measureItemCount(list, f.hits);
    PostMessageW(dialog.dialogWindow, WM_CLOSE, 0, 0);
}

// The same search's walk alone, without the dialog: best of 3.
double walkAlone(const wchar_t* directory)
{
    SearchQuery query;
    query.mask = L"*";
    return bestOf(kMoveRounds, [&] {
        std::vector<FindResult> results;
        FileSearch search(query, results, [] {});
        search.searchDirectory(directory);
    });
}

Figures measure(FileListWindow& panel, const wchar_t* directory)
{
    Figures figures;
    figures.directory = directory;
    figures.walkAlone = walkAlone(directory);
    current = &figures;
    FileListProbe::benchModel(panel).currentPath = directory;
    FileListProbe::benchModel(panel).selectedName.clear();
    panel.refresh();
    pump();
    SetTimer(nullptr, 0, 10, onTimer);
    SendMessageW(appState.frameWindow, WM_COMMAND, MAKEWPARAM(kCommandFind, 0), 0);
    pump();
    current = nullptr;
    return figures;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1 && !SetCurrentDirectoryW((std::wstring(argv[1]) + L"\\").c_str())) {
        std::printf("cannot use %ls\n", argv[1]);
        return 1;
    }
    if (!initInstance(GetModuleHandleW(nullptr), SW_SHOW) || !appState.fileList) {
        std::printf("the frame could not be made\n");
        return 1;
    }
    pump();
    confirmHook = SetWindowsHookExW(WH_CBT, confirmProc, nullptr, GetCurrentThreadId());
    FileListWindow& panel = *appState.fileList;
    const Figures small = measure(panel, L"\\few");
    const Figures large = measure(panel, L"\\many");
    UnhookWindowsHookEx(confirmHook);
    for (const Figures* f : {&small, &large}) {
        if (!f->ran) {
            std::printf("the search in %ls showed no hits\n", f->directory);
            return 1;
        }
    }

    std::printf("\n%8s %12s %12s %16s %16s %9s\n", "hits", "search", "walk alone", "first screen", "scroll screen",
                "scrolled");
    for (const Figures* f : {&small, &large})
        std::printf("%8zu %9.1f ms %9.1f ms %13.2f ms %13.2f ms %4d rows\n", f->hits, f->search * 1e3,
                    f->walkAlone * 1e3, f->firstScreen * 1e3, f->scroll * 1e3, f->scrolledRows);
    std::printf("\nfirst screen of hits at %zu against %zu hits: ratio %.2f (goal: 1.5x; best of %d)\n", large.hits,
                small.hits, large.firstScreen / small.firstScreen, kMoveRounds);
    std::printf("scrolling one screen at %zu against %zu hits: ratio %.2f (goal: 1.5x; best of %d)\n", large.hits,
                small.hits, large.scroll / small.scroll, kMoveRounds);
    std::printf("\nmoving the selection (through the input path, best of %d):\n", kMoveRounds);
    double worst = 0;
    for (int move = 0; move < kMoveCount; ++move) {
        const double ratio = large.moves[move] / small.moves[move];
        worst = std::max(worst, ratio);
        std::printf("%10s: %8.2f ms at %zu hits, %8.2f ms at %zu: ratio %.2f\n", kMoveNames[move],
                    large.moves[move] * 1e3, large.hits, small.moves[move] * 1e3, small.hits, ratio);
    }
    std::printf("a key or a tap at %zu against %zu hits: worst ratio %.2f (goal: 1.5x; best of %d)%s\n", large.hits,
                small.hits, worst, kMoveRounds,
                small.movedWrong || large.movedWrong ? " (a move went wrong: see above)" : "");
    std::printf("\nthe visible list told its count (then drawn):\n");
    for (const Figures* f : {&small, &large})
        std::printf("%8zu hits: once at the end %.2f ms; after each hit %.2f ms a call over the first %zu, "
                    "%.2f ms over the last %zu: %.1f s in all%s, %.0fx that search's %.1f ms\n",
                    f->hits, f->countOnce * 1e3, f->perHitFirst * 1e3, std::min(f->hits, kSampledHits),
                    f->perHitLast * 1e3, std::min(f->hits, kSampledHits), f->countPerHit,
                    f->hits > kSampledHits ? " (estimated)" : "", f->countPerHit / f->search, f->search * 1e3);
    std::printf("(best of 3 each but the searches in the dialog and the calls after each hit; a search is timed from\n"
                "its Confirm box closing to its first hit selected; the walk alone is FileSearch on the same\n"
                "directory without the dialog)\n");

    DestroyWindow(appState.frameWindow);
    pump();
    return 0;
}
