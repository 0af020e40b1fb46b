// The find's walk as ratios to the plain ways of doing the same work,
// measured in the same run: a name search over 100,000 files in 5,000
// directories against a bare walk making the same two enumerations per
// directory, and a text search over 10,000 files of 100 MB in code page 1251
// against readDecodedText of the same files alone, with the viewer's history
// empty and full (2048 records, put into HKCU\Software\Pomli for the run and
// removed again at the end).
//
// Usage: search_bench [drive]   (default: the current drive). The drive's
// root holds "names" and "texts"; make_search_tree.py makes them once.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/settings_key.h"
#include "common/settings_names.h"
#include "bench/bench_clock.h"
#include "pocketpc/device_files.h"
#include "search/file_search.h"
#include "text/text_decoder.h"
#include "text/viewer_history.h"

namespace {

using bench::Best;
using bench::now;

bool isDots(const wchar_t* name) { return !wcscmp(name, L".") || !wcscmp(name, L".."); }

// One way of opening an enumeration: FindFirstFileW, or FindFirstFileExW
// without short names and with large fetches.
using FindFirst = HANDLE (*)(const std::wstring& pattern, WIN32_FIND_DATAW& data);

HANDLE plainFindFirst(const std::wstring& pattern, WIN32_FIND_DATAW& data)
{
    return FindFirstFileW(pattern.c_str(), &data);
}

HANDLE basicFindFirst(const std::wstring& pattern, WIN32_FIND_DATAW& data)
{
    return FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                            FIND_FIRST_EX_LARGE_FETCH);
}

struct PlainHit {
    std::wstring path;
    std::wstring name;
    uint64_t size;
};

// The least a find can do: dir\* for the subdirectories, searched at once,
// then dir\mask for the hits, kept with their sizes.
void bareWalk(FindFirst findFirst, const std::wstring& dir, const std::wstring& mask, std::vector<PlainHit>& hits)
{
    WIN32_FIND_DATAW data;
    HANDLE search = findFirst(dir + L"\\*", data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !isDots(data.cFileName))
                bareWalk(findFirst, dir + L"\\" + data.cFileName, mask, hits);
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    search = findFirst(dir + L"\\" + mask, data);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!isDots(data.cFileName))
            hits.push_back({dir, data.cFileName, (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow});
    } while (FindNextFileW(search, &data));
    FindClose(search);
}

// Every file decoded once, as the search decodes it: one buffer of size + 1
// characters, kept while it is large enough.
long long decodeAll(const std::vector<std::wstring>& paths, const std::vector<PlainHit>& files, int codePage)
{
    std::unique_ptr<wchar_t[]> buffer;
    size_t capacity = 0;
    long long characters = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        const size_t needed = static_cast<size_t>(files[i].size) + 1;
        if (needed > capacity) {
            buffer.reset(new wchar_t[needed]);
            capacity = needed;
        }
        characters += readDecodedText(paths[i].c_str(), codePage, static_cast<int>(needed), buffer.get());
    }
    return characters;
}

void fail(const char* what)
{
    std::printf("%s failed (error %lu)\n", what, GetLastError());
    std::fflush(stdout);
    ExitProcess(1);
}

void printRow(const char* what, const char* baseline, double plain, double pomli)
{
    std::printf("%-46s %-22s %8.0f ms %8.0f ms %7.2fx\n", what, baseline, plain * 1e3, pomli * 1e3, pomli / plain);
}

// The history's 2048 slots: every tenth of them names a file of the text
// tree (which the search then decodes in the remembered page), the others
// names no file there.
void fillHistory(const std::vector<PlainHit>& files)
{
    const SettingsKey key;
    if (!key.isOpen())
        fail("opening the settings");
    for (int slot = 0; slot < settings::kHistorySlots; ++slot) {
        const std::wstring name = slot % 10 == 0 ? files[static_cast<size_t>(slot) * 4].name
                                                 : L"Книга " + std::to_wstring(slot) + L".txt";
        key.writeText(SettingsStore::indexedName(settings::kHistoryFileName, slot).c_str(), name);
        key.writeDword(SettingsStore::indexedName(settings::kHistoryCodePage, slot).c_str(), 1251);
        key.writeDword(SettingsStore::indexedName(settings::kHistoryPosition, slot).c_str(), slot);
    }
}

void clearHistory()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Pomli");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Pomli");
}

size_t pomliSearch(const SearchQuery& query, const std::wstring& start)
{
    std::vector<FindResult> results;
    FileSearch search(query, results, [] { fail("the search's memory"); });
    search.searchDirectory(start);
    return results.size();
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1 && !SetCurrentDirectoryW((std::wstring(argv[1]) + L"\\").c_str())) {
        std::printf("cannot use %ls\n", argv[1]);
        return 1;
    }
    clearHistory();
    // Plain calls take the same full paths the search gives the platform.
    const std::wstring names = toSystemPath(L"\\names");
    const std::wstring texts = toSystemPath(L"\\texts");
    const struct {
        const char* name;
        FindFirst findFirst;
    } plainWays[] = {
        {"FindFirstFileW", plainFindFirst},
        {"FindFirstFileExW basic", basicFindFirst},
    };

    SearchQuery nameQuery;
    nameQuery.mask = L"*.txt";
    SearchQuery textQuery;
    textQuery.mask = L"*.txt";
    textQuery.textOn = true;
    // At the very end of one file in each of the 100 directories and nowhere
    // else, so that every file is searched to its end; case folded.
    textQuery.findText = L"красная ПЛОЩАДЬ";
    textQuery.codePage = 1251;

    std::vector<PlainHit> textFiles;
    bareWalk(plainFindFirst, texts, L"*.txt", textFiles);
    if (textFiles.size() != 10000)
        fail("listing the text files");
    std::vector<std::wstring> textPaths;
    long long bytes = 0;
    for (const PlainHit& file : textFiles) {
        textPaths.push_back(file.path + L"\\" + file.name);
        bytes += static_cast<long long>(file.size);
    }

    const int runs = 5;
    Best plainNames[2], pomliNames, plainDecode, pomliTextEmpty, pomliTextFull;
    size_t nameHits = 0, plainNameHits = 0;
    // Every text search's own count: each must find exactly the planted hits.
    const size_t plantedHits = 100;
    std::vector<size_t> textHits;
    long long decoded = 0;
    struct Measure {
        const char* what;
        Best* best;
        std::function<void()> prepare;
        std::function<void()> work;
    };
    std::vector<Measure> measures;
    const auto nothing = [] {};
    for (int way = 0; way < 2; ++way) {
        const FindFirst findFirst = plainWays[way].findFirst;
        measures.push_back({plainWays[way].name, &plainNames[way], nothing, [&, findFirst] {
                                std::vector<PlainHit> hits;
                                bareWalk(findFirst, names, nameQuery.mask, hits);
                                plainNameHits = hits.size();
                            }});
    }
    measures.push_back({"the name search", &pomliNames, nothing,
                        [&] { nameHits = pomliSearch(nameQuery, L"\\names"); }});
    measures.push_back({"decoding alone", &plainDecode, nothing,
                        [&] { decoded = decodeAll(textPaths, textFiles, textQuery.codePage); }});
    measures.push_back({"the text search, history empty", &pomliTextEmpty, clearHistory,
                        [&] { textHits.push_back(pomliSearch(textQuery, L"\\texts")); }});
    measures.push_back({"the text search, history full", &pomliTextFull, [&] { fillHistory(textFiles); },
                        [&] { textHits.push_back(pomliSearch(textQuery, L"\\texts")); }});
    // Each run starts one piece later, so that no piece always follows the same one.
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < measures.size(); ++i) {
            const Measure& measure = measures[(i + static_cast<size_t>(run)) % measures.size()];
            measure.prepare();
            const double start = now();
            measure.work();
            measure.best->add(now() - start);
        }
    }
    // One read of the full history, as the search makes it at its start.
    fillHistory(textFiles);
    Best historyRead;
    for (int run = 0; run < runs; ++run) {
        const double start = now();
        HistoryCodePages history;
        history.load();
        historyRead.add(now() - start);
    }
    clearHistory();
    // The figures count only if every way did the whole work.
    if (nameHits != plainNameHits || nameHits != 40000)
        fail("finding the names");
    if (textHits.size() != static_cast<size_t>(2 * runs) || decoded < bytes * 97 / 100)
        fail("searching the texts");
    for (size_t hits : textHits) {
        if (hits != plantedHits) {
            std::printf("a text search found %zu hits, not the %zu planted\n", hits, plantedHits);
            fail("searching the texts");
        }
    }

    const int fastest = plainNames[1].seconds < plainNames[0].seconds ? 1 : 0;
    std::printf("plain walks of 100,000 files in 5,000 directories, mask *.txt:\n");
    for (int way = 0; way < 2; ++way)
        std::printf("  %-44s %8.0f ms\n", plainWays[way].name, plainNames[way].seconds * 1e3);
    std::printf("\n%-46s %-22s %11s %11s %8s\n", "", "baseline", "plain", "Pomli", "ratio");
    printRow("name search, 40,000 hits (goal 1.3x)", plainWays[fastest].name, plainNames[fastest].seconds,
             pomliNames.seconds);
    std::printf("text search over 10,000 files, %.0f MB in 1251, 100 hits at files' ends (goal 1.5x):\n", bytes / 1e6);
    printRow("  viewer history empty", "readDecodedText", plainDecode.seconds, pomliTextEmpty.seconds);
    printRow("  viewer history full (2048 records)", "readDecodedText", plainDecode.seconds, pomliTextFull.seconds);
    std::printf("(best of %d runs; the history full against empty: %.2fx, %.0f ms more; one read of the full\n"
                " history takes %.0f ms: read once per file, it would add %.0f s)\n",
                runs, pomliTextFull.seconds / pomliTextEmpty.seconds,
                (pomliTextFull.seconds - pomliTextEmpty.seconds) * 1e3, historyRead.seconds * 1e3,
                historyRead.seconds * static_cast<double>(textFiles.size()));
    return 0;
}
