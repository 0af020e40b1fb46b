// The file panel's memory with 100,000 entries listed, as the platform reads
// it (GetProcessMemoryInfo): the working set settled after the listing
// against the one with an empty directory listed, per entry, and the peak
// against the settled figure. Beside it, where the figure goes: the bytes
// the process's heaps hand out and keep free (HeapWalk), and what the bare
// enumeration of the directory alone leaves resident in a process of its own.
//
// Usage: memory_bench drive [--bare]   (the drive holds \panel-bench-empty
// and \panel-bench-100000, made by make_bench_dirs.py; --bare: only the
// bare enumeration, as the benchmark runs it for itself).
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
#include "panel/file_entry.h"
#include "panel/file_list_window.h"

namespace {

struct Memory {
    double settled = 0;  // bytes of the working set now
    double peak = 0;     // the largest the working set has been
    double heapBusy = 0; // bytes of the process's heaps in use, their overhead included
    double heapFree = 0; // bytes the heaps hold committed but free
};

// Walks every heap of the process: what it hands out and what it keeps free.
void readHeaps(Memory& memory)
{
    HANDLE heaps[64];
    const DWORD count = std::min<DWORD>(GetProcessHeaps(64, heaps), 64);
    for (DWORD i = 0; i < count; ++i) {
        if (!HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                memory.heapBusy += static_cast<double>(entry.cbData) + entry.cbOverhead;
            else if (!(entry.wFlags & (PROCESS_HEAP_REGION | PROCESS_HEAP_UNCOMMITTED_RANGE)))
                memory.heapFree += static_cast<double>(entry.cbData);
        }
        HeapUnlock(heaps[i]);
    }
}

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
    Memory memory{static_cast<double>(counters.WorkingSetSize), static_cast<double>(counters.PeakWorkingSetSize)};
    readHeaps(memory);
    return memory;
}


double workingSet()
{
    HeapCompact(GetProcessHeap(), 0);
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.WorkingSetSize);
}

// The platform's own part: the directory read by the bare enumeration in a
// process of its own, nothing of it kept, and what stays resident after.
int bareEnumeration(const std::wstring& directory)
{
    const double before = workingSet();
    WIN32_FIND_DATAW data;
    int found = 0;
    const HANDLE find = FindFirstFileW((directory + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do
            ++found;
        while (FindNextFileW(find, &data));
        FindClose(find);
    }
    const double after = workingSet();
    std::printf("  the bare enumeration alone (%d names), in a process of its own that keeps none: "
                "%.1f MB more resident, %.0f bytes an entry\n",
                found, (after - before) / 1e6, (after - before) / std::max(found, 1));
    return 0;
}

// Runs this program again for the bare enumeration and waits for it.
void runBareEnumeration(const wchar_t* drive)
{
    wchar_t program[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, program, MAX_PATH))
        return;
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" " + drive + L" --bare";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::fflush(stdout);
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::printf("  the bare enumeration could not be started\n");
        return;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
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
    if (argc > 2 && std::wstring(argv[2]) == L"--bare")
        return bareEnumeration(large);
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
    // Where the figure goes: what the program's heaps hand out (an entry's
    // record and its name's block among it) and what they keep free.
    std::printf("  of it, the heaps: %.0f bytes an entry in use (an entry's record is %zu bytes, beside its name's "
                "block), %.1f MB more held free\n",
                (listed.heapBusy - empty.heapBusy) / rows, sizeof(FileEntry), (listed.heapFree - empty.heapFree) / 1e6);

    runBareEnumeration(argv[1]);

    DestroyWindow(appState.frameWindow);
    bench::pump();
    return 0;
}
