// Measures the viewer window against the plain work it is built on, in one
// run, and prints the ratios: opening a 50 MB file to its first painted page
// against decoding it alone; a page turn with its paint against drawing the
// same lines; find next over the whole text against the bare search; a
// stylus drag across a page against painting the page once. Writes a 50 MB
// scratch file to the temp folder and settings to HKCU\Software\Pomli: run it
// in a scratch Wine prefix, with a display.
#include "common/app_state.h"
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "bench/bench_clock.h"
#include "pocketpc/pocketpc_shell.h"
#include "text/text_decoder.h"
#include "text/viewer_history.h"
#include "text/text_search.h"
#include "viewer/view_file_dialog.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::now;

// Repeats of every timed piece; each figure is the best of them.
constexpr int kRounds = 5;

void report(const char* what, double ours, double base, const char* goal)
{
    printf("%-58s %9.3f ms vs %9.3f ms  ratio %5.2fx  (goal %s; best of %d)\n", what, ours * 1e3, base * 1e3,
           ours / base, goal, kRounds);
    fflush(stdout);
}

// A Russian text in code page 1251: words of 2 to 9 Cyrillic letters (a
// capital now and then, some punctuation), lines of about 70 bytes ending in
// CR LF, with a word that occurs nowhere else at the very end.
std::string makeBytes(size_t size, const std::string& last)
{
    std::mt19937 random(7);
    std::string bytes;
    bytes.reserve(size + 64);
    while (bytes.size() < size) {
        const int word = 2 + static_cast<int>(random() % 8);
        for (int i = 0; i < word; ++i) {
            const bool capital = i == 0 && random() % 8 == 0;
            bytes.push_back(static_cast<char>((capital ? 0xC0 : 0xE0) + random() % 32));
        }
        if (random() % 10 == 0)
            bytes.push_back(random() % 2 ? ',' : '.');
        bytes += random() % 12 == 0 ? "\r\n" : " ";
    }
    bytes.resize(size);
    bytes += " " + last + "\r\n";
    return bytes;
}

// The viewer's history full, as a device that has viewed many files holds
// it: 2048 records of other names.
void fillHistory()
{
    HKEY key = SettingsStore::openKey();
    for (int n = 0; n < kHistorySlots; ++n) {
        SettingsStore::writeText(key, SettingsStore::indexedName(settings::kHistoryFileName, n).c_str(),
                                 L"Документ " + std::to_wstring(n) + L".txt");
        SettingsStore::writeDword(key, SettingsStore::indexedName(settings::kHistoryCodePage, n).c_str(), 1251);
        SettingsStore::writeDword(key, SettingsStore::indexedName(settings::kHistoryPosition, n).c_str(), n * 70);
    }
    RegCloseKey(key);
}

// The viewer's window, once its first page has been painted: the loop
// takes WM_PAINT only when nothing is posted, so a message posted as the
// paint is taken arrives just after the paint has been handled.
HWND painted = nullptr;
bool paintTaken = false;
double paintedAt = 0;
std::function<void(HWND)> onFirstPaint;

LRESULT CALLBACK takenMessage(int code, WPARAM wParam, LPARAM lParam)
{
    auto* message = reinterpret_cast<MSG*>(lParam);
    const ViewFileDialog* shown = ViewFileDialog::shown();
    HWND viewer = shown ? shown->dialogWindow : nullptr;
    if (code == HC_ACTION && wParam == PM_REMOVE && viewer && message->hwnd == viewer && !painted) {
        if (message->message == WM_PAINT && !paintTaken) {
            paintTaken = true;
            PostMessageW(viewer, WM_NULL, 0, 0);
        } else if (message->message == WM_NULL && paintTaken) {
            painted = viewer;
            paintedAt = now();
            if (onFirstPaint)
                onFirstPaint(painted);
            PostMessageW(painted, WM_CLOSE, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Opens the viewer and runs work at its first paint; the time to that paint.
double openAndRun(const std::wstring& devicePath, std::function<void(HWND)> work)
{
    painted = nullptr;
    paintTaken = false;
    onFirstPaint = std::move(work);
    const double start = now();
    openViewer(nullptr, devicePath);
    return paintedAt - start;
}

void pump(HWND window)
{
    MSG message;
    while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
        if (message.message == WM_CLOSE) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            break;
        }
        DispatchMessageW(&message);
    }
}

void measurePaging(HWND dialog)
{
    ViewFileDialog& v = *ViewFileDialog::shown();
    const int turns = 200;
    double ours = 1e30, base = 1e30;
    bool leftToPaint = false;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::vector<LineSpan>> pages;
        pages.reserve(turns);
        // A turn draws what it changed before it returns. Asking the window
        // to paint after each turn would add a round trip to the window
        // server that the viewer never makes; whether a turn left anything
        // to WM_PAINT is checked once the turns are done instead (what one
        // left would still wait then, as nothing took a paint meanwhile).
        double start = now();
        for (int i = 0; i < turns; ++i) {
            v.nextPage();
            pages.push_back(v.page.pageLines);
        }
        ours = std::min(ours, now() - start);
        leftToPaint = leftToPaint || GetUpdateRect(dialog, nullptr, FALSE);
        UpdateWindow(dialog);
        // The same lines drawn as plainly as they can be and put on the screen:
        // per page a drawing context, the text area erased, one ExtTextOutW a
        // line, the context given back (which sends the drawing to the display).
        const RECT area = {0, 0, v.clientWidth, v.clientHeight - kStatusHeight};
        start = now();
        for (const std::vector<LineSpan>& lines : pages) {
            HDC dc = GetDC(dialog);
            HGDIOBJ previous = SelectObject(dc, v.textFont);
            FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            int y = kTextMargin;
            for (const LineSpan& line : lines) {
                int count = line.length;
                if (count > 0 && v.page.text[line.start + count - 1] == L'\n')
                    --count;
                ExtTextOutW(dc, kTextMargin, y, 0, nullptr, v.page.text + line.start, static_cast<UINT>(count),
                            nullptr);
                y += v.page.lineSpacing;
            }
            SelectObject(dc, previous);
            ReleaseDC(dialog, dc);
        }
        base = std::min(base, now() - start);
    }
    report("page turn with its paint vs ExtTextOutW of the lines", ours / turns, base / turns, "1.5x");
    if (leftToPaint)
        printf("  A TURN LEFT ITS PAINT TO WM_PAINT: the figure above leaves out that paint\n");
    // For scale: the one write each turn must make so that a crash keeps the
    // page, measured alone in a key held open.
    HKEY key = SettingsStore::openKey();
    const std::wstring value = SettingsStore::indexedName(settings::kHistoryPosition, v.history.slot);
    double write = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const double start = now();
        for (int i = 0; i < turns; ++i)
            SettingsStore::writeDword(key, value.c_str(), v.page.pagePos);
        write = std::min(write, (now() - start) / turns);
    }
    RegCloseKey(key);
    printf("%-58s %9.3f ms  (for scale: the platform's own cost of the turn's save)\n",
           "  one RegSetValueExW of the position alone", write * 1e3);
}

void measureFind(HWND dialog, const std::wstring& last)
{
    ViewFileDialog& v = *ViewFileDialog::shown();
    double best = 1e30, bestBase = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        v.findPos = 0;
        double start = now();
        const bool found = v.findInViewer(false);
        UpdateWindow(dialog);
        best = std::min(best, now() - start);
        if (!found || v.selAnchor + static_cast<int>(last.size()) + 1 != v.page.textLength)
            printf("find next did not find the last word\n");
        start = now();
        const int at = searchText(last, v.page.text, v.page.textLength, 1, false, false);
        bestBase = std::min(bestBase, now() - start);
        if (at != v.selAnchor)
            printf("the searches disagree\n");
    }
    report("find next over 50 MB vs searchText alone", best, bestBase, "1.1x");
}

void measureDrag(HWND dialog)
{
    ViewFileDialog& v = *ViewFileDialog::shown();
    v.page.pagePos = 0;
    v.page.pageLines.clear();
    v.nextPage();
    UpdateWindow(dialog);
    v.selectionEnabled = true;
    const int lines = static_cast<int>(v.page.pageLines.size());
    double best = 1e30, bestBase = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        // The pen from the page's top left corner to its bottom right, a
        // report every 3 pixels of its way, as a hand drags it across.
        const int bottom = kTextMargin + lines * v.page.lineSpacing - 2;
        const int right = v.clientWidth - kTextMargin - 1;
        const int steps = static_cast<int>(std::hypot(right - kTextMargin, bottom - kTextMargin) / 3);
        double start = now();
        v.onPenDown(kTextMargin + 1, kTextMargin + 1);
        for (int i = 1; i <= steps; ++i)
            v.onPenMove(kTextMargin + 1 + (right - kTextMargin - 1) * i / steps,
                        kTextMargin + 1 + (bottom - kTextMargin - 1) * i / steps);
        if (v.selAnchor == -1 || std::max(v.selAnchor, v.selEnd) < v.page.pageLines.back().start)
            printf("the drag did not select the page\n");
        ReleaseCapture();
        GdiFlush();
        best = std::min(best, now() - start);
        start = now();
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        GdiFlush();
        bestBase = std::min(bestBase, now() - start);
    }
    report("stylus drag across a full page vs painting it once", best, bestBase, "2x");
}

} // namespace

int wmain()
{
    appState.instanceHandle = GetModuleHandleW(nullptr);
    SHInitExtraControls();
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, takenMessage, nullptr, GetCurrentThreadId());

    // The file lies on the current drive, where the viewer's device paths lead.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    SetCurrentDirectoryW(temp);
    const std::wstring last = L"zqxjvvkwzq";
    const std::string bytes = makeBytes(50u << 20, std::string(last.begin(), last.end()));
    const std::wstring systemPath = std::wstring(temp) + L"viewer_window_bench.txt";
    HANDLE file = CreateFileW(systemPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    const std::wstring devicePath = systemPath.substr(2);  // without the drive letter
    SettingsStore::writeDword(settings::kCodePage, 1251);
    SettingsStore::writeText(settings::kFindText, last);
    fillHistory();
    // The first open drops the oldest record for the file's: from then on
    // its record is the last of the full history, the longest look-up.
    openAndRun(devicePath, nullptr);

    // Opening as a user opens a file: the tap that selects it in the list
    // writes its name to "Selected_File_Name" over the one selected before, a
    // change to the settings key, so the look-up reads the history's names
    // from the registry again (a value written again unchanged changes
    // nothing). The best of several, against the best decoding of the file.
    const auto selectAnother = [](int round) {
        SettingsStore::writeText(settings::kSelectedFileName, L"Документ " + std::to_wstring(round) + L".txt");
    };
    double open = 1e30, openAgain = 1e30, decode = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        selectAnother(round);
        open = std::min(open, openAndRun(devicePath, nullptr));
        openAgain = std::min(openAgain, openAndRun(devicePath, nullptr));
        const int capacity = static_cast<int>(bytes.size()) + 1;
        std::unique_ptr<wchar_t[]> buffer(new wchar_t[static_cast<size_t>(capacity)]);
        const double start = now();
        readDecodedText(systemPath.c_str(), 1251, capacity, buffer.get());
        decode = std::min(decode, now() - start);
    }
    report("open 50 MB (1251, history full) to the first page vs readDecodedText", open, decode, "1.2x");
    printf("%-58s %9.3f ms  (for scale: nothing written to the settings in between)\n",
           "  the same open again at once", openAgain * 1e3);
    // For scale: the look-up the open must make, alone (the file's record is
    // the last of the 2048), after a change to the settings key (2048 reads
    // of the registry) and with the names kept from the last look-up.
    double lookup = 1e30, lookupKept = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        HistoryRecord record;
        selectAnother(kRounds + round);
        double start = now();
        findHistoryRecord(L"viewer_window_bench.txt", record);
        lookup = std::min(lookup, now() - start);
        Sleep(60);  // the names read are kept once the change has settled
        findHistoryRecord(L"viewer_window_bench.txt", record);
        start = now();
        findHistoryRecord(L"viewer_window_bench.txt", record);
        lookupKept = std::min(lookupKept, now() - start);
    }
    printf("%-58s %9.3f ms  (for scale: 2048 registry reads)\n", "  the history look-up alone", lookup * 1e3);
    printf("%-58s %9.3f ms  (for scale: the names kept from the last look-up)\n", "  the same look-up again",
           lookupKept * 1e3);
    // For scale: what the window itself costs, with nothing to decode.
    const std::wstring emptyPath = std::wstring(temp) + L"viewer_window_bench_empty.txt";
    CloseHandle(CreateFileW(emptyPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    double openEmpty = 1e30;
    for (int round = 0; round < kRounds; ++round)
        openEmpty = std::min(openEmpty, openAndRun(emptyPath.substr(2), nullptr));
    printf("%-58s %9.3f ms  (for scale)\n", "open an empty file to its first painted page", openEmpty * 1e3);
    DeleteFileW(emptyPath.c_str());

    openAndRun(devicePath, [&](HWND dialog) {
        measurePaging(dialog);
        measureFind(dialog, last);
        measureDrag(dialog);
        pump(dialog);
    });

    UnhookWindowsHookEx(hook);
    DeleteFileW(systemPath.c_str());
    return 0;
}
