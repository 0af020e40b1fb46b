// The find files dialog over the real frame under Wine: its form and what it
// stores, the hits of a search as the list shows them, the text condition
// with the viewer's code pages, the menus of a hit and their commands, and the
// ways the dialog goes back to its form or closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pocketpc/pocketpc_shell.h"
#include "search/find_files_dialog.h"
#include "search/find_files_layout.h"
#include "tests/harness/raw_setting.h"
#include "tests/harness/screen_size.h"
#include "tests/harness/user_input.h"
#include "tests/harness/when_shown.h"
#include "tests/panel/panel_fixture.h"
#include "viewer/code_page_table.h"
#include "viewer/view_file_dialog.h"

namespace {

using harness::isChecked;

FindFilesDialog& finder() { return FindFilesDialog::instance(); }

// Characters typed at the focused window as a keyboard with every letter
// makes them (the input path gives each its WM_CHAR).
void typeText(const std::wstring& text)
{
    for (wchar_t unit : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = unit;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        harness::pumpInput(2);
    }
    harness::pumpInput();
}

// Replaces a field's text by typing.
void retype(HWND field, const std::wstring& text)
{
    harness::focusWindow(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    harness::pressKey(VK_DELETE);
    typeText(text);
}

// A key as the dialog's own loop takes it: through the dialog manager, which
// keeps Enter for the dialog's OK unless the focused control asks for it.
void dialogKey(HWND dialog, WORD virtualKey)
{
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = virtualKey;
        key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageW(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < 60);
}

// The screen points at which the thread's popup menus open, as their windows
// are shown, and the program's menu flag then.
class MenuPlaces {
public:
    MenuPlaces() { hook_ = SetWindowsHookExW(WH_CALLWNDPROC, onCall, nullptr, GetCurrentThreadId()); }
    ~MenuPlaces()
    {
        UnhookWindowsHookEx(hook_);
        places().clear();
        flags().clear();
    }
    static std::vector<POINT>& places()
    {
        static std::vector<POINT> opened;
        return opened;
    }
    // Whether the find dialog's menu flag was set as each menu showed.
    static std::vector<bool>& flags()
    {
        static std::vector<bool> set;
        return set;
    }

private:
    static LRESULT CALLBACK onCall(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGED) {
            const WINDOWPOS* place = reinterpret_cast<const WINDOWPOS*>(call->lParam);
            wchar_t name[16] = L"";
            GetClassNameW(call->hwnd, name, 16);
            if ((place->flags & SWP_SHOWWINDOW) && lstrcmpW(name, L"#32768") == 0) {
                places().push_back(POINT{place->x, place->y});
                flags().push_back(appState.findMenuLoopActive);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_ = nullptr;
};

// The viewer's history values ("File_Name" n, "File_Code_Page" n, "File_Pos" n) as stored.
std::map<std::wstring, std::vector<BYTE>> historyValues()
{
    std::map<std::wstring, std::vector<BYTE>> values;
    SettingsKey key;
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

void storeHistory(int slot, const std::wstring& name, int codePage, int position)
{
    SettingsStore::writeText(SettingsStore::indexedName(settings::kHistoryFileName, slot).c_str(), name);
    SettingsStore::writeDword(SettingsStore::indexedName(settings::kHistoryCodePage, slot).c_str(), codePage);
    SettingsStore::writeDword(SettingsStore::indexedName(settings::kHistoryPosition, slot).c_str(), position);
}

// The list item of a code page in the dialog's list.
int itemOf(int codePage)
{
    for (int row = 0; row < CodePageTable::kRowCount; ++row)
        if (CodePageTable::codePage(row) == codePage)
            return row + 1;
    return 0;
}

// What the form asks for, entered as the user does.
struct Form {
    std::wstring mask = L"*";
    bool textOn = false;
    std::wstring text;
    bool matchCase = false;
    int codePage = 0;  // 0: leave the list as offered
};

class FindFilesDialogTest : public panel_test::PanelTest {
protected:
    // Opens the dialog with the frame's Find command and runs work once it is
    // on the screen; closes it afterwards unless work did.
    void find(const std::function<void(HWND)>& work)
    {
        if (!appState.frameWindow)
            start();
        ui.onDialog([work](HWND dialog) {
            harness::whenShown(dialog, [work, dialog] {
                work(dialog);
                if (IsWindow(dialog) && IsWindowVisible(dialog) && finder().dialogWindow == dialog)
                    SendMessageW(dialog, WM_CLOSE, 0, 0);
            });
        });
        SendMessageW(appState.frameWindow, WM_COMMAND, MAKEWPARAM(kCommandFind, 0), 0);
        harness::pumpMessages();
    }

    // Fills the form by taps and keys.
    static void fill(const Form& form)
    {
        FindFilesDialog& d = finder();
        retype(d.maskEdit, form.mask);
        if (form.textOn != isChecked(d.textCheckBox)) {
            harness::tapScreen(harness::centreOf(d.textCheckBox));
            harness::pumpUntil([&] { return isChecked(d.textCheckBox) == form.textOn; }, 2000);
        }
        if (!form.textOn)
            return;
        retype(d.textEdit, form.text);
        if (form.matchCase != isChecked(d.matchCaseBox)) {
            harness::tapScreen(harness::centreOf(d.matchCaseBox));
            harness::pumpUntil([&] { return isChecked(d.matchCaseBox) == form.matchCase; }, 2000);
        }
        if (form.codePage) {
            // The arrows step through the closed list's items.
            harness::focusWindow(d.codePageList);
            const int from = static_cast<int>(SendMessageW(d.codePageList, CB_GETCURSEL, 0, 0));
            const int to = itemOf(form.codePage);
            for (int i = from; i != to; i += from < to ? 1 : -1)
                harness::pressKey(from < to ? VK_DOWN : VK_UP);
        }
    }

    // The top bar's OK, confirmed: the search runs; the boxes that follow get
    // these answers.
    void confirm(std::initializer_list<int> then = {})
    {
        ui.answerMessageBox(IDOK);
        for (int answer : then)
            ui.answerMessageBox(answer);
        pocketpc::pressTopBarOk();
        harness::pumpMessages();
    }

    // Fills the form, confirms it and returns the rows as "path|name".
    std::vector<std::wstring> search(const Form& form)
    {
        fill(form);
        confirm();
        return hits();
    }

    static std::vector<std::wstring> hits()
    {
        std::vector<std::wstring> rows;
        HWND list = finder().resultList;
        if (!list || !IsWindow(list))
            return rows;
        for (int row = 0; row < harness::listRowCount(list); ++row)
            rows.push_back(harness::listCell(list, row, 0) + L"|" + harness::listCell(list, row, 1));
        return rows;
    }

    static bool valueExists(const wchar_t* name)
    {
        SettingsKey key;
        return RegQueryValueExW(key.handle(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }
};

TEST_F(FindFilesDialogTest, FormOffersItsDefaultsAndPlacesItsControls)
{
    struct Offered {
        std::wstring mask, caption;
        int limit = 0;
        bool textTicked = true, panelUp = false, focusInMask = false;
        bool enabled[4] = {true, true, true, true};
        bool cancelButton = false;
        RECT client = {};
        std::vector<RECT> places;
    } offered;
    find([&](HWND dialog) {
        FindFilesDialog& d = finder();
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
        offered.cancelButton = SendMessageW(toolbar, TB_COMMANDTOINDEX, kCommandCancel, 0) == 0;
        GetClientRect(dialog, &offered.client);
        for (HWND control : {d.maskLabel, d.maskEdit, d.textCheckBox, d.matchCaseBox, d.textEdit, d.codePageLabel,
                             d.codePageList, d.resultList}) {
            RECT r = {};
            GetWindowRect(control, &r);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
            offered.places.push_back(r);
        }
        // "Find text:" enables its controls as it is ticked and unticked.
        for (bool ticked : {true, false}) {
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
    const FindFilesDialog& d = finder();
    DialogMetrics metrics;
    metrics.charWidth = d.charWidth;
    metrics.lineHeight = d.lineHeight;
    metrics.rowHeight = d.rowHeight;
    metrics.controlHeight = d.controlHeight;
    metrics.margin = d.margin;
    const FindFormLayout l = findFormLayout(metrics, offered.client.right);
    const ControlPlace expected[] = {l.maskLabel, l.maskEdit, l.textCheckBox, l.matchCaseBox, l.textEdit,
                                     l.codePageLabel, l.codePageList};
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
    const std::wstring longMask = std::wstring(255, L'q') + L"?.txt";  // 260 characters
    // The mask comes back whole; an emptied or a wrongly kinded mask gives "*.txt".
    const struct {
        const char* what;
        std::function<void()> store;  // before the show, or null to type the mask
        std::wstring typed;
        std::wstring offeredNext;
    } masks[] = {
        {"260 characters", nullptr, longMask, longMask},
        {"emptied", nullptr, L"", L"*.txt"},
        {"a number", [] {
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
    SettingsStore::writeDword(settings::kMatchCase, 0);
    SettingsStore::writeDword(settings::kCodePage, 1252);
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

    find([&](HWND) {
        fill(Form{L"*.txt", true, L"text", true, 1251});
        confirm();
    });
    EXPECT_EQ(SettingsStore::readText(settings::kFindText, 400), L"text");
    EXPECT_EQ(SettingsStore::readDword(settings::kMatchCase), 1);
    EXPECT_EQ(SettingsStore::readDword(settings::kCodePage), 1251);

    // The text condition is off at the next show, the last text in its field.
    struct {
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
    auto place = [](HWND dialog, Placed& placed) {
        GetClientRect(dialog, &placed.client);
        GetWindowRect(finder().resultList, &placed.list);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed.list), 2);
        for (int c = 0; c < 2; ++c)
            placed.columns[c] = static_cast<int>(SendMessageW(finder().resultList, LVM_GETCOLUMNWIDTH, c, 0));
    };
    bool rotated = false;
    find([&](HWND dialog) {
        rows = search(Form{L"*"});
        place(dialog, upright);
        const int width = GetSystemMetrics(SM_CXSCREEN);
        const int height = GetSystemMetrics(SM_CYSCREEN);
        rotated = harness::setScreenSize(height, width);
        place(dialog, turned);
        harness::setScreenSize(width, height);
    });
    const std::set<std::wstring> expected = {
        L"|a", L"|top.txt", L"|empty", L"\\a|b", L"\\a|.hidden", L"\\a|one.txt", L"\\a|two.bin",
        L"\\a\\b|deep.txt", L"\\a\\.hidden|in hidden.dat",
    };
    EXPECT_EQ(std::set<std::wstring>(rows.begin(), rows.end()), expected);
    ASSERT_EQ(rows.size(), expected.size());
    // No hit comes after a hit of a directory above it.
    for (size_t i = 0; i < rows.size(); ++i) {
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
        EXPECT_EQ(placed->columns[0], placed->client.right / 2);
        EXPECT_EQ(placed->columns[1], placed->client.right / 2);
    }
    if (rotated)
        EXPECT_GT(turned.client.right, upright.client.right);
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, TheTextConditionDecidesByContents)
{
    makeDir(L"\\d");
    makeDir(L"\\d\\abc folder");
    makeFile(L"\\d\\upper abc.txt", "line\r\nxx ABC yy\r\n");
    makeFile(L"\\d\\lower.txt", "abc");
    makeFile(L"\\d\\split.txt", "ab\r\nc");
    makeFile(L"\\d\\empty abc.txt", "");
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
    makeDir(L"\\My Documents");
    makeFile(L"\\My Documents\\ru.txt", "text: \xCF\xF0\xE8\xE2\xE5\xF2!\r\n");
    makeFile(L"\\My Documents\\unknown.txt", "text: \xCF\xF0\xE8\xE2\xE5\xF2!\r\n");
    for (bool full : {false, true}) {
        harness::clearSettings();
        if (full) {
            for (int slot = 0; slot < settings::kHistorySlots - 1; ++slot)
                storeHistory(slot, L"other" + std::to_wstring(slot) + L".txt", 1252, slot);
            storeHistory(settings::kHistorySlots - 1, L"ru.txt", 1251, 5);
        } else {
            storeHistory(0, L"ru.txt", 1251, 5);
        }
        const auto before = historyValues();
        std::vector<std::wstring> rows;
        find([&](HWND) { rows = search(Form{L"*.txt", true, word, false, 1252}); });
        EXPECT_EQ(rows, (std::vector<std::wstring>{L"\\My Documents|ru.txt"})) << full;
        EXPECT_EQ(historyValues(), before) << full;
        EXPECT_EQ(SettingsStore::readDword(settings::kCodePage), 1252);
    }
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

// The menu texts of a menu the script met, separators as "-".
std::vector<std::wstring> texts(const harness::Seen& seen)
{
    std::vector<std::wstring> result;
    for (const harness::MenuItemSeen& item : seen.items)
        result.push_back(item.separator ? L"-" : item.text);
    return result;
}

const std::vector<std::wstring> kTapMenu = {L"View", L"Open", L"-", L"Go To"};
const std::vector<std::wstring> kKeyMenu = {L"View", L"Open", L"-", L"Go To", L"-", L"Close", L"Close Menu"};

POINT onScreen(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

TEST_F(FindFilesDialogTest, DoubleTapHoldAndEnterOpenTheMenusOfTheSelectedHit)
{
    makeDir(L"\\m");
    for (const wchar_t* name : {L"\\m\\a1.txt", L"\\m\\a2.txt", L"\\m\\a3.txt"})
        makeFile(name, "x");
    MenuPlaces places;
    struct Opened {
        size_t menus = 0;
        std::vector<POINT> at;
        POINT expected[4] = {};
        int markAfterHold = -1;
        bool stillOpen = false;
        bool loopFlag = true;
        std::vector<bool> flagsShown;
    } opened;
    find([&](HWND dialog) {
        ASSERT_EQ(search(Form{L"*.txt"}).size(), 3u);
        HWND list = finder().resultList;
        // A double tap on a row: the tap menu where the pen is.
        const POINT tapped = harness::listRowPoint(list, 1);
        ui.dismissMenu();
        harness::doubleTapAt(list, tapped);
        opened.expected[0] = onScreen(list, tapped);
        // A hold (the desktop's right button) on another row selects it and
        // opens the tap menu there.
        const POINT held = harness::listRowPoint(list, 2);
        ui.dismissMenu();
        harness::holdAt(list, held);
        opened.expected[1] = onScreen(list, held);
        opened.markAfterHold = static_cast<int>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
        // The pen held still on the selected row: the same menu, where the pen is.
        opened.expected[2] = onScreen(list, harness::listRowPoint(list, 2));
        ui.dismissMenu();
        harness::whilePumping([&] {
            harness::penMove(opened.expected[2]);
            harness::penDown(opened.expected[2]);
            Sleep(pocketpc::holdTime() + 300);
            harness::penUp(opened.expected[2]);
            Sleep(200);
        });
        // Enter, through the dialog manager: the key menu at the middle of the
        // row's bottom edge; "Close Menu" closes only the menu.
        RECT bounds = {};
        bounds.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&bounds));
        opened.expected[3] = onScreen(list, POINT{(bounds.left + bounds.right) / 2, bounds.bottom});
        ui.pickMenuItem(kCommandCloseMenu);
        dialogKey(dialog, VK_RETURN);
        harness::pumpMessages(50);
        opened.loopFlag = appState.findMenuLoopActive;
        // Below the last row there is no menu, for a hold there or a request
        // with a point there.
        SendMessageW(list, LVM_SETSELECTIONMARK, 0, 2);
        POINT below = harness::listRowPoint(list, 2);
        below.y += 3 * (bounds.bottom - bounds.top);
        const POINT belowOnScreen = onScreen(list, below);
        SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list),
                     MAKELPARAM(belowOnScreen.x, belowOnScreen.y));
        harness::holdAt(list, below);
        harness::pumpMessages(50);
        opened.at = MenuPlaces::places();
        opened.flagsShown = MenuPlaces::flags();
        opened.stillOpen = IsWindowVisible(dialog) && finder().resultsMode == 1;
    });
    const std::vector<harness::Seen>& seen = ui.seen();
    std::vector<std::vector<std::wstring>> menus;
    for (const harness::Seen& s : seen)
        if (s.kind == harness::Seen::Kind::Menu)
            menus.push_back(texts(s));
    EXPECT_EQ(menus, (std::vector<std::vector<std::wstring>>{kTapMenu, kTapMenu, kTapMenu, kKeyMenu}));
    ASSERT_EQ(opened.at.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(opened.at[static_cast<size_t>(i)].x, opened.expected[i].x) << i;
        EXPECT_EQ(opened.at[static_cast<size_t>(i)].y, opened.expected[i].y) << i;
    }
    EXPECT_EQ(opened.markAfterHold, 2);
    EXPECT_TRUE(opened.stillOpen);
    // The flag that keeps a hold from asking for a second menu is up while
    // one is open, and down again after it.
    EXPECT_EQ(opened.flagsShown, (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(opened.loopFlag);
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

class ViewFromFind : public FindFilesDialogTest {
protected:
    // Serves the viewer that a command opens next: runs work once it is on
    // the screen, then closes it unless work did.
    void onViewer(const std::function<void(HWND)>& work)
    {
        ui.onDialog([work](HWND viewer) {
            harness::whenShown(viewer, [work, viewer] {
                work(viewer);
                if (ViewFileDialog::instance().dialogWindow == viewer)
                    SendMessageW(viewer, WM_CLOSE, 0, 0);
            });
        });
    }
};

TEST_F(ViewFromFind, ViewShowsTheFirstMatchHighlightedAndTheDialogStaysBelow)
{
    makeDir(L"\\d");
    makeFile(L"\\d\\note.txt", "first line\r\nsecond: Find me, find me\r\n");
    struct Viewed {
        std::wstring selected, before, caption;
        int anchor = -2;
    } highlighted, plain;
    std::wstring captionAfter;
    bool stayed = false;
    auto look = [](Viewed& viewed) {
        return [&viewed](HWND) {
            const ViewFileDialog& v = ViewFileDialog::instance();
            viewed.anchor = v.selAnchor;
            viewed.caption = harness::windowText(appState.frameWindow);
            if (v.selAnchor >= 0 && v.selEnd >= v.selAnchor && v.selEnd < v.page.textLength) {
                viewed.selected.assign(v.page.text + v.selAnchor, v.page.text + v.selEnd + 1);
                viewed.before.assign(v.page.text, v.page.text + v.selAnchor);
            }
        };
    };
    find([&](HWND dialog) {
        ASSERT_EQ(search(Form{L"*.txt", true, L"find"}).size(), 1u);
        ui.pickMenuItem(kCommandView);
        onViewer(look(highlighted));
        dialogKey(dialog, VK_RETURN);
        harness::pumpMessages(50);
        captionAfter = caption();
        stayed = IsWindowVisible(dialog) && finder().resultsMode == 1;
    });
    EXPECT_EQ(highlighted.selected, L"Find");
    for (wchar_t& c : highlighted.before)
        c = static_cast<wchar_t>(towlower(c));
    EXPECT_EQ(highlighted.before.find(L"find"), std::wstring::npos) << "the first match";
    EXPECT_EQ(highlighted.caption, L"Pomli: note.txt");
    EXPECT_EQ(captionAfter, L"Pomli: Find") << "the title comes back after the viewer";
    EXPECT_TRUE(stayed);

    // "Find text:" ticked with an empty text: a name search, viewed plainly.
    find([&](HWND) {
        ASSERT_EQ(search(Form{L"*.txt", true, L""}).size(), 1u);
        ui.pickMenuItem(kCommandView);
        onViewer(look(plain));
        harness::doubleTapAt(finder().resultList, harness::listRowPoint(finder().resultList, 0));
        harness::pumpMessages(50);
    });
    EXPECT_EQ(plain.anchor, -1);
    EXPECT_EQ(plain.caption, L"Pomli: note.txt");
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(ViewFromFind, ClosingTheDialogClosesTheViewerOverIt)
{
    makeFile(L"\\note.txt", "text");
    bool viewerClosed = false;
    HWND findWindow = nullptr;
    find([&](HWND dialog) {
        findWindow = dialog;
        ASSERT_EQ(search(Form{L"*.txt"}).size(), 1u);
        ui.pickMenuItem(kCommandView);
        onViewer([&](HWND viewer) {
            SendMessageW(finder().dialogWindow, WM_CLOSE, 0, 0);
            viewerClosed = ViewFileDialog::instance().dialogWindow == nullptr && !IsWindowVisible(viewer);
        });
        dialogKey(dialog, VK_RETURN);
        harness::pumpMessages(50);
    });
    EXPECT_TRUE(viewerClosed);
    EXPECT_FALSE(IsWindow(findWindow));
    EXPECT_EQ(caption(), L"Pomli");
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, GoToShowsTheHitInTheFileListAndCloses)
{
    makeDir(L"\\My Documents");
    makeDir(L"\\My Documents\\My.Folder");
    makeFile(L"\\My Documents\\readme.txt", "x");
    makeFile(L"\\My Documents\\other.doc", "x");
    makeFile(L"\\My Documents\\My.doc", "x");
    const struct {
        std::wstring hit, row;
    } cases[] = {{L"readme.txt", L"readme"}, {L"My.Folder", L"My.Folder"}};
    for (const auto& c : cases) {
        bool foundHit = false;
        find([&](HWND dialog) {
            const std::vector<std::wstring> rows = search(Form{L"*"});
            const auto at = std::find(rows.begin(), rows.end(), L"\\My Documents|" + c.hit);
            if (at == rows.end())
                return;
            foundHit = true;
            HWND list = finder().resultList;
            const int row = static_cast<int>(at - rows.begin());
            SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
            harness::tapAt(list, harness::listRowPoint(list, row));
            ui.pickMenuItem(kCommandGoTo);
            dialogKey(dialog, VK_RETURN);
            harness::pumpMessages(50);
        });
        ASSERT_TRUE(foundHit) << std::string(c.hit.begin(), c.hit.end());
        EXPECT_EQ(finder().dialogWindow, nullptr) << "closed";
        EXPECT_EQ(appState.fileList->model.currentPath, L"\\My Documents");
        const std::vector<int> rows = selected();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(cell(rows[0], 0), c.row);
        // Back to the root for the next case.
        appState.fileList->model.currentPath.clear();
        appState.fileList->refresh();
    }
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, NothingFoundOffersTheFormAgainAndResultsCloseOnlyByTheirCommands)
{
    makeFile(L"\\found.txt", "x");
    struct {
        bool formShown = false;
        std::wstring mask;
        bool closeButton = false;
        bool panelUp = false;
        HMENU firstMenus[2] = {};
        bool firstMenusGone = false;
        bool formHidden = false;
        bool openAfterTopBarOk = false;
        HMENU lastMenus[2] = {};
    } again;
    find([&](HWND dialog) {
        FindFilesDialog& d = finder();
        fill(Form{L"none*"});
        confirm({IDYES});
        again.formShown = d.resultsMode == 0 && IsWindowVisible(d.maskEdit) && GetFocus() == d.maskEdit;
        again.mask = harness::windowText(d.maskEdit);
        HWND toolbar = FindWindowExW(d.menuBar, nullptr, TOOLBARCLASSNAMEW, nullptr);
        again.closeButton = SendMessageW(toolbar, TB_COMMANDTOINDEX, kCommandClose, 0) == 0;
        again.panelUp = pocketpc::sipIsShown();
        again.firstMenus[0] = d.tapMenu;
        again.firstMenus[1] = d.keyMenu;
        // A second search builds its menus anew, the first ones gone.
        ASSERT_EQ(search(Form{L"*.txt"}).size(), 1u);
        again.firstMenusGone = !IsMenu(again.firstMenus[0]) && !IsMenu(again.firstMenus[1]);
        // The form lies hidden under the list, so that none of it paints over the hits.
        again.formHidden = !IsWindowVisible(d.maskEdit) && !IsWindowVisible(d.codePageList)
                           && !IsWindowVisible(d.textCheckBox);
        again.lastMenus[0] = d.tapMenu;
        again.lastMenus[1] = d.keyMenu;
        // The top bar's OK does nothing now; the menu bar's Close closes.
        pocketpc::pressTopBarOk();
        harness::pumpMessages(50);
        again.openAfterTopBarOk = IsWindowVisible(dialog) != FALSE;
        harness::tapScreen(harness::menuBarButton(d.menuBar, kCommandClose));
        harness::pumpUntil([dialog] { return !IsWindowVisible(dialog); }, 2000);
    });
    EXPECT_TRUE(again.formShown);
    EXPECT_EQ(again.mask, L"none*");
    EXPECT_TRUE(again.closeButton);
    EXPECT_TRUE(again.panelUp);
    EXPECT_TRUE(again.firstMenusGone);
    EXPECT_TRUE(again.formHidden);
    EXPECT_TRUE(again.openAfterTopBarOk);
    EXPECT_FALSE(IsMenu(again.lastMenus[0]) || IsMenu(again.lastMenus[1])) << "the menus go with the dialog";
    EXPECT_EQ(finder().dialogWindow, nullptr);
    EXPECT_FALSE(pocketpc::sipIsShown());
    std::vector<std::wstring> boxes;
    for (const harness::Seen& s : ui.seen()) {
        if (s.kind != harness::Seen::Kind::MessageBox)
            continue;
        boxes.push_back(s.caption + L": " + s.text);
        if (s.caption == L"Result") {
            EXPECT_EQ(s.style & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
            EXPECT_EQ(s.buttons, (std::vector<int>{IDYES, IDNO}));
        }
    }
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Confirm: ", L"Result: Nothing is found! Find again?", L"Confirm: "}));

    // No closes the dialog.
    bool closedByNo = false;
    find([&](HWND dialog) {
        fill(Form{L"none*"});
        confirm({IDNO});
        closedByNo = !IsWindowVisible(dialog);
    });
    EXPECT_TRUE(closedByNo);
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

TEST_F(FindFilesDialogTest, SearchesFromTheListedDirectoryAndOpenLeavesTheDialogUp)
{
    makeDir(L"\\o");
    makeDir(L"\\o\\sub");
    makeDir(L"\\elsewhere");
    makeOpenMarker(L"\\o\\sub\\run.exe");
    makeOpenMarker(L"\\elsewhere\\run.exe");
    storeText(settings::kPath, L"\\o");
    std::vector<std::wstring> rows;
    bool ran = false;
    bool stayed = false;
    find([&](HWND dialog) {
        rows = search(Form{L"*.exe"});
        ui.pickMenuItem(kCommandOpen);
        dialogKey(dialog, VK_RETURN);
        ran = harness::pumpUntil([&] { return exists(L"\\o\\sub\\run.exe.ran"); }, 15000);
        stayed = IsWindowVisible(dialog) && finder().resultsMode == 1;
    });
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"\\o\\sub|run.exe"}));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(exists(L"\\elsewhere\\run.exe.ran"));
    EXPECT_TRUE(ui.finished()) << ui.problems().size();
}

} // namespace
