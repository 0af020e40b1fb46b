// The file panel's memory with 100,000 entries listed, as the platform reads
// it (GetProcessMemoryInfo): the working set settled after the listing
// against the one with an empty directory listed, per entry, and the peak
// against the settled figure.
//
// Usage: memory_bench drive   (the drive holds \panel-bench-empty and
// \panel-bench-100000, made by make_bench_dirs.py).
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/frame_window.h"
#include "bench/window_steps.h"
#include "common/app_state.h"
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "panel/file_list_window.h"

namespace {

struct Memory {
    double settled = 0;  // bytes of the working set now
    double peak = 0;     // the largest the working set has been
};

// The working set once the loop is idle and the heap has given back what it
// could: what stays resident while the user looks at the list.
Memory readMemory()
{
    for (int i = 0; i < 5; ++i) {
        bench::pump();
        Sleep(20);
    }
    HeapCompact(GetProcessHeap(), 0);
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return Memory{static_cast<double>(counters.WorkingSetSize), static_cast<double>(counters.PeakWorkingSetSize)};
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || !SetCurrentDirectoryW((std::wstring(argv[1]) + L"\\").c_str())) {
        std::printf("usage: memory_bench drive\n");
        return 1;
    }
    const int entries = 100000;
    const std::wstring large = L"\\panel-bench-" + std::to_wstring(entries);
    SettingsStore::writeText(settings::kPath, L"\\panel-bench-empty");
    SettingsStore::writeText(settings::kSelectedFileName, L"");
    if (!initInstance(GetModuleHandleW(nullptr), SW_SHOW) || !appState.fileList) {
        std::printf("the frame could not be made\n");
        return 1;
    }
    FileListWindow& panel = *appState.fileList;
    const Memory empty = readMemory();
    panel.showDirectory(large);
    UpdateWindow(panel.window());
    const Memory listed = readMemory();
    const int rows = panel.contents().entryCount();
    if (rows < entries)
        std::printf("only %d rows were listed\n", rows);

    const double perEntry = (listed.settled - empty.settled) / rows;
    std::printf("memory with %d entries listed (working set, GetProcessMemoryInfo):\n", rows);
    std::printf("  above an empty directory: %.1f MB, %.0f bytes an entry (goal: 40 MB, 400 bytes an entry)\n",
                (listed.settled - empty.settled) / 1e6, perEntry);
    std::printf("  the process: %.1f MB settled with the empty directory, %.1f MB settled with the entries\n",
                empty.settled / 1e6, listed.settled / 1e6);
    std::printf("  peak %.1f MB against %.1f MB settled: %.2fx (goal: 1.3x)\n", listed.peak / 1e6,
                listed.settled / 1e6, listed.peak / listed.settled);

    DestroyWindow(appState.frameWindow);
    bench::pump();
    return 0;
}
