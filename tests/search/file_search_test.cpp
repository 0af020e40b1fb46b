// The find's walk on a real device under Wine: its order, the platform's
// mask matching, links and cards, the text condition, the code pages the
// viewer's history gives (never writing it), and files it must pass over.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings_key.h"
#include "common/settings_names.h"
#include "pocketpc/device_files.h"
#include "search/file_search.h"
#include "tests/fileops/link_test_base.h"
#include "tests/harness/short_stack.h"
#include "text/code_page_table.h"

namespace {

using Paths = std::vector<std::wstring>;

// "Привет мир" in code page 1251.
const char kRussian1251[] = "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0";

// Converts in two calls, the first only to learn the size. The length is passed explicitly, so no
// terminator is counted and embedded nulls survive; empty text gives size 0 and an empty string.
std::string narrow(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                        nullptr);
    return bytes;
}

// Leaves every field but the mask at SearchQuery's defaults, so a search built here depends on the
// name alone.
SearchQuery byName(const std::wstring& mask)
{
    SearchQuery query;
    query.mask = mask;
    return query;
}

// The mask lets every name through, so the text decides which files are hits. codePage is the
// query's own page, which a page remembered in the history overrides.
SearchQuery byText(const std::wstring& findText, int codePage, bool matchCase = false)
{
    SearchQuery query;
    query.mask = L"*";
    query.textOn = true;
    query.findText = findText;
    query.codePage = codePage;
    query.matchCase = matchCase;
    return query;
}

// What one walk left behind: its hits in the order found, and how often it called the shortage
// callback. Tests check both, because a file passed over quietly and one that ran out of memory
// can give the same hits.
struct Outcome {
    std::vector<FindResult> results;
    int shortages = 0;

    // Each hit's full path, a directory's with "\" after it, in the order found.
    Paths paths() const
    {
        Paths found;
        for (const FindResult& hit : results)
            found.push_back(resultFullPath(hit) + (hit.isDirectory ? L"\\" : L""));
        return found;
    }
    // For tests whose expected hits don't depend on the listing's order. The sort compares code
    // units, so "." comes before capitals, capitals before small letters, and Cyrillic after them
    // all.
    Paths sortedPaths() const
    {
        Paths found = paths();
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Runs one walk with a fresh FileSearch. The walk fills outcome.results by reference and the
// callback captures outcome by reference, so outcome is declared first and outlives both. The root
// is written as an empty start, other directories without a closing backslash.
Outcome search(const std::wstring& start, const SearchQuery& query)
{
    Outcome outcome;
    FileSearch walk(query, outcome.results, [&outcome] { ++outcome.shortages; });
    walk.searchDirectory(start);
    return outcome;
}

Paths sorted(Paths paths)
{
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The names a listing gives, in the platform's order, without "." and "..".
Paths listed(const std::wstring& pattern)
{
    Paths names;
    for (DeviceFind find(pattern); find.found(); find.next())
        names.push_back(findRecordName(find.record()));
    return names;
}

// A name that isn't listed counts as standing at the end, so a missing first gives false.
bool listedBefore(const std::wstring& pattern, const std::wstring& first, const std::wstring& second)
{
    const Paths names = listed(pattern);
    return std::find(names.begin(), names.end(), first) < std::find(names.begin(), names.end(), second);
}

// A file of the given size whose first bytes are text; the rest is a hole.
void makeSparseFile(const std::wstring& path, const std::string& start, LONGLONG size)
{
    HANDLE file = CreateFileW(toSystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, start.data(), static_cast<DWORD>(start.size()), &written, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = size;
    // Moving the pointer beyond the written bytes and setting the end there gives the file its
    // size without writing the gap.
    const bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    // Closed before the result is asserted, so that a failure doesn't leave the file open.
    CloseHandle(file);
    ASSERT_TRUE(sized) << "no sparse file of " << size << " bytes";
}

// Every value of HKCU\Software\Pomli, name, kind and bytes; "(no key)"
// when the key is not there.
std::vector<std::string> settingsSnapshot()
{
    // Two snapshots compare equal only if the values come in the same order with the same names,
    // types and bytes. A missing key differs from an empty one, which gives an empty list.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Pomli", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {"(no key)"};
    std::vector<std::string> values;
    // RegEnumValueW overwrites both lengths with what it found, so they are declared inside the
    // loop and start at the full buffer size for each value.
    for (DWORD index = 0;; ++index) {
        wchar_t name[300];
        DWORD nameLength = 300;
        BYTE data[1024];
        DWORD dataSize = sizeof(data);
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        values.push_back(narrow(std::wstring(name, nameLength)) + " " + std::to_string(type) + " " +
                         std::string(reinterpret_cast<const char*>(data), dataSize));
    }
    RegCloseKey(key);
    return values;
}

// One record to put into the history. The name is a borrowed pointer, so its string must live
// until remember has written it.
struct HistorySlot {
    int slot;
    const wchar_t* name;
    int codePage;
};

// Writes only the slots given and clears nothing: records of an earlier case stay unless the
// caller clears the settings first. Slot numbers may leave gaps, which is how a case gets an empty
// slot in mid-history.
void remember(const std::vector<HistorySlot>& slots)
{
    const SettingsKey key;
    for (const HistorySlot& slot : slots) {
        key.writeText(SettingsStore::indexedName(settings::kHistoryFileName, slot.slot).c_str(), slot.name);
        key.writeDword(SettingsStore::indexedName(settings::kHistoryCodePage, slot.slot).c_str(), slot.codePage);
        key.writeDword(SettingsStore::indexedName(settings::kHistoryPosition, slot.slot).c_str(), 7);
    }
}

class FileSearchTest : public fileops_test::LinkTest {};

// A host program that waits until a file is opened, then changes another
// one (removes it, or extends it to a size) while the first is being read:
// the change falls between the walk's listing and its reading of that file.
class OnOpen {
public:
    // size < 0: remove the target.
    OnOpen(const std::wstring& trigger, const std::wstring& target, long long size)
    {
        // The script and its two marker files lie in the device's root. A marker left by an
        // earlier run would end the waits at once, so the device must be cleared before another
        // OnOpen is made.
        const std::wstring script = L"\\on_open.py";
        makeScript(script);
        const std::string ready = host::unixName(toSystemPath(L"\\ready"));
        // The start is checked first, so a program that couldn't be started isn't waited for.
        // After that the constructor returns only when the ready marker appears or the wait gives
        // up.
        ok_ = host::run("/usr/bin/python3", {host::unixName(toSystemPath(script)), host::unixName(toSystemPath(trigger)),
                                             host::unixName(toSystemPath(target)), std::to_string(size), ready,
                                             host::unixName(toSystemPath(L"\\done"))}) &&
              host::waitUntil(host::present, toSystemPath(L"\\ready"));
    }
    bool ready() const { return ok_; }
    // Ask only after the search has run: the marker is written after the change, and the change
    // waits for the trigger to be opened.
    bool done() const { return host::waitUntil(host::present, toSystemPath(L"\\done")); }

private:
    static void makeScript(const std::wstring& path)
    {
        const std::string text =
            "import ctypes, os, select, sys\n"
            "trigger, target, size, ready, done = sys.argv[1:6]\n"
            "libc = ctypes.CDLL('libc.so.6', use_errno=True)\n"
            "watch = libc.inotify_init()\n"
            "libc.inotify_add_watch(watch, trigger.encode(), 0x20)\n"
            "open(ready, 'w').close()\n"
            "# Never opened: give up rather than stay behind.\n"
            "if not select.select([watch], [], [], 60)[0]:\n"
            "    sys.exit(1)\n"
            "if int(size) < 0:\n"
            "    os.remove(target)\n"
            "else:\n"
            "    os.truncate(target, int(size))\n"
            "open(done, 'w').close()\n";
        HANDLE file = CreateFileW(toSystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }

    bool ok_ = false;
};

// The order of siblings is the platform's choice, so the expected list is built from real listings
// instead of fixed names. What the test fixes is the order between levels: deepest first, then
// each parent's own entries.
TEST_F(FileSearchTest, FindsASubtreeBeforeItsDirectoryAndEachSubdirectoryWhole)
{
    makeDir(L"\\top");
    makeDir(L"\\top\\p");
    makeDir(L"\\top\\p\\pp");
    makeFile(L"\\top\\p\\pp\\f1.txt");
    makeFile(L"\\top\\p\\f2.txt");
    makeDir(L"\\top\\q");
    makeDir(L"\\top\\q\\qq");
    makeFile(L"\\top\\q\\qq\\f3.txt");
    makeFile(L"\\top\\f4.txt");
    makeFile(L"\\r.txt");

    // A directory's own hits, in the order its listing gives them.
    const auto own = [](const std::wstring& dir) {
        Paths paths;
        for (DeviceFind find(dir + L"\\*"); find.found(); find.next())
            paths.push_back(dir + L"\\" + findRecordName(find.record()) +
                            (isDirectoryRecord(find.record()) ? L"\\" : L""));
        return paths;
    };
    // A child of top: the hits in its one subdirectory first, then its own.
    const auto subtree = [&own](const std::wstring& child) {
        // Doubles the last letter of the child's name: \top\p gives \top\p\pp, and \top\q gives
        // \top\q\qq.
        const std::wstring grandchild = child + L"\\" + child.substr(child.size() - 1) + child.substr(child.size() - 1);
        Paths paths = own(grandchild);
        const Paths mine = own(child);
        paths.insert(paths.end(), mine.begin(), mine.end());
        return paths;
    };
    // Decides which whole subtree must come first; hits of p and q may not be mixed.
    const bool pFirst = listedBefore(L"\\top\\*", L"p", L"q");
    Paths expected = subtree(pFirst ? L"\\top\\p" : L"\\top\\q");
    const Paths second = subtree(pFirst ? L"\\top\\q" : L"\\top\\p");
    expected.insert(expected.end(), second.begin(), second.end());
    // After both subtrees come the entries of \top, then those of the root, whose empty prefix
    // gives paths such as \r.txt.
    for (const std::wstring& dir : {L"\\top", L""}) {
        const Paths mine = own(dir);
        expected.insert(expected.end(), mine.begin(), mine.end());
    }
    // Three hits under p, two under q, three in \top and two in the root. The count keeps a failed
    // listing from making both sides equally short.
    ASSERT_EQ(expected.size(), 10u);

    const Outcome outcome = search(L"", byName(L"*"));
    EXPECT_EQ(outcome.paths(), expected);
    // Hits directly in the root carry an empty path, not a lone backslash.
    for (const FindResult& hit : outcome.results)
        if (hit.name == L"r.txt" || hit.name == L"top")
            EXPECT_EQ(hit.path, L"");

    // From a subdirectory, nothing above it.
    EXPECT_EQ(search(L"\\top\\q", byName(L"*")).paths(), subtree(L"\\top\\q"));
}

TEST_F(FileSearchTest, TheMaskIsMatchedByThePlatformAgainstNamesOnly)
{
    // With its extension the name has 254 characters; six asterisks before it make a mask of 260,
    // the value of MAX_PATH.
    const std::wstring longName(250, L'n');
    makeDir(L"\\m");
    for (const wchar_t* name : {L"Readme.TXT", L"notes.txt", L"a.b.txt", L"noext", L"x1.doc",
                                L"\x0434\x043E\x043C.TXT", L".profile"})
        makeFile(L"\\m\\" + std::wstring(name));
    makeFile(L"\\m\\" + longName + L".txt");
    makeDir(L"\\m\\Sub.txt");
    makeFile(L"\\m\\Sub.txt\\inner.txt");

    const Paths all = {L"\\m\\.profile", L"\\m\\Readme.TXT", L"\\m\\Sub.txt\\", L"\\m\\Sub.txt\\inner.txt",
                       L"\\m\\a.b.txt", L"\\m\\" + longName + L".txt", L"\\m\\noext", L"\\m\\notes.txt",
                       L"\\m\\x1.doc", L"\\m\\\x0434\x043E\x043C.TXT"};
    // Hits are compared sorted, so rows may list them in any order. *.* also finds noext, which
    // has no dot, and letter case is ignored for Latin and Cyrillic alike. Masks with a separator
    // find nothing, even where the path they spell exists.
    const struct {
        std::wstring mask;
        Paths hits;
    } cases[] = {
        {L"*", all},
        {L"*.*", all},
        {L"*.txt",
         {L"\\m\\Readme.TXT", L"\\m\\Sub.txt\\", L"\\m\\Sub.txt\\inner.txt", L"\\m\\a.b.txt",
          L"\\m\\" + longName + L".txt", L"\\m\\notes.txt", L"\\m\\\x0434\x043E\x043C.TXT"}},
        {L"NOTES.TXT", {L"\\m\\notes.txt"}},
        {L"\x0414\x041E\x041C.txt", {L"\\m\\\x0434\x043E\x043C.TXT"}},
        {L"?????.txt", {L"\\m\\Sub.txt\\inner.txt", L"\\m\\notes.txt"}},
        {L"x?.doc", {L"\\m\\x1.doc"}},
        {L".*", {L"\\m\\.profile"}},
        {L"******" + longName + L".txt", {L"\\m\\" + longName + L".txt"}},
        {L"", {}},
        // Masks that name another directory than the one listed.
        {L".", {}},
        {L"..", {}},
        {L"\\*", {}},
        {L"Sub.txt\\*", {}},
        {L"..\\*", {}},
        {L"Sub.txt/inner.txt", {}},
        {L"/", {}},
    };
    // Checks the row with the asterisks by its index, so a row added above it means changing the
    // 8.
    ASSERT_EQ(cases[8].mask.size(), 260u);
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.mask));
        EXPECT_EQ(search(L"\\m", byName(c.mask)).sortedPaths(), sorted(c.hits));
    }
}

// The same link is treated differently by place: in the root it is a card and is entered, deeper
// down it is only listed. \t\loop points to its own parent, so entering it would lead round in a
// circle.
TEST_F(FileSearchTest, EntersHiddenDirectoriesAndCardsButNoLinkBelowTheRoot)
{
    makeDir(L"\\card");
    makeFile(L"\\card\\photo.txt");
    makeDir(L"\\t");
    makeFile(L"\\t\\in.txt");
    makeDir(L"\\h");
    makeFile(L"\\h\\secret.txt");
    setAttributes(L"\\h", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    link(L"\\Storage Card", L"\\card");
    link(L"\\t\\loop", L"\\t");
    link(L"\\t\\cardlink", L"\\card");

    // The photo is found twice, once in \card and once through the link in the root, but not a
    // third time through \t\cardlink.
    EXPECT_EQ(search(L"", byName(L"*.txt")).sortedPaths(),
              sorted({L"\\Storage Card\\photo.txt", L"\\card\\photo.txt", L"\\h\\secret.txt", L"\\t\\in.txt"}));
    // The links below the root are hits themselves, as directories.
    EXPECT_EQ(search(L"\\t", byName(L"*")).sortedPaths(),
              sorted({L"\\t\\cardlink\\", L"\\t\\in.txt", L"\\t\\loop\\"}));
}

TEST_F(FileSearchTest, TheTextConditionLooksOnlyIntoFilesWithText)
{
    // The directory has abc in its name and still isn't a hit, since the text condition asks for
    // file contents; the empty file has none to match.
    makeDir(L"\\x");
    makeDir(L"\\x\\abc dir");
    makeFile(L"\\x\\empty.txt");
    makeFile(L"\\x\\full.txt", "abc");

    EXPECT_EQ(search(L"\\x", byText(L"abc", 1252)).paths(), Paths{L"\\x\\full.txt"});
    // Ticked with no text, or a text not ticked: a search by name alone.
    const Paths all = {L"\\x\\abc dir\\", L"\\x\\empty.txt", L"\\x\\full.txt"};
    EXPECT_EQ(search(L"\\x", byText(L"", 1252)).sortedPaths(), all);
    // The text occurs in no file, so getting all three entries shows that it is ignored when
    // textOn is false.
    SearchQuery unticked = byText(L"zzz", 1252);
    unticked.textOn = false;
    EXPECT_EQ(search(L"\\x", unticked).sortedPaths(), all);
    // A shorter file read after a longer one is searched in its own text
    // alone, not in what the longer one left in the walk's buffer.
    makeDir(L"\\y");
    // Both files are made empty first to learn which is listed first; the longer text then goes
    // into that one. Stale bytes behind the second file's "yy" would read "yyxxxxxxabc" and give a
    // false hit.
    makeFile(L"\\y\\one.txt");
    makeFile(L"\\y\\two.txt");
    const Paths order = listed(L"\\y\\*");
    makeFile(L"\\y\\" + order[0], "xxxxxxxxabc");
    makeFile(L"\\y\\" + order[1], "yy");
    EXPECT_EQ(search(L"\\y", byText(L"abc", 1252)).paths(), Paths{L"\\y\\" + order[0]});
}

TEST_F(FileSearchTest, AMatchIsFoundInTheDecodedTextAndCountedInItsCharacters)
{
    const struct {
        const char* what;
        std::string bytes;
        const wchar_t* findText;
        bool matchCase;
        int codePage;
        int matchPos; // -1: no hit
    } cases[] = {
        {"case folded", "xxABCxx", L"abc", false, 1252, 2},
        {"case kept", "xxABCxx", L"abc", true, 1252, -1},
        {"case kept, same case", "xxabcxx", L"abc", true, 1252, 2},
        {"runs past the end", "xxab", L"abc", false, 1252, -1},
        {"would wrap round", "bcxa", L"abc", false, 1252, -1},
        {"CR LF is one character", "x\r\ny\r\nabc", L"abc", false, 1252, 4},
        {"Ctrl-Z ends the text", "x\x1A" "abc", L"abc", false, 1252, -1},
        {"binary bytes", std::string("\0\x01\xFF" "abc\0", 7), L"abc", false, 1252, 3},
        {"Cyrillic folded", kRussian1251, L"\x041C\x0418\x0420", false, 1251, 7},
        {"Cyrillic kept", kRussian1251, L"\x041C\x0418\x0420", true, 1251, -1},
        {"another code page", kRussian1251, L"\x043C\x0438\x0440", false, 866, -1},
        {"double-byte characters", "\x82\xA0\x82\xA2" "abc", L"abc", false, 932, 2},
        {"a page the platform rejects", "abc", L"abc", false, 20000, -1},
        {"another page it rejects", "abc", L"abc", false, 709, -1},
        // A byte order mark decides over the query's page and is no character.
        {"UTF-8 after its mark", "\xEF\xBB\xBF" "x\xD0\x9C\xD0\x98\xD0\xA0", L"\x043C\x0438\x0440", false, 1252, 1},
        {"UTF-16 LE after its mark", std::string("\xFF\xFEx\0a\0b\0c\0", 10), L"abc", false, 1252, 1},
        {"UTF-16 BE after its mark", std::string("\xFE\xFF\0x\0\r\0\n\0a\0b\0c", 14), L"abc", false, 866, 2},
        // Without a mark, in the query's page: a unit pair outside the BMP
        // counts two characters, a broken sequence one.
        {"UTF-8 by the query", "a\xF0\x9F\x98\x80\xE2\x82" "abc", L"abc", false, kCodePageUtf8, 4},
        {"UTF-16 by the query", std::string("a\0b\0c\0", 6), L"abc", false, kCodePageUtf16Le, 0},
        {"UTF-16 read as bytes", std::string("a\0b\0c\0", 6), L"abc", false, 1252, -1},
    };
    makeDir(L"\\c");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeFile(L"\\c\\case.txt", c.bytes);
        const Outcome outcome = search(L"\\c", byText(c.findText, c.codePage, c.matchCase));
        EXPECT_EQ(outcome.shortages, 0);
        if (c.matchPos < 0) {
            EXPECT_TRUE(outcome.results.empty());
            continue;
        }
        ASSERT_EQ(outcome.paths(), Paths{L"\\c\\case.txt"});
        EXPECT_EQ(outcome.results[0].matchPos, c.matchPos);
    }
}

TEST_F(FileSearchTest, AFileTheHistoryKnowsIsDecodedInItsRememberedCodePage)
{
    const struct {
        const char* what;
        std::vector<HistorySlot> history;
        int queryCodePage;
        bool found;
    } cases[] = {
        {"no history, the query's page", {}, 866, false},
        {"no history, the right page", {}, 1251, true},
        {"remembered as 1251", {{0, L"ru.txt", 1251}}, 866, true},
        {"remembered as another page", {{0, L"ru.txt", 1252}}, 866, false},
        {"the history wins over the query", {{0, L"ru.txt", 866}}, 1251, false},
        {"none remembered (-1)", {{0, L"ru.txt", -1}}, 1251, true},
        {"another name's record", {{0, L"other.txt", 1251}}, 866, false},
        {"case counts", {{0, L"RU.txt", 1251}}, 866, false},
        {"the first slot holding the name", {{0, L"ru.txt", 1251}, {1, L"ru.txt", 866}}, 866, true},
        {"the first slot, the other way", {{0, L"ru.txt", 866}, {1, L"ru.txt", 1251}}, 866, false},
        {"nothing after an empty slot", {{0, L"a.txt", 866}, {2, L"ru.txt", 1251}}, 866, false},
    };
    makeDir(L"\\h");
    makeDir(L"\\h\\sub");
    makeFile(L"\\h\\sub\\ru.txt", kRussian1251);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness::clearSettings();
        remember(c.history);
        const Outcome outcome = search(L"\\h", byText(L"\x041F\x0440\x0438\x0432\x0435\x0442", c.queryCodePage, true));
        EXPECT_EQ(outcome.paths(), c.found ? Paths{L"\\h\\sub\\ru.txt"} : Paths{});
        // The hit tells the page it was found in, for the viewer to decode it so.
        if (c.found && !outcome.results.empty())
            EXPECT_EQ(outcome.results[0].codePage, 1251);
    }
}

// A hit found through a mark carries the mark's encoding for the viewer; a
// record of the file wins over its mark.
TEST_F(FileSearchTest, AMarkedFileIsDecodedInItsMarksEncodingUnlessTheHistoryKnowsIt)
{
    makeDir(L"\\m");
    makeFile(L"\\m\\u.txt", "\xEF\xBB\xBF\xD0\x9F\xD1\x80");
    const SearchQuery query = byText(L"\x041F\x0440", 1251, true);
    Outcome outcome = search(L"\\m", query);
    ASSERT_EQ(outcome.paths(), Paths{L"\\m\\u.txt"});
    EXPECT_EQ(outcome.results[0].codePage, kCodePageUtf8);
    EXPECT_EQ(outcome.results[0].matchPos, 0);
    remember({{0, L"u.txt", 1251}});
    EXPECT_EQ(search(L"\\m", query).paths(), Paths{});
}

TEST_F(FileSearchTest, TheSearchLeavesTheHistoryAsItWas)
{
    makeDir(L"\\s");
    makeFile(L"\\s\\known.txt", "abc");
    makeFile(L"\\s\\new one.txt", "abc");
    makeFile(L"\\s\\new two.txt", "xyz");
    std::vector<HistorySlot> full;
    std::vector<std::wstring> names;
    for (int slot = 0; slot < settings::kHistorySlots; ++slot)
        names.push_back(slot == 5 ? L"known.txt" : L"file" + std::to_wstring(slot) + L".txt");
    for (int slot = 0; slot < settings::kHistorySlots; ++slot)
        full.push_back({slot, names[static_cast<size_t>(slot)].c_str(), 1252});
    const struct {
        const char* what;
        std::vector<HistorySlot> history;
    } cases[] = {
        {"empty (the key alone)", {}},
        {"partly filled", std::vector<HistorySlot>(full.begin(), full.begin() + 10)},
        {"full", full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness::clearSettings();
        remember(c.history);
        const std::vector<std::string> before = settingsSnapshot();
        EXPECT_EQ(search(L"\\s", byText(L"abc", 1252)).sortedPaths(), sorted({L"\\s\\known.txt", L"\\s\\new one.txt"}));
        EXPECT_EQ(settingsSnapshot(), before);
    }
}

TEST_F(FileSearchTest, AFileOfTwoGigabytesOrMoreIsNoHitAndTheDirectoryGoesOn)
{
    makeDir(L"\\big");
    makeSparseFile(L"\\big\\huge 2G.txt", "abc", LONGLONG{1} << 31);
    makeSparseFile(L"\\big\\huge 4G.txt", "abc", (LONGLONG{1} << 32) + 5);
    // Small files until each huge one is listed before one of them.
    Paths small;
    bool followed = false;
    for (int i = 0; i < 40 && !followed; ++i) {
        small.push_back(L"\\big\\s" + std::to_wstring(i) + L".txt");
        makeFile(small.back(), "abc");
        const Paths names = listed(L"\\big\\*");
        const auto at = [&names](const wchar_t* name) { return std::find(names.begin(), names.end(), name); };
        followed = std::max(at(L"huge 2G.txt"), at(L"huge 4G.txt")) + 1 < names.end();
    }
    ASSERT_TRUE(followed);

    const Outcome outcome = search(L"\\big", byText(L"abc", 1252));
    EXPECT_EQ(outcome.sortedPaths(), sorted(small));
    EXPECT_EQ(outcome.shortages, 0);
    // By name alone they are hits as any other file.
    EXPECT_EQ(search(L"\\big", byName(L"huge*")).sortedPaths(),
              sorted({L"\\big\\huge 2G.txt", L"\\big\\huge 4G.txt"}));
}

// Each level of the deep tree: long names take the path close to the
// longest the host takes (4095 bytes) in about three hundred levels. The
// stack left to the walk: it needs less than 12 KB of it, where a walk that
// takes even a lean frame for each level (a name and a listing's handle)
// needs more than 48 KB.
constexpr char kLevelName[] = "level twelve";
constexpr size_t kStackLeft = 32 * 1024;

TEST_F(FileSearchTest, FinishesATreeAsDeepAsPathsGo)
{
    // Made and removed by the host: through the platform, each level costs
    // a walk down the whole path.
    const std::string root = host::unixName(harness::deviceDrive() + L"\\");
    ASSERT_FALSE(root.empty());
    const std::string level = "/" + std::string(kLevelName);
    std::string unixDeepest = root + "/deep";
    // The file needs 6 bytes.
    while (unixDeepest.size() + level.size() + 6 < 4096)
        unixDeepest += level;
    std::wstring deepest = L"\\deep" + pocketpc::wide(unixDeepest.substr(root.size() + 5));
    for (wchar_t& unit : deepest)
        if (unit == L'/')
            unit = L'\\';
    const std::wstring name = pocketpc::wide(kLevelName);
    const std::wstring second = L"\\deep\\" + name + L"\\" + name + L"\\f.txt";
    ASSERT_TRUE(host::run("/usr/bin/mkdir", {"-p", "--", unixDeepest}));
    ASSERT_TRUE(host::waitUntil(host::present, toSystemPath(deepest)));
    ASSERT_TRUE(host::run("/usr/bin/touch", {"--", unixDeepest + "/f.txt", root + "/deep" + level + level + "/f.txt"}));
    ASSERT_TRUE(host::waitUntil(host::present, toSystemPath(deepest + L"\\f.txt")));
    ASSERT_TRUE(host::waitUntil(host::present, toSystemPath(second)));

    // With the stack nearly used up: the walk keeps its way down on the
    // heap, where a recursive one would need a frame per level.
    Outcome outcome;
    harness::ShortStack stack(kStackLeft, [&outcome] { outcome = search(L"\\deep", byName(L"*.txt")); });
    const bool finished = stack.run();
    ASSERT_TRUE(host::run("/usr/bin/rm", {"-rf", "--", root + "/deep"}));
    ASSERT_TRUE(host::waitUntil(host::absent, toSystemPath(L"\\deep")));
    EXPECT_TRUE(finished) << "the walk ran out of stack";
    EXPECT_EQ(outcome.paths(), (Paths{deepest + L"\\f.txt", second}));
    EXPECT_GT(deepest.size(), 4000u);
}

// The first three names of a directory in the order its listing gives them.
Paths firstListed(const std::wstring& dir)
{
    Paths paths;
    for (const std::wstring& name : listed(dir + L"\\*"))
        paths.push_back(dir + L"\\" + name);
    // Fixes the length at three, so the roles can be indexed; a shorter listing would be filled up
    // with empty paths.
    paths.resize(3);
    return paths;
}

TEST_F(FileSearchTest, AFileChangedBetweenListingAndReading)
{
    // Removed, it is no hit; grown to 2 GiB, its text can't have its memory:
    // the rest of its directory is passed over, the rest of the tree is not.
    const struct {
        const char* what;
        long long size;
        bool laterHit;
        int shortages;
    } cases[] = {
        {"removed", -1, true, 0},
        {"grown to 2 GiB", 1LL << 31, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the markers of the previous row, which would otherwise make ready() and
        // done() true too early.
        harness::clearDevice();
        makeDir(L"\\w");
        makeDir(L"\\w\\d");
        for (const wchar_t* name : {L"\\w\\d\\f1.txt", L"\\w\\d\\f2.txt", L"\\w\\d\\f3.txt", L"\\w\\top.txt"})
            makeFile(name, "abc");
        // Roles by the listing's order: the first is read while the second
        // changes; the third comes after.
        const Paths roles = firstListed(L"\\w\\d");
        // Long enough to read that the change is made before the walk is done with it.
        makeFile(roles[0], std::string(64 << 20, 'x') + "abc");
        // Made only after the first file has its long text: writing that file opens it, and with
        // the watch already set this would trigger the change before the search began.
        OnOpen change(roles[0], roles[1], c.size);
        ASSERT_TRUE(change.ready());
        const Outcome outcome = search(L"\\w", byText(L"abc", 1252));
        // Confirms that the change took place; otherwise the hits would say nothing about it.
        ASSERT_TRUE(change.done());
        // The first file's abc stands behind 64 MiB of x and must still be found. \w\top.txt comes
        // last because the hits in \w\d precede those of \w itself.
        Paths expected = {roles[0]};
        if (c.laterHit)
            expected.push_back(roles[2]);
        expected.push_back(L"\\w\\top.txt");
        EXPECT_EQ(outcome.paths(), expected);
        EXPECT_EQ(outcome.shortages, c.shortages);
    }
}

TEST_F(FileSearchTest, AFileHeldOpenWithoutSharingIsNoHit)
{
    makeDir(L"\\o");
    makeFile(L"\\o\\held.txt", "abc");
    makeFile(L"\\o\\free.txt", "abc");
    // A share mode of 0 makes every other open of the file fail while this handle lives, so it
    // must stay open until the search has returned.
    HANDLE held = CreateFileW(toSystemPath(L"\\o\\held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Outcome outcome = search(L"\\o", byText(L"abc", 1252));
    CloseHandle(held);
    EXPECT_EQ(outcome.paths(), Paths{L"\\o\\free.txt"});
    // A file that can't be opened is passed over without being reported as a memory shortage, and
    // its neighbour is still searched.
    EXPECT_EQ(outcome.shortages, 0);
}

} // namespace
