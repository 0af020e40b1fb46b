// Start-up to the first screen: Pomli started on a directory of 100 entries
// until its loop is idle with the list painted (WaitForInputIdle), against
// the least Win32 program's start to its first paint, measured the same way
// in the same prefix. Each is started, timed and closed several times in
// turn; the figure is the median of each.
//
// Usage: startup_bench pomli.exe minimal_window.exe   (run on the drive that
// holds \panel-bench-100, made by make_bench_dirs.py).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "common/settings_names.h"
#include "common/settings_store.h"

namespace {

BOOL CALLBACK closeThreadWindow(HWND window, LPARAM)
{
    PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// Seconds from CreateProcess to the child's first idle loop, which it
// reaches only once nothing is left to paint; -1 when it did not start.
double timeStart(const std::wstring& program, const wchar_t* arguments = L"")
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    const double start = bench::now();
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    const DWORD idle = WaitForInputIdle(process.hProcess, 20000);
    const double seconds = bench::now() - start;
    EnumThreadWindows(process.dwThreadId, closeThreadWindow, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return idle == 0 ? seconds : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::printf("usage: startup_bench pomli.exe minimal_window.exe\n");
        return 1;
    }
    SettingsStore::writeText(settings::kPath, L"\\panel-bench-100");
    SettingsStore::writeText(settings::kSelectedFileName, L"");
    const int runs = 7;
    std::vector<double> pomli, minimal, withIcons;
    // One start of each first, untimed: the first start of an exe loads its
    // pages from disk.
    timeStart(argv[1]);
    timeStart(argv[2]);
    for (int run = 0; run < runs; ++run) {
        const double ours = timeStart(argv[1]);
        const double base = timeStart(argv[2]);
        const double icons = timeStart(argv[2], L"icons");
        if (ours < 0 || base < 0 || icons < 0) {
            std::printf("a program did not reach its first idle loop\n");
            return 1;
        }
        pomli.push_back(ours);
        minimal.push_back(base);
        withIcons.push_back(icons);
    }
    const double ours = median(pomli), base = median(minimal);
    std::printf("start-up to the first screen (100 entries) vs a minimal Win32 program's start to its first "
                "paint:\n  %.0f ms vs %.0f ms: ratio %.2fx (goal: 1.5x; median of %d starts each)\n",
                ours * 1e3, base * 1e3, ours / base, runs);
    std::printf("  for scale: the minimal program taking the shell's system image list first (which the list's\n"
                "  icons need) %.0f ms, %.2fx the minimal program\n",
                median(withIcons) * 1e3, median(withIcons) / base);
    return 0;
}
