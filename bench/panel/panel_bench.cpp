// The file panel's costs as ratios to the platform primitives measured in the
// same run: listing against a bare FindFirstFileW/FindNextFileW loop, drawing
// screens of ordinary files at 1,000 and 100,000 entries, drawing a screen of
// programs against the shell's own calls for its rows, and a column sort of
// 100,000 entries against std::sort over the keys alone.
//
// Usage: panel_bench [drive]   (default: the current drive). The directories
// \panel-bench-N are made there once and kept for later runs; under Wine,
// make_bench_dirs.py makes them in seconds where this program needs minutes.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "common/app_state.h"
#include "app/frame_window.h"
#include "bench/bench_clock.h"
#include "bench/window_steps.h"
#include "panel/file_list_window.h"
#include "tests/harness/list_probe.h"
#include "panel/shell_icons.h"
#include "panel/sort_order.h"

// Counts the program's own allocations, to show that serving rows makes none.
static std::atomic<long> allocationCount{0};

void* operator new(size_t size)
{
    ++allocationCount;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace {

using bench::bestOf;
using bench::drawNow;
using bench::scrollOneScreen;
using bench::now;
using bench::pump;
using bench::sendButton;
using bench::sendKey;

// The directories are made by make_bench_dirs.py (see bench.sh): entries as
// a device holds them, which the program takes as they are.
bool benchDirectoryMade(const std::wstring& path)
{
    if (GetFileAttributesW((path + L"\\complete-as-on-a-device").c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    std::printf("%ls is missing: make it with bench/panel/make_bench_dirs.py\n", path.c_str());
    return false;
}

long bareEnumeration(const std::wstring& path)
{
    long count = 0;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        ++count;
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return count;
}

// One Down or Up key through the real input path: SendInput, then the loop's
// TranslateMessage and DispatchMessage until the queue is empty.
double timeArrowKey(HWND list, WORD key)
{
    const double start = now();
    sendKey(key, false);
    sendKey(key, true);
    pump();
    return now() - start;
}

// A tap on a row of the first screen, as the stylus makes it.
double timeTap(HWND list, int row)
{
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    POINT point = {20, (bounds.top + bounds.bottom) / 2};
    ClientToScreen(list, &point);
    Sleep(GetDoubleClickTime() + 50);  // never a double tap with the last one
    pump();
    const double start = now();
    sendButton(point, MOUSEEVENTF_LEFTDOWN);
    sendButton(point, MOUSEEVENTF_LEFTUP);
    pump();
    return now() - start;
}

// Repeats of every timed piece; each figure is the best of them.
constexpr int kRuns = 5;

// The plainest listing with the paint the user waits for: the names
// enumerated into memory, then one screen of rows drawn with one
// ExtTextOutW a column in the list's window, cleared first.
double plainListingWithPaint(HWND list, const std::wstring& path)
{
    std::vector<WIN32_FIND_DATAW> found;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            found.push_back(data);
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    const int perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    HDC dc = GetDC(list);
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int rowHeight = 16;
    for (int row = 0; row < perPage && row < static_cast<int>(found.size()); ++row) {
        const WIN32_FIND_DATAW& entry = found[static_cast<size_t>(row)];
        wchar_t size[16], date[16];
        const int sizeLength = swprintf(size, 16, L"%luB", entry.nFileSizeLow);
        const int dateLength = swprintf(date, 16, L"%02d.%02d.%02d", 1, 1, 26);
        const int y = 20 + row * rowHeight;
        ExtTextOutW(dc, 20, y, 0, nullptr, entry.cFileName, static_cast<UINT>(wcslen(entry.cFileName)), nullptr);
        ExtTextOutW(dc, 150, y, 0, nullptr, L"txt", 3, nullptr);
        ExtTextOutW(dc, 180, y, 0, nullptr, size, static_cast<UINT>(sizeLength), nullptr);
        ExtTextOutW(dc, 230, y, 0, nullptr, date, static_cast<UINT>(dateLength), nullptr);
        ExtTextOutW(dc, 300, y, 0, nullptr, L"--", 2, nullptr);
    }
    SelectObject(dc, font);
    ReleaseDC(list, dc);
    GdiFlush();
    return static_cast<double>(found.size());
}

struct Figures {
    int entries = 0;
    double arrowKey = 0;
    double tap = 0;
    double refreshNewCount = 0;
    double plainWithPaint = 0;
    double enumeration = 0;
    double refresh = 0;
    double firstScreen = 0;
    double setItemCount = 0;
    double scroll = 0;
    long servingAllocations = 0;
    int scrolledRows = 0;
};

// Scrolls down so that row is the top row (the list is above it).
void showRowAtTop(HWND list, int row)
{
    const int perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row + perPage - 1), FALSE);
}

Figures measure(FileListWindow& panel, const std::wstring& path, int entries)
{
    Figures figures;
    figures.entries = entries;
    if (!benchDirectoryMade(path))
        std::exit(1);
    figures.enumeration = bestOf(kRuns, [&] { bareEnumeration(path); });
    FileListProbe::benchModel(panel).currentPath = path;
    FileListProbe::benchModel(panel).selectedName.clear();
    figures.refresh = bestOf(kRuns, [&] {
        panel.refresh();
    });
    // As after walking in from a directory of another size: the list had
    // another count. The paint that follows is timed with it, as the new
    // count's scroll bars may be drawn there.
    figures.refreshNewCount = 1e30;
    figures.plainWithPaint = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        SendMessageW(FileListProbe::listView(panel), LVM_SETITEMCOUNT, static_cast<WPARAM>(FileListProbe::benchModel(panel).entryCount() / 2), 0);
        UpdateWindow(FileListProbe::listView(panel));
        const double start = now();
        panel.refresh();
        UpdateWindow(FileListProbe::listView(panel));
        figures.refreshNewCount = std::min(figures.refreshNewCount, now() - start);
        const double plainStart = now();
        plainListingWithPaint(FileListProbe::listView(panel), path);
        figures.plainWithPaint = std::min(figures.plainWithPaint, now() - plainStart);
        InvalidateRect(FileListProbe::listView(panel), nullptr, TRUE);
        UpdateWindow(FileListProbe::listView(panel));
    }
    const long before = allocationCount.load();
    figures.firstScreen = bestOf(kRuns, [&] { drawNow(FileListProbe::listView(panel)); });
    // The list view's own cost of being told the row count, once a listing.
    const WPARAM rows = static_cast<WPARAM>(FileListProbe::benchModel(panel).entryCount());
    figures.setItemCount = bestOf(kRuns, [&] { SendMessageW(FileListProbe::listView(panel), LVM_SETITEMCOUNT, rows, 0); });
    const int topBefore = static_cast<int>(SendMessageW(FileListProbe::listView(panel), LVM_GETTOPINDEX, 0, 0));
    figures.scroll = bestOf(kRuns, [&] { scrollOneScreen(FileListProbe::listView(panel)); });
    figures.scrolledRows = static_cast<int>(SendMessageW(FileListProbe::listView(panel), LVM_GETTOPINDEX, 0, 0)) - topBefore;
    figures.servingAllocations = allocationCount.load() - before;
    pump();

    // Moving the selection: Down and Up in turn from row 2, best of three pairs.
    HWND list = FileListProbe::listView(panel);
    SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
    SetForegroundWindow(GetAncestor(list, GA_ROOT));
    SetFocus(list);
    figures.tap = 1e30;
    for (int run = 0; run < kRuns; ++run)
        figures.tap = std::min(figures.tap, timeTap(list, 2 + run % 2));
    figures.arrowKey = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        figures.arrowKey = std::min(figures.arrowKey, timeArrowKey(list, VK_DOWN));
        figures.arrowKey = std::min(figures.arrowKey, timeArrowKey(list, VK_UP));
    }
    // A key that moved nothing would cost nothing: check that it moves.
    const int markBefore = static_cast<int>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
    timeArrowKey(list, VK_DOWN);
    const int markAfter = static_cast<int>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
    if (markAfter != markBefore + 1 || FileListProbe::benchModel(panel).selection != markAfter)
        std::printf("at %d entries Down went from row %d to %d (model: %d)\n", entries, markBefore, markAfter,
                    FileListProbe::benchModel(panel).selection);
    return figures;
}

// A screen of programs: the draw against the shell's real-path calls for the
// same rows, made beforehand on a copy of their paths.
void measureProgramScreen(FileListWindow& panel)
{
    HWND list = FileListProbe::listView(panel);
    int firstProgram = -1;
    for (int row = 0; row < FileListProbe::benchModel(panel).entryCount(); ++row) {
        if (FileListProbe::benchModel(panel).entryAt(row)->iconIndex == kIconNotResolved) {
            firstProgram = row;
            break;
        }
    }
    if (firstProgram < 0)
        return;
    // Far from the few real programs, so that the shell's own call is made on
    // rows of the same kind as those drawn.
    firstProgram += FileListProbe::benchModel(panel).entryCount() / 40;
    while (FileListProbe::benchModel(panel).entryAt(firstProgram)->iconIndex != kIconNotResolved)
        ++firstProgram;
    const int perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // The shell's calls alone, on the rows of the screen after the one drawn.
    std::vector<std::wstring> paths;
    for (int row = firstProgram + perPage + 1; row <= firstProgram + 2 * perPage + 1; ++row) {
        wchar_t full[MAX_PATH * 2] = L"";
        GetFullPathNameW(panel.fullPathOf(*FileListProbe::benchModel(panel).entryAt(row)).c_str(), MAX_PATH * 2, full, nullptr);
        paths.push_back(full);
    }
    const double start = now();
    for (const std::wstring& path : paths) {
        SHFILEINFOW info = {};
        SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    }
    const double calls = now() - start;

    // Scrolling there draws the rows at once under some list views: both count.
    const long pathCallsBefore = ShellIcons::instance().pathCalls;
    const double drawStart = now();
    showRowAtTop(list, firstProgram);
    drawNow(list);
    const double draw = now() - drawStart;
    const long drawnCalls = ShellIcons::instance().pathCalls - pathCallsBefore;
    std::printf("screen of programs and shortcuts (%ld rows asked by path): scroll there and draw %.1f ms, "
                "the shell's calls for %zu such rows alone %.1f ms: ratio %.2f\n",
                drawnCalls, draw * 1e3, paths.size(), calls * 1e3,
                calls > 0 ? (draw / calls) * (static_cast<double>(paths.size()) / std::max(1L, drawnCalls)) : 0.0);
}

// std::sort of a copy of the keys, best of three; the copy is made before each
// timed run, so only the sort is timed.
template <typename Key, typename Before>
double timeKeySort(const std::vector<Key>& keys, Before before)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<Key> work = keys;
        const double start = now();
        std::sort(work.begin(), work.end(), before);
        best = std::min(best, now() - start);
    }
    return best;
}

// Takes the keys of the rows as they stand, the parent entry left out.
struct RowKeys {
    std::vector<std::wstring> names;
    std::vector<int64_t> sizes;
    std::vector<uint64_t> times;
};
RowKeys keysOfRows(const DirectoryModel& model)
{
    RowKeys keys;
    for (int row = 0; row < model.entryCount(); ++row) {
        const FileEntry& entry = *model.entryAt(row);
        if (entry.isParent)
            continue;
        keys.names.push_back(entry.sortKey());
        keys.sizes.push_back(entry.size);
        keys.times.push_back(fileTimeValue(entry.findData.ftLastWriteTime));
    }
    return keys;
}

// One header tap that leaves the column's flag at flag, best of three, each
// on a fresh listing (name ascending), after a tap first on the column before
// when it is one (untimed), which leaves that column's flag at 1 as the
// baseline's starting order was taken; its flag is then put back as found.
// startOrder, when given, receives the names in the order the timed tap starts from.
double timeColumnSort(FileListWindow& panel, int column, int flag, int before = -1,
                      std::vector<std::wstring>* startOrder = nullptr)
{
    DirectoryModel& model = FileListProbe::benchModel(panel);
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        panel.refresh();
        if (before >= 0) {
            const int kept = model.sortDirections[before];
            model.sortDirections[before] = 0;  // the tap toggles it to 1
            model.sortByColumn(before);
            model.sortDirections[before] = kept;
        }
        if (startOrder)
            *startOrder = keysOfRows(model).names;
        model.sortDirections[column] = flag == 0 ? 1 : 0;  // the tap toggles it
        const double start = now();
        model.sortByColumn(column);
        best = std::min(best, now() - start);
    }
    return best;
}

// The column sort of the largest directory against std::sort over the same
// keys alone, both in this run, in the same direction and from the same
// starting order: Name descending against the sort keys (the texts), Size
// smallest first against the 64-bit sizes, Date oldest first against the
// 64-bit last-write times; the keys are those of every entry but the parent
// entry. Straight after a listing, Name descending only reverses the rows,
// which the sort sees and does in one pass; so Name is also measured from
// the order a Date tap leaves. The column sort orders the directories by
// name for Size, which the baseline leaves out; there are few of them.
void measureSort(FileListWindow& panel)
{
    DirectoryModel& model = FileListProbe::benchModel(panel);
    panel.refresh();
    const RowKeys listed = keysOfRows(model);
    model.sortDirections[kColumnDate] = 0;
    model.sortByColumn(kColumnDate);  // oldest first
    const RowKeys byDate = keysOfRows(model);

    const auto descending = [](const std::wstring& a, const std::wstring& b) { return compareUnits(b, a) < 0; };
    struct Line {
        const char* what;
        double columnSort;
        double keysAlone;
    };
    std::vector<std::wstring> nameStart;
    const double nameFromDate = timeColumnSort(panel, kColumnName, 1, kColumnDate, &nameStart);
    if (nameStart != byDate.names)
        std::printf("the Name sort does not start from the order of its baseline's keys\n");
    const Line lines[] = {
        {"Name, descending", nameFromDate, timeKeySort(byDate.names, descending)},
        {"Size, smallest first", timeColumnSort(panel, kColumnSize, 1),
         timeKeySort(listed.sizes, [](int64_t a, int64_t b) { return a < b; })},
        {"Date, oldest first", timeColumnSort(panel, kColumnDate, 1),
         timeKeySort(listed.times, [](uint64_t a, uint64_t b) { return a < b; })},
        {"Name, reversing a listing", timeColumnSort(panel, kColumnName, 1), timeKeySort(listed.names, descending)},
    };
    std::printf("\ncolumn sort of %zu entries against std::sort over the same %zu keys alone (goal: 1.3x; best of %d):\n",
                listed.names.size(), listed.names.size(), kRuns);
    for (const Line& line : lines)
        std::printf("%26s: column sort %6.2f ms, keys alone %6.2f ms: ratio %.2f\n", line.what,
                    line.columnSort * 1e3, line.keysAlone * 1e3, line.columnSort / std::max(line.keysAlone, 1e-9));
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1) {
        std::wstring root = std::wstring(argv[1]) + L"\\";
        if (!SetCurrentDirectoryW(root.c_str())) {
            std::printf("cannot use %ls\n", root.c_str());
            return 1;
        }
    }
    if (!initInstance(GetModuleHandleW(nullptr), SW_SHOW) || !appState.fileList) {
        std::printf("the frame could not be made\n");
        return 1;
    }
    pump();
    FileListWindow& panel = *appState.fileList;

    std::vector<Figures> all;
    for (int entries : {200, 1000, 10000, 20000, 100000})
        all.push_back(measure(panel, L"\\panel-bench-" + std::to_wstring(entries), entries));
    const auto at = [&](int entries) -> const Figures& {
        for (const Figures& f : all) {
            if (f.entries == entries)
                return f;
        }
        return all.front();
    };

    std::printf("\n(every figure the best of %d runs)\n", kRuns);
    std::printf("%9s %14s %12s %8s %16s %16s %9s %12s\n", "entries", "enumeration", "refresh", "ratio",
                "first screen", "scroll screen", "scrolled", "allocations");
    for (const Figures& f : all)
        std::printf("%9d %11.1f ms %9.1f ms %7.2fx %13.2f ms %13.2f ms %4d rows %12ld\n", f.entries,
                    f.enumeration * 1e3, f.refresh * 1e3, f.refresh / f.enumeration, f.firstScreen * 1e3,
                    f.scroll * 1e3, f.scrolledRows, f.servingAllocations);
    const Figures& small = at(1000);
    const Figures& large = at(100000);
    std::printf("\nrefresh of %d entries: %.2fx the bare enumeration (goal: 1.3x)\n", large.entries,
                large.refresh / large.enumeration);
    std::printf("refresh of %d entries with the paint the user waits for: %.1f ms against %.1f ms of bare "
                "enumeration + drawing one screen of rows: %.2fx (goal: 2x)\n",
                small.entries, small.refreshNewCount * 1e3, small.plainWithPaint * 1e3,
                small.refreshNewCount / small.plainWithPaint);
    std::printf("  (without the paint: %.2fx the bare enumeration; the list view's own costs, each measured alone:\n"
                "  drawing one screen %.1f ms, one LVM_SETITEMCOUNT %.1f ms)\n",
                small.refresh / small.enumeration, small.firstScreen * 1e3, small.setItemCount * 1e3);
    std::printf("first screen at %d against %d entries: ratio %.2f (goal: 1.5x)\n", large.entries,
                small.entries, large.firstScreen / small.firstScreen);
    std::printf("scrolling one screen at %d against %d entries: ratio %.2f (goal: 1.5x)\n", large.entries,
                small.entries, large.scroll / small.scroll);
    std::printf("allocations of the program while serving rows: %ld\n", large.servingAllocations);
    for (const Figures& f : all)
        std::printf("at %6d entries: one Up/Down key %.2f ms, one tap on a row %.2f ms\n", f.entries,
                    f.arrowKey * 1e3, f.tap * 1e3);
    for (const auto& pair : {std::make_pair(20000, 200), std::make_pair(100000, 1000)})
        std::printf("one Up/Down key at %d against %d entries: ratio %.2f (goal: 1.5x)\n", pair.first, pair.second,
                    at(pair.first).arrowKey / at(pair.second).arrowKey);
    std::printf("one tap on a row at %d against %d entries: ratio %.2f\n", large.entries, small.entries,
                large.tap / small.tap);

    measureProgramScreen(panel);
    measureSort(panel);

    DestroyWindow(appState.frameWindow);
    pump();
    return 0;
}
