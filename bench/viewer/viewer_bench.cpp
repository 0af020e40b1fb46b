// Measures the text engine against the raw platform primitives in one run and
// prints the ratios. Writes a 50 MB scratch file to the temp folder and the
// 2048 history slots to HKCU\Software\Pomli (removed again at the end): run it
// in a scratch Wine prefix.
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "bench/bench_clock.h"
#include "text/page_layout.h"
#include "text/text_decoder.h"
#include "viewer/text_font_widths.h"
#include "text/text_search.h"
#include "text/viewer_history.h"

#include <windows.h>

#include <emmintrin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::now;

// Returns the shortest round in seconds, since interruptions by other processes can only lengthen
// a round. Use it for a single piece of work; when two are set against each other, compare() below
// is fairer.
double seconds(const std::function<void()>& work, int rounds = 5)
{
    // Larger than any real run, so the first round replaces it.
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const double start = now();
        work();
        best = std::min(best, now() - start);
    }
    return best;
}

// The best time of each side in seconds, with the number of rounds so that report() can print it.
struct Timing {
    double ours = 1e30;
    double base = 1e30;
    int rounds = 0;
};

// Best of several rounds of each, the two taking turns, so that a slow
// stretch of the machine does not fall on one side only.
Timing compare(const std::function<void()>& ours, const std::function<void()>& base, int rounds = 7)
{
    Timing best;
    best.rounds = rounds;
    for (int round = 0; round < rounds; ++round) {
        double start = now();
        ours();
        // The minimum is taken before the clock is read again, so neither side is charged for the
        // bookkeeping.
        best.ours = std::min(best.ours, now() - start);
        start = now();
        base();
        best.base = std::min(best.base, now() - start);
    }
    return best;
}

// Takes seconds and prints milliseconds. The ratio is ours / base, so below 1 means faster than
// the baseline. The goal is only printed next to it, not checked.
void report(const char* what, double ours, double base, const char* goal, int rounds)
{
    printf("%-62s %8.2f ms vs %8.2f ms  ratio %5.2fx  (goal %s; best of %d)\n", what, ours * 1e3, base * 1e3,
           ours / base, goal, rounds);
    // Each result shows at once, even when the output goes to a pipe and the next part runs for
    // long.
    fflush(stdout);
}

void report(const char* what, const Timing& timing, const char* goal)
{
    report(what, timing.ours, timing.base, goal, timing.rounds);
}

// Words of 2 to 9 letters, lines of about 70 bytes ending in lineEnd.
std::string makeBytes(int codePage, size_t size, const char* lineEnd = "\n")
{
    // A fixed seed for each code page: every run measures the same bytes, so results of different
    // runs can be compared.
    std::mt19937 random(codePage);
    std::string bytes;
    bytes.reserve(size + 16);
    while (bytes.size() < size) {
        const int word = 2 + static_cast<int>(random() % 8);
        for (int i = 0; i < word; ++i) {
            // The second random() is drawn for 932 only. There about half the letters take two
            // bytes, so words are longer in bytes than in letters.
            if (codePage == 932 && random() % 2) {
                // Hiragana in Shift-JIS: 0x82 0x9F .. 0x82 0xF1.
                bytes.push_back('\x82');
                bytes.push_back(static_cast<char>(0x9F + random() % 0x50));
            } else if (codePage == 1251) {
                bytes.push_back(static_cast<char>(0xC0 + random() % 64));
            } else {
                bytes.push_back(static_cast<char>('a' + random() % 26));
            }
        }
        if (random() % 12 == 0)
            bytes += lineEnd;
        else
            bytes.push_back(' ');
    }
    // The last word or line end may overshoot, and the cut makes the length exact. It can split a
    // CR LF or a two-byte letter at the very end, so the checks must cope with a lone CR or lead
    // byte there.
    bytes.resize(size);
    return bytes;
}

// Creates the file or replaces one left by an earlier run, and returns its path. The caller
// deletes it.
std::wstring writeScratch(const std::string& bytes, const wchar_t* name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW gives a path that ends in a backslash, so the name can follow directly.
    const std::wstring path = std::wstring(temp) + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return path;
}

// What the runtime's text mode reads of bytes without Ctrl-Z: CR LF as LF.
std::string textModeBytes(const std::string& bytes)
{
    // Works on bytes before any conversion. That is sound for 932 as well, because trail bytes of
    // Shift-JIS start at 0x40 and so are never CR or LF.
    std::string folded;
    folded.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", "\r\r\n" becomes
        // "\r\n", and a CR as the last byte stays.
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            folded.push_back(bytes[i]);
    }
    return folded;
}

// Against the plainest way to the same kind of text: one ReadFile of the
// whole file into memory and one MultiByteToWideChar of its bytes. The
// decoded text must equal the conversion of the bytes text mode delivers.
void benchDecoding()
{
    const size_t size = 50u << 20;
    for (const char* lineEnd : {"\n", "\r\n"}) {
        for (int codePage : {1251, 932}) {
            const std::string bytes = makeBytes(codePage, size, lineEnd);
            const std::wstring path = writeScratch(bytes, L"pomli-bench.txt");
            // A byte of 1251 or 932 gives at most one UTF-16 unit, so this holds any result. All
            // buffers are made and zeroed before the clock starts, which keeps allocation out of
            // both sides.
            std::vector<wchar_t> text(size + 1);
            std::vector<char> raw(size + 1);
            std::vector<wchar_t> plain(size + 1);
            int ours = 0;
            const Timing timing = compare(
                [&] { ours = readDecodedText(path.c_str(), codePage, static_cast<int>(size + 1), text.data()); },
                [&] {
                    // Opening and closing are timed too, because readDecodedText also starts from
                    // a path.
                    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, 0, nullptr);
                    DWORD got = 0;
                    ReadFile(file, raw.data(), static_cast<DWORD>(raw.size()), &got, nullptr);
                    CloseHandle(file);
                    // This converts the CR LF pairs as they are, so for CR LF texts the result is
                    // longer than ours. It serves for timing only; the check below builds its own
                    // expected text.
                    MultiByteToWideChar(codePage, 0, raw.data(), static_cast<int>(got), plain.data(),
                                        static_cast<int>(size + 1));
                });
            char what[112];
            snprintf(what, sizeof(what), "readDecodedText 50 MB %s, %d, vs ReadFile + MultiByteToWideChar",
                     lineEnd[0] == '\r' ? "CR LF" : "LF", codePage);
            const char* goal = codePage != 1251 ? "none, for scale" : lineEnd[0] == '\r' ? "1.3x" : "1.2x";
            report(what, timing, goal);
            // The expected text is made outside the timed part: first the line ends are folded,
            // then the bytes converted, in one call.
            const std::string folded = textModeBytes(bytes);
            std::vector<wchar_t> expected(size + 1);
            const int bare = MultiByteToWideChar(codePage, 0, folded.data(), static_cast<int>(folded.size()),
                                                 expected.data(), static_cast<int>(size + 1));
            // The lengths are compared first, so memcmp runs only when both texts have bare units.
            // What is checked is the result of the last round.
            if (ours != bare || memcmp(text.data(), expected.data(), sizeof(wchar_t) * size_t(bare)) != 0)
                printf("  TEXT DIFFERS: %d characters vs %d\n", ours, bare);
            // The next combination writes to the same name, so each one removes its own file.
            DeleteFileW(path.c_str());
        }
    }
}

// The per-unit CharUpperW rule, candidate by candidate, for checking results.
int referenceSearch(const std::wstring& pattern, const wchar_t* text, int n, int start, bool backward)
{
    // CharUpperW treats a pointer whose high part is zero as a single character and returns the
    // answer in the low word, hence the casts and the mask.
    auto up = [](wchar_t c) {
        return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
                                        CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))) &
                                    0xFFFF);
    };
    const int m = static_cast<int>(pattern.size());
    // c visits each position once, beginning at start and wrapping at the end of the text. The
    // loop ends when it is back at start, so start must lie in 0 to n - 1.
    int c = start;
    do {
        bool match = true;
        for (int i = 0; i < m && match; ++i) {
            // Going backward, c is the last unit of a candidate and the pattern is compared from
            // its end; going forward, c is the first unit.
            const int at = backward ? c - i : c + i;
            const wchar_t p = backward ? pattern[m - 1 - i] : pattern[i];
            // The range check makes a candidate that sticks out of the text fail, so a match never
            // runs over the end into the beginning.
            match = at >= 0 && at < n && up(text[at]) == up(p);
        }
        // Both directions return the index of the first unit: a backward match of 3 units ending
        // at c = 10 gives 8.
        if (match)
            return backward ? c - m + 1 : c;
        c = backward ? (c == 0 ? n - 1 : c - 1) : (c == n - 1 ? 0 : c + 1);
    } while (c != start);
    return -1;
}

// How often unit occurs in text: the plain scan for a pattern's first unit
// with nothing done at the places found, eight units at a time with the
// counts kept in the vector.
size_t countUnitVector(const wchar_t* text, int n, wchar_t unit)
{
    const __m128i key = _mm_set1_epi16(static_cast<short>(unit));
    size_t count = 0;
    int i = 0;
    while (i + 8 <= n) {
        // Each lane counts up to 32767 hits before it is emptied.
        const int stop = std::min(n - 7, i + 8 * 32767);
        __m128i lanes = _mm_setzero_si128();
        for (; i < stop; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            // An equal lane compares to -1, so subtracting the result adds one to that lane's
            // count.
            lanes = _mm_sub_epi16(lanes, _mm_cmpeq_epi16(v, key));
        }
        // Adds neighbouring lanes into four 32-bit sums. It reads the lanes as signed, which is
        // why a lane may not count beyond 32767.
        const __m128i pairs = _mm_madd_epi16(lanes, _mm_set1_epi16(1));
        // _mm_store_si128 needs an address aligned to 16 bytes.
        alignas(16) int sums[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), pairs);
        count += size_t(sums[0]) + size_t(sums[1]) + size_t(sums[2]) + size_t(sums[3]);
    }
    for (; i < n; ++i)
        count += text[i] == unit;
    return count;
}

// The same with the runtime's wmemchr.
size_t countUnitWmemchr(const wchar_t* text, int n, wchar_t unit)
{
    size_t count = 0;
    const wchar_t* end = text + n;
    // ++at steps past the unit just found. After a hit on the last unit the remaining length is 0,
    // wmemchr returns null and the loop ends.
    for (const wchar_t* at = text; (at = wmemchr(at, unit, size_t(end - at))) != nullptr; ++at)
        ++count;
    return count;
}

// The plain search the first-unit scans make: each place where the
// pattern's first unit occurs, found eight units at a time, is compared with
// the rest of the pattern. Returns the first match or -1; hits counts the
// places looked at.
int plainSearchVector(const wchar_t* text, int n, const std::wstring& pattern, size_t& hits)
{
    const int m = static_cast<int>(pattern.size());
    const __m128i key = _mm_set1_epi16(static_cast<short>(pattern[0]));
    hits = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // The mask has two bits for each unit, because _mm_movemask_epi8 works on bytes. A hit in
        // unit 3 sets bits 6 and 7; the lowest set bit is 6, and 6 / 2 gives 3 again.
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)), key)));
        while (mask) {
            const int at = i + __builtin_ctz(mask) / 2;
            ++hits;
            // The length is checked first, so that wmemcmp does not read beyond the text when the
            // first unit turns up near its end.
            if (at + m <= n && wmemcmp(text + at, pattern.data(), size_t(m)) == 0)
                return at;
            // Each step clears the lowest set bit, and a unit has two of them.
            mask &= mask - 1;
            mask &= mask - 1;
        }
    }
    // Fewer than eight units are left for a vector load. The bound also leaves out places where
    // the pattern no longer fits.
    for (; i + m <= n; ++i) {
        if (text[i] == pattern[0] && wmemcmp(text + i, pattern.data(), size_t(m)) == 0)
            return i;
    }
    return -1;
}

// The same with the runtime's wmemchr finding each place.
int plainSearchWmemchr(const wchar_t* text, int n, const std::wstring& pattern, size_t& hits)
{
    const size_t m = pattern.size();
    hits = 0;
    const wchar_t* end = text + n;
    for (const wchar_t* at = text; (at = wmemchr(at, pattern[0], size_t(end - at))) != nullptr; ++at) {
        ++hits;
        if (size_t(end - at) >= m && wmemcmp(at, pattern.data(), m) == 0)
            return static_cast<int>(at - text);
    }
    return -1;
}

void benchSearch()
{
    const size_t size = 50u << 20;
    const std::string bytes = makeBytes(1251, size);
    std::vector<wchar_t> text(size);
    // Every byte of 1251 becomes one unit, so n equals size.
    const int n = MultiByteToWideChar(1251, 0, bytes.data(), static_cast<int>(size), text.data(),
                                      static_cast<int>(size));
    // Not in the text: every search scans all of it. Its first letter is common.
    const std::wstring pattern = L"\u043E\u0442\u0432\u0435\u0442\u0021";
    const double start = now();
    // Called ahead of the searches, so that a table built on first use is timed here and not
    // inside their rounds.
    platformUpperCase();
    const double table = now() - start;
    printf("%-62s %8.2f ms, once per process\n", "case table of 65,536 CharUpperW answers", table * 1e3);

    int folded = 0;
    int exact = 0;
    int plain = 0;
    size_t hits = 0;
    size_t hitsToo = 0;
    size_t count = 0;
    // The counts and positions go to variables printed further down, which keeps the compiler from
    // dropping loops whose results nobody reads.
    const double vectorScan = seconds([&] { count = countUnitVector(text.data(), n, pattern[0]); }, 7);
    const double wmemchrScan = seconds([&] { count = countUnitWmemchr(text.data(), n, pattern[0]); }, 7);
    const double vectorSearch = seconds([&] { plain = plainSearchVector(text.data(), n, pattern, hits); }, 7);
    const double wmemchrSearch = seconds([&] { plain = plainSearchWmemchr(text.data(), n, pattern, hitsToo); }, 7);
    printf("  scans for the first unit: vector loop %.2f ms, wmemchr %.2f ms; plain searches from them"
           " %.2f ms, %.2f ms\n",
           vectorScan * 1e3, wmemchrScan * 1e3, vectorSearch * 1e3, wmemchrSearch * 1e3);
    // The faster of the two scans becomes the baseline, so the search is held against the harder
    // mark.
    const bool vectorFaster = vectorScan <= wmemchrScan;
    auto scan = [&] {
        count = vectorFaster ? countUnitVector(text.data(), n, pattern[0])
                             : countUnitWmemchr(text.data(), n, pattern[0]);
    };
    // The last argument is the case-sensitive flag: false folds case, true compares the units as
    // they are.
    const Timing foldVsExact = compare([&] { folded = searchText(pattern, text.data(), n, 0, false, false); },
                                       [&] { exact = searchText(pattern, text.data(), n, 0, false, true); });
    const Timing foldVsScan = compare([&] { folded = searchText(pattern, text.data(), n, 0, false, false); }, scan);
    const Timing exactVsScan = compare([&] { exact = searchText(pattern, text.data(), n, 0, false, true); }, scan);
    report("searchText 50 MB folding vs case-sensitive", foldVsExact, "none, for scale");
    report("searchText 50 MB folding vs fastest scan for the first unit", foldVsScan, "none, for scale");
    report("searchText 50 MB case-sensitive vs fastest scan for the first unit", exactVsScan, "none, for scale");
    // The pattern does not occur, so all three results should be -1; another number means that a
    // search stopped early.
    printf("  results %d %d %d (first unit occurs %zu times; %zu, %zu found by the searches)\n", folded,
           exact, plain, count, hits, hitsToo);

    // Same answers as upper-casing every unit with CharUpperW, on 1 MB slices.
    bool identical = true;
    // A fixed seed, so a mismatch comes back on the next run.
    std::mt19937 random(5);
    for (int trial = 0; trial < 40; ++trial) {
        const int sliceLength = 1 << 20;
        const wchar_t* slice = text.data() + random() % (n - sliceLength);
        const int at = static_cast<int>(random() % (sliceLength - 8));
        // The needle has 1 to 5 units and at is at most sliceLength - 9, so it is cut wholly from
        // inside the slice and at least one match exists.
        std::wstring needle(slice + at, slice + at + 1 + random() % 5);
        // In odd trials the needle is lower-cased, so where the slice has capitals it can be found
        // only by folding.
        for (wchar_t& c : needle)
            if (trial % 2)
                c = static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(CharLowerW(
                                             reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))) &
                                         0xFFFF);
        const int start = static_cast<int>(random() % sliceLength);
        // Every third trial goes backward. Together with the odd and even trials this covers both
        // directions, each with plain and lower-cased needles.
        const bool backward = trial % 3 == 0;
        // Once one trial differs, identical stays false and the && skips the remaining searches.
        identical = identical && searchText(needle, slice, sliceLength, start, backward, false) ==
                                     referenceSearch(needle, slice, sliceLength, start, backward);
    }
    printf("  folding identical to per-unit CharUpperW on 40 searches: %s\n", identical ? "yes" : "NO");
}

void benchHistory()
{
    HKEY key = SettingsStore::openKey();
    // Each slot stores its own number as its position and in its file name, so the record that
    // comes back shows which slot was really read.
    for (int n = 0; n < kHistorySlots; ++n) {
        SettingsStore::writeText(key, SettingsStore::indexedName(settings::kHistoryFileName, n).c_str(),
                                 L"bench file " + std::to_wstring(n) + L".txt");
        SettingsStore::writeDword(key, SettingsStore::indexedName(settings::kHistoryCodePage, n).c_str(), 1251);
        SettingsStore::writeDword(key, SettingsStore::indexedName(settings::kHistoryPosition, n).c_str(), n);
    }
    RegCloseKey(key);
    std::vector<std::wstring> names;
    // The value names are built beforehand, so the baseline is charged for the registry reads and
    // not for composing names.
    for (int n = 0; n < kHistorySlots; ++n)
        names.push_back(SettingsStore::indexedName(settings::kHistoryFileName, n));

    HistoryRecord record;
    const Timing timing = compare([&] { findHistoryRecord(L"bench file 2047.txt", record); },
                                  [&] {
                                      // The key is opened and closed once a round, with all the
                                      // reads in between.
                                      HKEY open = SettingsStore::openKey();
                                      for (const std::wstring& name : names)
                                          SettingsStore::readText(open, name.c_str(), 260);
                                      RegCloseKey(open);
                                  });
    report("findHistoryRecord, last of 2048 slots, vs 2048 reads", timing, "1.1x");
    if (record.slot != 2047 || record.position != 2047)
        printf("  wrong record: slot %d position %d\n", record.slot, record.position);
    // Any change to the settings key (here one value written before each
    // round, as a selection in the list writes its name) makes the look-up
    // read the names again.
    double afterChange = 1e30;
    for (int round = 0; round < timing.rounds; ++round) {
        // The value differs from round to round and is written before the clock starts, so only
        // the look-up that follows is timed.
        SettingsStore::writeDword(settings::kCodePage, 1000 + round);
        const double start = now();
        findHistoryRecord(L"bench file 2047.txt", record);
        afterChange = std::min(afterChange, now() - start);
    }
    // The baseline is the one measured above; the plain reads are not run again.
    report("  the same after a change to the settings key", afterChange, timing.base, "-", timing.rounds);
    if (record.slot != 2047 || record.position != 2047)
        printf("  wrong record: slot %d position %d\n", record.slot, record.position);

    // Takes away the three values of each slot and the code page written by the rounds above, so
    // nothing of the benchmark stays in the settings key.
    key = SettingsStore::openKey();
    for (int n = 0; n < kHistorySlots; ++n) {
        for (const wchar_t* base : {settings::kHistoryFileName, settings::kHistoryCodePage, settings::kHistoryPosition})
            RegDeleteValueW(key, SettingsStore::indexedName(base, n).c_str());
    }
    RegDeleteValueW(key, settings::kCodePage);
    RegCloseKey(key);
}

void benchPaging()
{
    // The window is never shown. It is there to supply a device context and to be handed to the
    // layout code.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 240, 320, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    LOGFONTW description = {};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
    // A negative height asks for a character height of 12 units instead of a cell height.
    description.lfHeight = -12;
    description.lfWeight = FW_NORMAL;
    HFONT font = CreateFontIndirectW(&description);

    const size_t length = 10u << 20;
    const std::string bytes = makeBytes(1252, length);
    // makeBytes gives only ASCII for 1252, so each byte can be widened to a unit without a
    // conversion.
    std::wstring withLines(bytes.begin(), bytes.end());
    // The same text at the same length, but as a single paragraph: without LF there is no line
    // start to begin from near the end.
    std::wstring noLines = withLines;
    std::replace(noLines.begin(), noLines.end(), L'\n', L' ');

    // The width table the baseline reads: every unit of the texts, measured once.
    std::vector<int> table(65536, 0);
    {
        HDC dc = GetDC(window);
        HGDIOBJ previous = SelectObject(dc, font);
        for (wchar_t c : std::wstring(L"abcdefghijklmnopqrstuvwxyz \n")) {
            INT w = 0;
            GetCharWidth32W(dc, c, c, &w);
            table[c] = w;
        }
        // The old font goes back before the context is released, so that our font is not left
        // selected when it is deleted.
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
    }
    // Lines of the same characters broken the plain way, one character at a
    // time, as the layout rules say: what the page turns do beyond measuring.
    auto plainLines = [&](const wchar_t* text, int from, int to, long long wrap) {
        auto isBreak = [](wchar_t c) {
            return c == L' ' || c == L'-' || c == L',' || c == L'.' || c == L'!' || c == L'?' ||
                   c == L';' || c == L':';
        };
        int lines = 0;
        // b is the start of the current line, a the next unit to take and w the width so far. The
        // function only counts lines; it stores none.
        int b = from;
        long long w = 0;
        for (int a = from; a < to;) {
            const wchar_t ch = text[a++];
            if (ch != L'\n')
                w += table[ch];
            // A line goes on while it fits. It ends at an LF, at the first character too many, or
            // at the end of the range.
            if (w <= wrap && ch != L'\n' && a < to)
                continue;
            // Only a line that got too wide needs a break point; after an LF or at the end of the
            // range, a is already right.
            if (ch != L'\n' && a < to) {
                int o = a - 1;
                if (text[o] == L' ') {
                    // Spaces at the break belong to the finished line, so the next one starts at
                    // the first character that is not a space.
                    while (o < to && text[o] == L' ')
                        ++o;
                    a = o;
                } else if (o <= b) {
                    // Even the first character is wider than the line. It is taken all the same,
                    // or a would never move on.
                    a = b + 1;
                } else {
                    // Looks back for the last break character after b. In "ab-cdef" with the "e"
                    // too wide, i stops at the "-" (2) and the next line starts at 3 with "cdef";
                    // without a break character the line is cut just before the "e".
                    int i = o - 1;
                    while (i > b && !isBreak(text[i]))
                        --i;
                    a = i > b ? i + 1 : o;
                }
            }
            ++lines;
            b = a;
            // Characters handed on to the next line are measured again there, because a went back
            // to its start.
            w = 0;
        }
        return lines;
    };
    // The least any layout must do: look up and add the width of each character, with no line
    // breaking.
    auto measure = [&](const wchar_t* text, int from, int to) {
        long long sum = 0;
        for (int i = from; i < to; ++i)
            sum += table[text[i]];
        return sum;
    };

    TextFontWidths widths;
    widths.setFont(window, font);
    PageListener listener;
    PageLayout layout;
    // Writing to a volatile keeps the compiler from removing the baselines, whose sums are not
    // used otherwise.
    volatile long long sink = 0;

    // Next page, one page after another from the start of a 10 MB text.
    layout.text = withLines.data();
    layout.textLength = static_cast<int32_t>(withLines.size());
    applyFontMetrics(layout, window, font, 240, 294, widths, listener);
    const int pages = 2000;
    int measured = 0;
    auto turnPages = [&] {
        // Each round starts again from the top of the text and lays out the first page and then
        // 2000 more.
        layout.pagePos = 0;
        layout.pageLines.clear();
        layout.layoutForward(widths.cache(), listener);
        for (int page = 0; page < pages; ++page)
            layout.layoutForward(widths.cache(), listener);
        // The end of the last line tells how many characters the pages covered; the baselines
        // measure just that many.
        measured = layout.pageLines.back().end();
    };
    // An untimed run, which sets measured before a baseline needs it and lets the widths be looked
    // up once.
    turnPages();
    const Timing next = compare(turnPages, [&] { sink = sink + measure(withLines.data(), 0, measured); }, 9);
    report("2000 next pages of a 10 MB text vs measuring their characters", next, "2x");
    const Timing nextPlain = compare(turnPages, [&] { sink = sink + plainLines(withLines.data(), 0, measured, layout.wrapWidth); }, 9);
    report("  the same vs plain line breaking of those characters", nextPlain, "-");

    // The last page of a 10 MB text without LF: the whole text is measured.
    layout.text = noLines.data();
    layout.textLength = static_cast<int32_t>(noLines.size());
    // Sets the font anew, so that the first jump below is the one made with the widths of a new
    // font.
    widths.setFont(window, font);
    double first = 0;
    // One round only: a second would no longer meet the font as new, and the minimum would hide
    // the cost of the first.
    const double jump = seconds([&] {
        layout.pagePos = layout.textLength - 1;
        layout.pageLines.clear();
        layout.layoutForward(widths.cache(), listener);
    }, 1);
    first = jump;
    // The same jump as above, now repeated with the widths already met. Clearing pageLines and
    // setting pagePos makes every round start from the same state.
    auto jumpToEnd = [&] {
        layout.pagePos = layout.textLength - 1;
        layout.pageLines.clear();
        layout.layoutForward(widths.cache(), listener);
    };
    const Timing jumpTiming = compare(jumpToEnd, [&] { sink = sink + measure(noLines.data(), 0, layout.textLength); });
    const double jumpAgain = jumpTiming.ours;
    report("last page of a 10 MB text without LF vs measuring it", jumpTiming, "2x");
    const Timing jumpPlain = compare(jumpToEnd, [&] { sink = sink + plainLines(noLines.data(), 0, layout.textLength, layout.wrapWidth); });
    report("  the same vs plain line breaking of those characters", jumpPlain, "-");
    printf("  the jump took %.0f ms with the widths of a new font, %.0f ms after\n", first * 1e3,
           jumpAgain * 1e3);
    // A check on the result and not only on the speed: the last line laid out must reach exactly
    // the end of the text.
    if (layout.pageLines.empty() || layout.pageLines.back().end() != layout.textLength)
        printf("  the last page does not end the text\n");

    // The previous page in the same text re-measures it from the start too.
    const double back = seconds([&] { layout.layoutBackward(widths.cache(), listener); layout.layoutForward(widths.cache(), listener); }, 5);
    printf("  previous + next page at its end: %.0f ms\n", back * 1e3);

    // The font is taken out of widths before it is deleted, while the window passed along still
    // exists.
    widths.setFont(window, nullptr);
    DeleteObject(font);
    DestroyWindow(window);
}

} // namespace

// With an argument (decoding, search, history or paging), that part alone.
int wmain(int argc, wchar_t** argv)
{
    // Without an argument all four parts run. An unknown word matches none of them, and only the
    // heading is printed.
    const std::wstring only = argc > 1 ? argv[1] : L"";
    printf("Text engine benchmark (best of several runs; ratio = ours / primitive)\n");
    if (only.empty() || only == L"decoding")
        benchDecoding();
    if (only.empty() || only == L"search")
        benchSearch();
    if (only.empty() || only == L"history")
        benchHistory();
    if (only.empty() || only == L"paging")
        benchPaging();
    // The exit code is 0 whatever the checks found; differences show only in the printed lines.
    return 0;
}
