// Copy and Move's costs as ratios to the plain ways of doing the same work,
// measured in the same run: a tree of 10,000 small files in 100 directories
// and one file of 200 MB copied by Pomli's copy (its totals counted first and
// its progress drawn as the user sees it, at screen rate) against the fastest of three
// plain copies (CreateDirectoryW + CopyFileW, CopyFileExW, a ReadFile /
// WriteFile loop); and a move of the tree within the drive against a plain
// copy followed by DeleteFileW and RemoveDirectoryW.
//
// Usage: copy_bench [drive]   (default: the current drive). The drive's root
// holds "tree" and "big"; make_copy_tree.py makes them once. The copies go
// to "out" and are removed after each run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "fileops/progress_texts.h"
#include "fileops/shell_operations.h"
#include "fileops/tree_copy.h"
#include "pocketpc/device_files.h"

namespace {

using bench::Best;
using bench::now;

bool isDots(const wchar_t* name) { return !wcscmp(name, L".") || !wcscmp(name, L".."); }

using FileCopier = std::function<bool(const std::wstring& source, const std::wstring& target)>;

// A plain recursive copy: the directory made, every entry of its listing
// copied by copyFile or walked into. Counts the files.
bool plainCopy(const std::wstring& source, const std::wstring& target, bool directory, const FileCopier& copyFile,
               long& files)
{
    if (!directory) {
        ++files;
        return copyFile(source, target);
    }
    if (!CreateDirectoryW(target.c_str(), nullptr))
        return false;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((source + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    bool done = true;
    do {
        if (isDots(data.cFileName))
            continue;
        done = plainCopy(source + L"\\" + data.cFileName, target + L"\\" + data.cFileName,
                         (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, copyFile, files);
    } while (done && FindNextFileW(search, &data));
    FindClose(search);
    return done;
}

// A plain recursive delete with DeleteFileW and RemoveDirectoryW.
bool plainDelete(const std::wstring& path)
{
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (isDots(data.cFileName))
                continue;
            const std::wstring child = path + L"\\" + data.cFileName;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                plainDelete(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    return RemoveDirectoryW(path.c_str()) != 0;
}

// Empties the platform's trash, where Pomli's moves put their sources.
void emptyTrash()
{
    wchar_t data[MAX_PATH] = L"";
    if (!GetEnvironmentVariableW(L"XDG_DATA_HOME", data, MAX_PATH))
        return;
    std::wstring trash = L"Z:" + std::wstring(data) + L"/Trash";
    for (wchar_t& unit : trash)
        if (unit == L'/')
            unit = L'\\';
    for (const wchar_t* folder : {L"\\files", L"\\info"}) {
        plainDelete(trash + folder);
        CreateDirectoryW((trash + folder).c_str(), nullptr);
    }
}

bool withCopyFile(const std::wstring& source, const std::wstring& target)
{
    return CopyFileW(source.c_str(), target.c_str(), TRUE) != 0;
}

bool withCopyFileEx(const std::wstring& source, const std::wstring& target)
{
    return CopyFileExW(source.c_str(), target.c_str(), nullptr, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS) != 0;
}

// Read and write in blocks of 1 MB, through handles opened for sequential work.
bool withReadWrite(const std::wstring& source, const std::wstring& target)
{
    static std::vector<char> buffer(1 << 20);
    HANDLE in = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return false;
    HANDLE out = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_SEQUENTIAL_SCAN,
                             nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        CloseHandle(in);
        return false;
    }
    bool done = true;
    DWORD read = 0;
    while (done && ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read) {
        DWORD written = 0;
        done = WriteFile(out, buffer.data(), read, &written, nullptr) && written == read;
    }
    CloseHandle(out);
    CloseHandle(in);
    return done;
}

// The progress view as the tree dialog shows it: a count and an item text
// on a screen-sized window.
struct ProgressWindow {
    HWND window = nullptr;
    HWND count = nullptr;
    HWND bytes = nullptr;
    HWND item = nullptr;
    ProgressTexts texts;

    ProgressWindow()
    {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                 GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        CreateWindowExW(0, L"STATIC", L"Copied:", WS_CHILD | WS_VISIBLE, 4, 4, 70, 16, window, nullptr, nullptr,
                        nullptr);
        count = CreateWindowExW(0, L"STATIC", L"0", WS_CHILD | WS_VISIBLE, 74, 4, 160, 16, window, nullptr, nullptr,
                                nullptr);
        bytes = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 74, 24, 160, 16, window, nullptr, nullptr,
                                nullptr);
        item = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 4, 44, 232, 200, window, nullptr, nullptr,
                               nullptr);
        UpdateWindow(window);
        texts = ProgressTexts(window, count, bytes, item, nullptr);
    }
    ~ProgressWindow() { DestroyWindow(window); }
};

// Pomli's copy of a file or a tree, as Copy runs it for one selected entry.
bool pomliCopy(ProgressWindow& progress, const std::wstring& source, const std::wstring& target, bool directory)
{
    progress.texts = ProgressTexts(progress.window, progress.count, progress.bytes, progress.item, nullptr);
    const DWORD attributes = directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // As Copy runs it: the totals counted first, the last state drawn at the end.
    uint64_t items = 0;
    uint64_t bytes = 0;
    addCopyTotals(source, attributes, items, bytes);
    progress.texts.setTotals(items, bytes);
    TreeCopy copy(progress.texts);
    const bool copied = copy.copyItem(source, target, attributes);
    progress.texts.finish(copied);
    return copied;
}

void fail(const char* what)
{
    std::printf("%s failed (error %lu)\n", what, GetLastError());
    std::fflush(stdout);
    ExitProcess(1);
}

void printRow(const std::string& what, const char* baseline, double plain, double pomli)
{
    std::printf("%-44s %-13s %8.0f ms %8.0f ms %7.2fx\n", what.c_str(), baseline, plain * 1e3, pomli * 1e3,
                pomli / plain);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1 && !SetCurrentDirectoryW((std::wstring(argv[1]) + L"\\").c_str())) {
        std::printf("cannot use %ls\n", argv[1]);
        return 1;
    }
    // Plain calls take the same full paths Pomli gives the platform.
    const std::wstring tree = toSystemPath(L"\\tree");
    const std::wstring out = toSystemPath(L"\\out");
    const std::wstring big = toSystemPath(L"\\big");
    WIN32_FIND_DATAW bigData;
    HANDLE bigSearch = FindFirstFileW((big + L"\\*.mp4").c_str(), &bigData);
    if (bigSearch == INVALID_HANDLE_VALUE)
        fail("finding the big file");
    FindClose(bigSearch);
    const std::wstring bigName = bigData.cFileName;
    plainDelete(out);
    plainDelete(toSystemPath(L"\\moving"));

    ProgressWindow progress;
    const struct {
        const char* name;
        FileCopier copier;
    } plainWays[] = {
        {"CopyFileW", withCopyFile},
        {"CopyFileExW", withCopyFileEx},
        {"ReadFile loop", withReadWrite},
    };
    const int runs = 5;
    Best plainTree[3], plainBig[3], pomliTree, pomliTreeUnseen, pomliBig, plainMove, pomliMove;
    long files = 0;
    long scratch = 0;
    const std::wstring moving = toSystemPath(L"\\moving");
    // One timed piece of work: made ready untimed, its outputs removed after.
    struct Measure {
        const char* what;
        Best* best;
        std::function<void()> prepare;
        std::function<bool()> work;
    };
    const auto nothing = [] {};
    const auto outFolder = [&out] { CreateDirectoryW(out.c_str(), nullptr); };
    // The moves start from a copy of the tree made for them.
    const auto movingTree = [&] {
        if (!plainCopy(tree, moving, true, withCopyFile, scratch))
            fail("preparing the move");
    };
    std::vector<Measure> measures;
    for (int way = 0; way < 3; ++way) {
        const FileCopier copier = plainWays[way].copier;
        measures.push_back({plainWays[way].name, &plainTree[way], [&files] { files = 0; },
                            [&, copier] { return plainCopy(tree, out, true, copier, files); }});
        measures.push_back({plainWays[way].name, &plainBig[way], outFolder, [&, copier] {
                                return plainCopy(big + L"\\" + bigName, out + L"\\" + bigName, false, copier,
                                                 scratch);
                            }});
    }
    measures.push_back({"Pomli's copy of the tree", &pomliTree, nothing, [&] {
                            return pomliCopy(progress, L"\\tree", L"\\out", true)
                                   && progress.texts.doneCount == 10101;
                        }});
    // Where the time goes: the same copy with no progress texts to draw.
    measures.push_back({"Pomli's copy of the tree, unseen", &pomliTreeUnseen, nothing, [&] {
                            ProgressTexts counted(progress.window, nullptr, nullptr, nullptr, nullptr);
                            TreeCopy unseen(counted);
                            return unseen.copyItem(L"\\tree", L"\\out", FILE_ATTRIBUTE_DIRECTORY);
                        }});
    measures.push_back({"Pomli's copy of the big file", &pomliBig, outFolder,
                        [&] { return pomliCopy(progress, L"\\big\\" + bigName, L"\\out\\" + bigName, false); }});
    measures.push_back({"the plain move", &plainMove, movingTree,
                        [&] { return plainCopy(moving, out, true, withCopyFile, scratch) && plainDelete(moving); }});
    measures.push_back({"Pomli's move", &pomliMove, movingTree, [&] {
                            return pomliCopy(progress, L"\\moving", L"\\out", true)
                                   && deleteObject(L"\\moving") == DeleteOutcome::Deleted;
                        }});
    // Each run starts one piece later, so that no piece always follows the same one.
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < measures.size(); ++i) {
            const Measure& measure = measures[(i + static_cast<size_t>(run)) % measures.size()];
            measure.prepare();
            const double start = now();
            if (!measure.work())
                fail(measure.what);
            measure.best->add(now() - start);
            plainDelete(out);
            emptyTrash();
        }
    }
    if (files != 10000)
        fail("counting the files");

    int fastestTree = 0, fastestBig = 0;
    for (int way = 1; way < 3; ++way) {
        if (plainTree[way].seconds < plainTree[fastestTree].seconds)
            fastestTree = way;
        if (plainBig[way].seconds < plainBig[fastestBig].seconds)
            fastestBig = way;
    }
    std::printf("plain ways:%38s %13s %13s\n", "tree", "200 MB file", "");
    for (int way = 0; way < 3; ++way)
        std::printf("  %-44s %8.0f ms %8.0f ms\n", plainWays[way].name, plainTree[way].seconds * 1e3,
                    plainBig[way].seconds * 1e3);
    std::printf("\n%-44s %-13s %11s %11s %8s\n", "", "baseline", "plain", "Pomli", "ratio");
    printRow("copy " + std::to_string(files) + " files in 100 directories", plainWays[fastestTree].name,
             plainTree[fastestTree].seconds, pomliTree.seconds);
    printRow("  the same without drawing the progress", plainWays[fastestTree].name, plainTree[fastestTree].seconds,
             pomliTreeUnseen.seconds);
    printRow("copy one file of 200 MB", plainWays[fastestBig].name, plainBig[fastestBig].seconds, pomliBig.seconds);
    printRow("move the tree within the drive", "copy+delete", plainMove.seconds, pomliMove.seconds);
    std::printf("(goal: within 1.3x; best of %d runs; Pomli's figures include counting the totals and drawing "
                "the progress at screen rate)\n",
                runs);
    return 0;
}
