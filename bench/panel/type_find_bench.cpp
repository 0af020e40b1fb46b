// Type-to-find in the file list: one typed letter, through the real input
// path, that moves the selection across most of the directory, at 100,000
// entries against 1,000. The letter's cost should not grow with the
// directory: the ratio's goal is 1.5x.
//
// Usage: type_find_bench [drive]   (default: the current drive). It uses the
// panel benchmark's directories \panel-bench-1000 and \panel-bench-100000
// (bench/panel/make_bench_dirs.py makes them): after the directories come
// the Latin names ("a12", "Budget 3 final" ... "Track 07 - ...") and then
// the Cyrillic ones, so "t" typed on the first rows crosses half the list
// and "a" typed there wraps round to the top.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/frame_window.h"
#include "bench/bench_clock.h"
#include "bench/window_steps.h"
#include "common/app_state.h"
#include "panel/file_list_window.h"

namespace {

using bench::now;
using bench::pump;
using bench::sendKey;

// One letter key pressed and released at the list, until the program has
// taken it (the key, its character and the selection it moves).
double timeLetter(WORD key)
{
    const double start = now();
    sendKey(key, false);
    sendKey(key, true);
    pump();
    return now() - start;
}

// Lets the typed text run out, so that the next letter begins anew.
void waitPastTypedText()
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1100) {
        pump();
        Sleep(10);
    }
}

struct Figures {
    int entries = 0;
    double firstLetter = 0;  // the first after the listing, which reads the rows' first letters
    double letter = 0;       // the best of the later ones
    double selectAll = 0;     // Ctrl+A, every entry but ".."
    double afterAll = 0;      // the letter after it, which clears that selection
    bool found = true;
};

Figures measure(FileListWindow& panel, int entries)
{
    Figures figures;
    figures.entries = entries;
    const std::wstring path = L"\\panel-bench-" + std::to_wstring(entries);
    panel.showDirectory(path);
    HWND list = panel.window();
    SetForegroundWindow(GetAncestor(list, GA_ROOT));
    SetFocus(list);
    UpdateWindow(list);
    pump();
    waitPastTypedText();

    figures.firstLetter = timeLetter('T');
    figures.found = panel.contents().selectedName.rfind(L"Track", 0) == 0;
    double best = 1e30;
    for (int run = 0; run < 16; ++run) {
        waitPastTypedText();
        const WORD key = run % 2 == 0 ? 'A' : 'T';
        best = std::min(best, timeLetter(key));
        const wchar_t* wanted = key == 'A' ? L"a" : L"Track";
        figures.found = figures.found && panel.contents().selectedName.rfind(wanted, 0) == 0;
    }
    figures.letter = best;

    waitPastTypedText();
    const double start = now();
    sendKey(VK_CONTROL, false);
    sendKey('A', false);
    sendKey('A', true);
    sendKey(VK_CONTROL, true);
    pump();
    figures.selectAll = now() - start;
    figures.found = figures.found && panel.selection().entries.size() >= static_cast<size_t>(entries);
    waitPastTypedText();
    figures.afterAll = timeLetter('T');
    figures.found = figures.found && panel.selection().entries.size() == 1;
    return figures;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1) {
        const std::wstring root = std::wstring(argv[1]) + L"\\";
        if (!SetCurrentDirectoryW(root.c_str())) {
            std::printf("cannot use %ls\n", root.c_str());
            return 1;
        }
    }
    for (const wchar_t* made :
         {L"\\panel-bench-1000\\complete-as-on-a-device", L"\\panel-bench-100000\\complete-as-on-a-device"}) {
        if (GetFileAttributesW(made) == INVALID_FILE_ATTRIBUTES) {
            std::printf("%ls is missing: make the directories with bench/panel/make_bench_dirs.py\n", made);
            return 1;
        }
    }
    if (!initInstance(GetModuleHandleW(nullptr), SW_SHOW) || !appState.fileList) {
        std::printf("the frame could not be made\n");
        return 1;
    }
    pump();
    FileListWindow& panel = *appState.fileList;
    // Each size twice, in turn, and the best of both: the machine's load
    // changes over a run, and a letter costs a few milliseconds.
    Figures small = measure(panel, 1000);
    Figures large = measure(panel, 100000);
    for (Figures* figures : {&small, &large}) {
        const Figures again = measure(panel, figures->entries);
        figures->letter = std::min(figures->letter, again.letter);
        figures->firstLetter = std::min(figures->firstLetter, again.firstLetter);
        figures->selectAll = std::min(figures->selectAll, again.selectAll);
        figures->afterAll = std::min(figures->afterAll, again.afterAll);
        figures->found = figures->found && again.found;
    }

    for (const Figures& f : {small, large})
        std::printf("at %6d entries: a typed letter %.2f ms (the first after the listing %.2f ms)%s\n", f.entries,
                    f.letter * 1e3, f.firstLetter * 1e3, f.found ? "" : "; a letter landed on the wrong entry");
    std::printf("a typed letter at %d against %d entries: ratio %.2f (goal: within 1.5)\n", large.entries,
                small.entries, large.letter / small.letter);
    for (const Figures& f : {small, large})
        std::printf("at %6d entries: Ctrl+A %.2f ms, the letter after it %.2f ms (for scale)\n", f.entries,
                    f.selectAll * 1e3, f.afterAll * 1e3);
    std::printf("the first letter after a listing at %d against %d entries: ratio %.2f\n", large.entries,
                small.entries, large.firstLetter / small.firstLetter);

    DestroyWindow(appState.frameWindow);
    pump();
    return small.found && large.found ? 0 : 1;
}
