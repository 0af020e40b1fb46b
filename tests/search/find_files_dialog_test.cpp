// The find files dialog's form and its searches under Wine: what the form
// offers and stores, the hits of a search as the list shows them, the text
// condition with the viewer's code pages and history, and where a search
// starts.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "search/find_files_layout.h"
#include "tests/harness/raw_setting.h"
#include "tests/harness/screen_size.h"
#include "tests/search/find_files_fixture.h"

namespace {

using find_files_test::dialogKey;
using find_files_test::finder;
using find_files_test::FindFilesDialogTest;
using find_files_test::Form;
using harness::isChecked;

// The viewer's history values ("File_Name" n, "File_Code_Page" n, "File_Pos" n) as stored.
std::map<std::wstring, std::vector<BYTE>> historyValues()
{
    // Collects the values whose name begins with "File_" into a map, so two snapshots compare by
    // name and raw bytes, whatever order the registry lists them in.
    std::map<std::wstring, std::vector<BYTE>> values;
    SettingsKey key;
    // The two lengths go in as buffer sizes and come back as actual sizes, so they are set afresh
    // on each pass. A result other than ERROR_SUCCESS ends the loop, be it the end of the values
    // or one that exceeds 63 name characters or 1024 bytes.
    for (DWORD index = 0;; ++index) {
        wchar_t name[64] = L"";
        DWORD nameLength = 64;
        BYTE data[1024] = {};
        DWORD size = sizeof(data);
        DWORD type = 0;
        if (RegEnumValueW(key.handle(), index, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS)
            break;
        if (std::wstring(name).compare(0, 5, L"File_") == 0)
            values[name] = std::vector<BYTE>(data, data + size);
    }
    return values;
}

// Writes the three values that make up one history slot, so a test can lay out a history before
// the dialog is shown.
void storeHistory(int slot, const std::wstring& name, int codePage, int position)
{
    SettingsStore::writeText(SettingsStore::indexedName(settings::kHistoryFileName, slot).c_str(), name);
    SettingsStore::writeDword(SettingsStore::indexedName(settings::kHistoryCodePage, slot).c_str(), codePage);
    SettingsStore::writeDword(SettingsStore::indexedName(settings::kHistoryPosition, slot).c_str(), position);
}

TEST_F(FindFilesDialogTest, FormOffersItsDefaultsAndPlacesItsControls)
{
    // The checked members start out opposite to what is expected, for example ticked where
    // unticked is wanted. If the callback given to find() did not run, the expectations below
    // would fail rather than pass on leftovers.
    struct Offered {
        std::wstring mask, caption;
        int limit = 0;
        bool textTicked = true, panelUp = false, focusInMask = false;
        bool enabled[4] = {true, true, true, true};
        bool cancelButton = false;
        RECT client = {};
        std::vector<RECT> places;
        DialogMetrics metrics;
    } offered;
    // The state is copied out while the dialog is up and compared after find() returns, when the
    // caption is back to the main window's and the input panel is down.
    find([&](HWND dialog) {
        FindFilesDialog& d = finder();
        offered.metrics = d.metrics();
        offered.mask = harness::windowText(d.maskEdit);
        offered.caption = caption();
        offered.limit = static_cast<int>(SendMessageW(d.maskEdit, EM_GETLIMITTEXT, 0, 0));
        offered.textTicked = isChecked(d.textCheckBox);
        offered.panelUp = pocketpc::sipIsShown();
        offered.focusInMask = GetFocus() == d.maskEdit;
        const HWND textControls[] = {d.textEdit, d.matchCaseBox, d.codePageLabel, d.codePageList};
        for (int i = 0; i < 4; ++i)
            offered.enabled[i] = IsWindowEnabled(textControls[i]) != FALSE;
        HWND toolbar = FindWindowExW(d.menuBar, nullptr, TOOLBARCLASSNAMEW, nullptr);
        // TB_COMMANDTOINDEX gives a button's zero-based position and -1 for a command the bar
        // lacks, so 0 means that Cancel is the first button.
        offered.cancelButton = SendMessageW(toolbar, TB_COMMANDTOINDEX, kCommandCancel, 0) == 0;
        GetClientRect(dialog, &offered.client);
        // The order here must match expected[] below, which is compared index by index. The result
        // list comes last, at index 7, and is checked separately.
        for (HWND control : {d.maskLabel, d.maskEdit, d.textCheckBox, d.matchCaseBox, d.textEdit, d.codePageLabel,
                             d.codePageList, d.resultList}) {
            RECT r = {};
            GetWindowRect(control, &r);
            // Two points are mapped, the rectangle's top left and bottom right corners, which
            // turns screen coordinates into the client coordinates the form's layout uses.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
            offered.places.push_back(r);
        }
        // "Find text:" enables its controls as it is ticked and unticked.
        for (bool ticked : {true, false}) {
            // A real tap goes through the dialog's own click handling, which setting the check
            // state by message would bypass. The wait gives the tap up to two seconds to take
            // effect before the controls are looked at.
            harness::tapScreen(harness::centreOf(d.textCheckBox));
            harness::pumpUntil([&] { return isChecked(d.textCheckBox) == ticked; }, 2000);
            for (HWND control : textControls)
                EXPECT_EQ(IsWindowEnabled(control) != FALSE, ticked);
        }
    });
    EXPECT_EQ(offered.mask, L"*.txt");
    EXPECT_EQ(offered.caption, L"Pomli: Find");
    EXPECT_EQ(offered.limit, 260);
    EXPECT_FALSE(offered.textTicked);
    EXPECT_TRUE(offered.panelUp);
    EXPECT_TRUE(offered.focusInMask);
    for (bool enabled : offered.enabled)
        EXPECT_FALSE(enabled);
    EXPECT_TRUE(offered.cancelButton);
    EXPECT_EQ(caption(), L"Pomli");
    EXPECT_FALSE(pocketpc::sipIsShown());

    // Where the controls are: the form's arithmetic for this client width;
    // the list has no size in the form.
    const FindFormLayout l = findFormLayout(offered.metrics, offered.client.right);
    const ControlPlace expected[] = {l.maskLabel, l.maskEdit, l.textCheckBox, l.matchCaseBox, l.textEdit,
                                     l.codePageLabel, l.codePageList};
    // An ASSERT, because the loop and the check of index 7 below would otherwise read past the end
    // of a shorter vector.
    ASSERT_EQ(offered.places.size(), 8u);
    for (int i = 0; i < 7; ++i) {
        const RECT& r = offered.places[static_cast<size_t>(i)];
        EXPECT_EQ(r.left, expected[i].x) << i;
        EXPECT_EQ(r.top, expected[i].y) << i;
        EXPECT_EQ(r.right - r.left, expected[i].width) << i;
        // A closed drop-down list is one row high whatever its dropped height.
        if (i < 6)
            EXPECT_EQ(r.bottom - r.top, expected[i].height) << i;
    }
    EXPECT_EQ(offered.places[7].right - offered.places[7].left, 0);
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, TheFormIsStoredAndOfferedAgain)
{
    // 255 letters and the five characters of "?.txt" make 260, exactly the limit of the mask
    // field, so a mask cut short anywhere on its way to the settings and back would show.
    const std::wstring longMask = std::wstring(255, L'q') + L"?.txt";  // 260 characters
    // The mask comes back whole; an emptied or a wrongly kinded mask gives "*.txt".
    const struct {
        // Each row prepares the stored mask in one of two ways, then shows the dialog once more to
        // see what it offers. Rows with a store function leave typed unused.
        const char* what;
        std::function<void()> store;  // before the show, or null to type the mask
        std::wstring typed;
        std::wstring offeredNext;
    } masks[] = {
        {"260 characters", nullptr, longMask, longMask},
        {"emptied", nullptr, L"", L"*.txt"},
        {"a number", [] {
             // A REG_DWORD under the name where the dialog expects text: the value must be passed
             // over in favour of the default, not read as characters.
             const DWORD number = 42;
             harness::storeRawSetting(settings::kFindFileName, REG_DWORD, &number, sizeof(number));
         }, L"", L"*.txt"},
    };
    for (const auto& m : masks) {
        if (m.store) {
            m.store();
        } else {
            // Nothing is found: No closes the dialog.
            find([&](HWND) {
                fill(Form{m.typed});
                confirm({IDNO});
            });
        }
        std::wstring offered;
        find([&](HWND) { offered = harness::windowText(finder().maskEdit); });
        EXPECT_EQ(offered, m.offeredNext) << m.what;
    }

    // Unticked, only the mask is stored; ticked, the text, the case and the code page too.
    SettingsStore::writeText(settings::kFindText, L"old");
    // The stored text, case and code page all differ from what is filled in below ("new", true,
    // 1251), so a control that was read despite the missing tick would change at least one of
    // them.
    SettingsStore::writeDword(settings::kMatchCase, 0);
    SettingsStore::writeDword(settings::kCodePage, 1252);
    // One file serves both searches: its name matches "a.*" and "*.txt", and its contents hold
    // "text" in the same case. Both therefore have a hit, and confirm() needs no answer for an
    // empty result.
    makeFile(L"\\a.txt", "some text");
    find([&](HWND) {
        // Changed, then unticked: the text's controls are not read.
        fill(Form{L"a.*", true, L"new", true, 1251});
        fill(Form{L"a.*", false});
        confirm();
    });
    EXPECT_EQ(SettingsStore::readText(settings::kFindFileName, 400), L"a.*");
    EXPECT_EQ(SettingsStore::readText(settings::kFindText, 400), L"old");
    EXPECT_EQ(SettingsStore::readDword(settings::kMatchCase), 0);
    EXPECT_EQ(SettingsStore::readDword(settings::kCodePage), 1252);

    // Ticked this time, so all four values must replace the ones left by the search before.
    find([&](HWND) {
        fill(Form{L"*.txt", true, L"text", true, 1251});
        confirm();
    });
    EXPECT_EQ(SettingsStore::readText(settings::kFindText, 400), L"text");
    EXPECT_EQ(SettingsStore::readDword(settings::kMatchCase), 1);
    EXPECT_EQ(SettingsStore::readDword(settings::kCodePage), 1251);

    // The text condition is off at the next show, the last text in its field.
    struct {
        // Both flags start as true, the opposite of what is expected, so they have to be read from
        // the dialog for the test to pass.
        bool ticked = true;
        std::wstring text;
        bool enabled = true;
    } next;
    find([&](HWND) {
        next.ticked = isChecked(finder().textCheckBox);
        next.text = harness::windowText(finder().textEdit);
        next.enabled = IsWindowEnabled(finder().textEdit) != FALSE;
    });
    EXPECT_FALSE(next.ticked);
    EXPECT_EQ(next.text, L"text");
    EXPECT_FALSE(next.enabled);
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, StarFromTheRootListsEveryObjectDeepestFirst)
{
    makeDir(L"\\a");
    makeDir(L"\\a\\b");
    makeDir(L"\\a\\.hidden");
    // The hidden directory must be listed itself and also entered: the expected rows hold both
    // ".hidden" and the file inside it.
    setAttributes(L"\\a\\.hidden", FILE_ATTRIBUTE_HIDDEN);
    makeFile(L"\\a\\b\\deep.txt", "x");
    makeFile(L"\\a\\.hidden\\in hidden.dat", "x");
    makeFile(L"\\a\\one.txt", "x");
    makeFile(L"\\a\\two.bin", "x");
    makeFile(L"\\top.txt", "x");
    makeDir(L"\\empty");
    std::vector<std::wstring> rows;
    // The list as it lies on the upright screen and on the turned one.
    struct Placed {
        RECT client = {};
        RECT list = {};
        int columns[2] = {};
    } upright, turned;
    // Measures the list in the dialog's client coordinates, so that its rectangle can be compared
    // directly with the client rectangle, and reads the widths of both columns.
    auto place = [](HWND dialog, Placed& placed) {
        GetClientRect(dialog, &placed.client);
        GetWindowRect(finder().resultList, &placed.list);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed.list), 2);
        for (int c = 0; c < 2; ++c)
            placed.columns[c] = static_cast<int>(SendMessageW(finder().resultList, LVM_GETCOLUMNWIDTH, c, 0));
    };
    bool rotated = false;
    find([&](HWND dialog) {
        // Each row reads as directory, bar, name. The root's directory part is empty, so
        // "\top.txt" becomes "|top.txt" and "\a\b\deep.txt" becomes "\a\b|deep.txt".
        rows = search(Form{L"*"});
        place(dialog, upright);
        // The second measurement is taken inside the callback, while the screen is turned. When
        // the result is false, the checks of the turned layout are skipped and the upright ones
        // still count.
        rotated = harness::whileTurned([&] { place(dialog, turned); });
    });
    const std::set<std::wstring> expected = {
        L"|a", L"|top.txt", L"|empty", L"\\a|b", L"\\a|.hidden", L"\\a|one.txt", L"\\a|two.bin",
        L"\\a\\b|deep.txt", L"\\a\\.hidden|in hidden.dat",
    };
    // The sets ignore order, which is checked on its own below. Comparing the sizes as well
    // catches a row listed twice, which a set would swallow.
    EXPECT_EQ(std::set<std::wstring>(rows.begin(), rows.end()), expected);
    ASSERT_EQ(rows.size(), expected.size());
    // No hit comes after a hit of a directory above it.
    for (size_t i = 0; i < rows.size(); ++i) {
        // The directory of row i, against which the directories of all later rows are compared.
        // With "\a" here, a later "\a\b" fails because it begins with "\a\", while a sibling such
        // as "\ab" would not. For a hit in the root this is empty, so any later row from a
        // subdirectory fails.
        const std::wstring above = rows[i].substr(0, rows[i].find(L'|'));
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const std::wstring path = rows[j].substr(0, rows[j].find(L'|'));
            EXPECT_FALSE(path.size() > above.size() && path.compare(0, above.size() + 1, above + L"\\") == 0)
                << "row " << j << " lies below row " << i;
        }
    }
    // The list fills the dialog in two equal columns, also once the screen turns.
    for (const Placed* placed : {&upright, &turned}) {
        if (placed == &turned && !rotated)
            break;
        EXPECT_TRUE(EqualRect(&placed->list, &placed->client)) << placed->client.right;
        // The halves are whole pixels: with an odd client width the columns together come out one
        // pixel short of it.
        EXPECT_EQ(placed->columns[0], placed->client.right / 2);
        EXPECT_EQ(placed->columns[1], placed->client.right / 2);
    }
    if (rotated)
        EXPECT_GT(turned.client.right, upright.client.right);
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, TheTextConditionDecidesByContents)
{
    // The names are chosen to mislead: a directory and an empty file carry "abc" in their names
    // only, and split.txt has its letters parted by a line break. None of them may be a hit for
    // the text.
    makeDir(L"\\d");
    makeDir(L"\\d\\abc folder");
    makeFile(L"\\d\\upper abc.txt", "line\r\nxx ABC yy\r\n");
    makeFile(L"\\d\\lower.txt", "abc");
    makeFile(L"\\d\\split.txt", "ab\r\nc");
    makeFile(L"\\d\\empty abc.txt", "");
    // An empty text counts as no condition even when ticked, so the second case lists directories
    // and the empty file just as the first does. With a text, "abc" finds both "ABC" and "abc"
    // until matching case narrows it to one file, as the last two cases show from either side.
    const struct {
        Form form;
        std::set<std::wstring> names;
    } cases[] = {
        {{L"*", false}, {L"d", L"abc folder", L"upper abc.txt", L"lower.txt", L"split.txt", L"empty abc.txt"}},
        {{L"*", true, L""}, {L"d", L"abc folder", L"upper abc.txt", L"lower.txt", L"split.txt", L"empty abc.txt"}},
        {{L"*", true, L"abc"}, {L"upper abc.txt", L"lower.txt"}},
        {{L"*", true, L"abc", true}, {L"lower.txt"}},
        {{L"*", true, L"ABC", true}, {L"upper abc.txt"}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> rows;
        find([&](HWND) { rows = search(c.form); });
        std::set<std::wstring> names;
        // Only the part after the bar is compared, since this test is about which objects are
        // hits, not where they lie or in what order.
        for (const std::wstring& row : rows)
            names.insert(row.substr(row.find(L'|') + 1));
        EXPECT_EQ(names, c.names) << c.form.textOn << " " << std::string(c.form.text.begin(), c.form.text.end())
                                  << " " << c.form.matchCase;
    }
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, FilesAreSearchedInTheirHistoryCodePageAndTheHistoryStaysAsItWas)
{
    // "\xCF\xF0\xE8\xE2\xE5\xF2" is the Russian for "hello" in 1251.
    const std::wstring word = L"\x041F\x0440\x0438\x0432\x0435\x0442";
    // Both files hold the same bytes and differ only in that ru.txt has a history entry with 1251.
    // The form asks for 1252, in which these bytes are other letters, so unknown.txt must not
    // match. The entry carries the bare file name, without the directory.
    makeDir(L"\\My Documents");
    makeFile(L"\\My Documents\\ru.txt", "text: \xCF\xF0\xE8\xE2\xE5\xF2!\r\n");
    makeFile(L"\\My Documents\\unknown.txt", "text: \xCF\xF0\xE8\xE2\xE5\xF2!\r\n");
    // The first pass has a single entry in slot 0. The second fills every slot and puts ru.txt in
    // the last one, so the lookup has to go through the whole history, and an added entry would
    // have to push one out.
    for (bool full : {false, true}) {
        harness::clearSettings();
        if (full) {
            for (int slot = 0; slot < settings::kHistorySlots - 1; ++slot)
                storeHistory(slot, L"other" + std::to_wstring(slot) + L".txt", 1252, slot);
            storeHistory(settings::kHistorySlots - 1, L"ru.txt", 1251, 5);
        } else {
            storeHistory(0, L"ru.txt", 1251, 5);
        }
        // Taken after the slots are written and before the search, so an entry that the search
        // adds, moves or alters shows up as a difference.
        const auto before = historyValues();
        std::vector<std::wstring> rows;
        find([&](HWND) { rows = search(Form{L"*.txt", true, word, false, 1252}); });
        EXPECT_EQ(rows, (std::vector<std::wstring>{L"\\My Documents|ru.txt"})) << full;
        EXPECT_EQ(historyValues(), before) << full;
        // The setting keeps the code page chosen in the form, not the 1251 that ru.txt was read
        // with.
        EXPECT_EQ(SettingsStore::readDword(settings::kCodePage), 1252);
    }
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}


TEST_F(FindFilesDialogTest, SearchesFromTheListedDirectoryAndOpenLeavesTheDialogUp)
{
    makeDir(L"\\o");
    makeDir(L"\\o\\sub");
    makeDir(L"\\elsewhere");
    // Both programs match the mask, and only the one below the listed directory may be found or
    // run. A file with ".ran" added to the program's path is taken as the sign that it was
    // started.
    makeOpenMarker(L"\\o\\sub\\run.exe");
    makeOpenMarker(L"\\elsewhere\\run.exe");
    // Has to be stored before find(), as this is the directory the search is expected to start
    // from.
    storeText(settings::kPath, L"\\o");
    std::vector<std::wstring> rows;
    bool ran = false;
    bool stayed = false;
    find([&](HWND dialog) {
        rows = search(Form{L"*.exe"});
        ui.pickMenuItem(kCommandOpen);
        dialogKey(dialog, VK_RETURN);
        // The program runs as a process of its own, so its marker appears some time after the
        // command; the wait keeps handling messages for up to 15 seconds.
        ran = harness::pumpUntil([&] { return exists(L"\\o\\sub\\run.exe.ran"); }, 15000);
        // Read after the program has run and still inside the callback: the dialog must remain
        // visible and in its results mode, not merely outlast the key press.
        stayed = IsWindowVisible(dialog) && finder().resultsMode == 1;
    });
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"\\o\\sub|run.exe"}));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(exists(L"\\elsewhere\\run.exe.ran"));
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}


} // namespace
