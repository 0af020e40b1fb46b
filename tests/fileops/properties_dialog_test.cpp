// The properties dialog through the list's Properties command under Wine: what
// it shows, what OK writes to the file and to the list, rotation, files that
// vanish, long paths and links.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "fileops/properties_dialog.h"
#include "fileops/properties_texts.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/fileops/host_links.h"
#include "tests/harness/shown_dialog.h"
#include "tests/harness/when_shown.h"
#include "tests/harness/screen_size.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::PanelTest;

// The attribute column shows two letters, read-only first and hidden second, with a dash for a
// clear bit: "rh", "-h" or "--".
constexpr int kAttrColumn = 4;

// The dialog that shows; only while it shows.
PropertiesDialog& dialog() { return harness::shownDialog<PropertiesDialog>("properties dialog"); }

// The literal prefix switches off the platform's path parsing, so a trailing dot as in "dotted."
// and paths longer than MAX_PATH reach the file system unchanged. In return the device path must
// be complete and use backslashes, for nothing normalizes it.
std::wstring systemPath(const std::wstring& devicePath)
{
    return L"\\\\?\\" + harness::deviceDrive() + devicePath;
}

// The path must exist for a masked result to mean something: a failed call returns
// INVALID_FILE_ATTRIBUTES, which has every bit set.
DWORD attributesOf(const std::wstring& devicePath)
{
    return GetFileAttributesW(systemPath(devicePath).c_str());
}

// Reads the times and attributes through the find call, without opening the file. Only these are
// copied; the rest of the record keeps its initial value, so use it for nothing else.
FindRecord recordOf(const std::wstring& devicePath)
{
    WIN32_FIND_DATAW data = {};
    HANDLE search = FindFirstFileW(systemPath(devicePath).c_str(), &data);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    FindRecord record = {};
    record.dwFileAttributes = data.dwFileAttributes;
    record.ftCreationTime = {data.ftCreationTime.dwLowDateTime, data.ftCreationTime.dwHighDateTime};
    record.ftLastAccessTime = {data.ftLastAccessTime.dwLowDateTime, data.ftLastAccessTime.dwHighDateTime};
    record.ftLastWriteTime = {data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime};
    return record;
}

// Splits a 64-bit count of 100 ns ticks into the two halves the platform wants: 0x01CCFC418321B580
// gives low 0x8321B580 and high 0x01CCFC41.
FILETIME fileTime(uint64_t ticks)
{
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The assertion inside returns from this helper only, so a file that can't be opened marks the
// test as failed but the caller runs on.
void setTimes(const std::wstring& devicePath, uint64_t accessed, uint64_t written)
{
    // Write access to the attributes is enough to set times. The backup flag is what would let the
    // same call open a directory.
    HANDLE file = CreateFileW(systemPath(devicePath).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const FILETIME access = fileTime(accessed), write = fileTime(written);
    // The null creation time leaves that one as it is, which is why a test that needs it must read
    // it back with recordOf.
    EXPECT_TRUE(SetFileTime(file, nullptr, &access, &write));
    CloseHandle(file);
}

using harness::systemText;

// A child control as the dialog made it: class, text, place in the client
// area, check state and whether it takes input.
struct Control {
    std::wstring className;
    std::wstring text;
    RECT place;
    bool checked;
    bool enabled;
};

// Walks the direct children in sibling order, and the tests rely on that order by index: 0 to 4
// are the labels, 5 the path field, 6 the size, 7 to 9 the times, 10 Read-only and 11 Hidden.
std::vector<Control> controlsOf(HWND window)
{
    std::vector<Control> controls;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = L"";
        GetClassNameW(child, name, 64);
        RECT place = {};
        GetWindowRect(child, &place);
        // A RECT is passed as two points, hence the count of 2; both corners go from screen to
        // client coordinates, which makes the places independent of where the dialog stands.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        // The class is tested first so that the check message goes to buttons only. Class names
        // ignore case on the platform, and so does the comparison.
        const bool check = lstrcmpiW(name, L"Button") == 0 &&
                           SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
        controls.push_back({name, harness::windowText(child), place, check, IsWindowEnabled(child) != FALSE});
    }
    return controls;
}

// What a single-line field shows of its text: the first character in view
// and whether the last one is in view too.
struct FieldView {
    int first = -1;
    bool endShown = false;
};

// The field must hold text, because the last character is looked up at length minus one.
FieldView fieldView(HWND edit)
{
    FieldView view;
    // For a single-line edit control this message returns the index of the first visible
    // character, not a line: 0 means the text is not scrolled.
    view.first = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    const int length = GetWindowTextLengthW(edit);
    const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(length - 1), 0);
    RECT client = {};
    GetClientRect(edit, &client);
    // The position comes packed in two 16-bit words. The cast to short keeps the sign, so a
    // character scrolled out to the left gives a negative x instead of one near 65535.
    const int x = static_cast<short>(LOWORD(at));
    // Tests the left edge of the last character, so a character cut off at the right border still
    // counts as shown.
    view.endShown = at != -1 && x >= 0 && x < client.right;
    return view;
}

class PropertiesDialogTest : public PanelTest {
protected:
    void TearDown() override
    {
        // The links go before the base class cleans up, so that clean-up does not meet them.
        links.removeAll();
        PanelTest::TearDown();
    }

    // Starts the list in a directory with the row of this file name selected.
    void startAt(const std::wstring& directory, const std::wstring& name)
    {
        // The path has to be stored before start(), since the list opens in the directory it finds
        // there.
        storeText(settings::kPath, directory);
        start();
        selectName(name);
    }

    // The row of the object with this file name.
    static int rowOf(const std::wstring& name)
    {
        const DirectoryModel& model = appState.fileList->contents();
        for (int row = 0; row < model.entryCount(); ++row)
            if (findRecordName(model.entryAt(row)->findData) == name)
                return row;
        // A function that returns a value can't use the ASSERT macros, so the failure is recorded
        // and -1 returned. The message narrows the name character by character, which reads well
        // for plain ASCII names.
        ADD_FAILURE() << "no row " << std::string(name.begin(), name.end());
        return -1;
    }

    static void selectName(const std::wstring& name) { selectRows({rowOf(name)}); }

    // Opens Properties on the selected row and reads the dialog's controls
    // while it is open; it is then closed without change.
    std::vector<Control> readDialog()
    {
        std::vector<Control> controls;
        // The handler is set up before the command because command() comes back only once the
        // dialog has closed; its captures by reference stay valid for that time.
        ui.onDialog([&](HWND window) {
            controls = controlsOf(window);
            // Posted, not sent, so that the dialog closes after this handler has returned and not
            // underneath it.
            PostMessageW(window, WM_CLOSE, 0, 0);
        });
        command(kCommandProperties);
        return controls;
    }

    // Opens Properties, taps the named check boxes with the pen and presses
    // the top bar's OK; the "Confirm" question gets confirmAnswer. Returns
    // whether the dialog was still open after OK (it is then closed through
    // its menu bar's Cancel).
    bool tapAndConfirm(bool tapReadOnly, bool tapHidden, int confirmAnswer, const std::vector<int>& moreAnswers = {})
    {
        bool openAfter = false;
        ui.onDialog([&](HWND window) {
            harness::whenShown(window, [&, window] {
                // A box that is not to be tapped becomes a null entry and is skipped. The handles
                // are fetched here because dialog() may be asked only while the dialog shows.
                for (HWND check : {tapReadOnly ? dialog().readOnlyCheck : nullptr,
                                   tapHidden ? dialog().hiddenCheck : nullptr}) {
                    if (!check)
                        continue;
                    // The earlier state is kept because a tap toggles: the wait below works for
                    // setting and for clearing a box.
                    const LRESULT before = SendMessageW(check, BM_GETCHECK, 0, 0);
                    harness::tapScreen(harness::centreOf(check));
                    EXPECT_TRUE(harness::pumpUntil(
                        [check, before] { return SendMessageW(check, BM_GETCHECK, 0, 0) != before; }, 2000))
                        << "the tap switched the box";
                }
                pocketpc::pressTopBarOk();
                // IsWindow comes first, so dialog() is not asked once OK has closed the window. If
                // the dialog stayed open it must be cancelled here, or command() would not return.
                openAfter = IsWindow(window) && dialog().dialogWindow == window;
                if (openAfter)
                    SendMessageW(window, WM_COMMAND, kCommandCancel, 0);
            });
        });
        // Answers are queued in the order the boxes come: "Confirm" first, then for example the
        // error box of a failed write.
        ui.answerMessageBox(confirmAnswer);
        for (int answer : moreAnswers)
            ui.answerMessageBox(answer);
        command(kCommandProperties);
        return openAfter;
    }

    host::Links links;
};

TEST_F(PropertiesDialogTest, ShowsTheEntryAsListedAndTheSwitchesAsTheFileIsNow)
{
    makeDir(L"\\docs");
    makeFile(L"\\docs\\notes.txt", std::string(1536, 'n'));
    // 2012-03-07 09:05:59 written, 2013-11-30 22:41:00 read.
    setTimes(L"\\docs\\notes.txt", 0x01CEEE1D3DE1E600ULL, 0x01CCFC418321B580ULL);
    // Taken before the list starts, while the file is as the list will read it; it supplies the
    // creation time, which the test doesn't set itself.
    const FindRecord listed = recordOf(L"\\docs\\notes.txt");
    startAt(L"\\docs", L"notes.txt");

    // After the listing the file changes: the texts keep what the list read,
    // the switches show what the file is now.
    setTimes(L"\\docs\\notes.txt", 0x01CEEE1D3DE1E600ULL, 0x01D0000000000000ULL);
    setAttributes(L"\\docs\\notes.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

    const std::wstring titleBefore = caption();
    std::wstring title;
    HWND focus = nullptr;
    std::vector<Control> controls;
    // The layout numbers are copied out while the dialog is open, since the checks run after it
    // has gone.
    int margin = 0, charWidth = 0, rowHeight = 0, clientWidth = 0;
    bool inputPanel = true;
    ui.onDialog([&](HWND window) {
        controls = controlsOf(window);
        title = caption();
        focus = GetFocus();
        inputPanel = pocketpc::sipIsShown();
        margin = dialog().margin;
        charWidth = dialog().charWidth;
        rowHeight = dialog().rowHeight;
        clientWidth = dialog().clientWidth;
        harness::whenShown(window, [&, window] {
            focus = GetFocus();
            EXPECT_EQ(focus, dialog().readOnlyCheck) << "the main control has the focus";
            PostMessageW(window, WM_CLOSE, 0, 0);
        });
    });
    command(kCommandProperties);

    EXPECT_NE(focus, nullptr);
    EXPECT_EQ(title, L"Pomli: Properties");
    EXPECT_FALSE(inputPanel);
    // Must stop the test on a mismatch: the loop below indexes the expected table, which has 12
    // rows, by the number of controls.
    ASSERT_EQ(controls.size(), 12u);
    const int labelWidth = 12 * charWidth;
    // With a client width of 240, a margin of 4 and characters 6 wide, the labels take 72 and the
    // values 240 - 8 - 72 = 160.
    const int valueWidth = clientWidth - 2 * margin - labelWidth;
    // The gap under the path row is a quarter row. The multiplication comes first, as 5 / 4 alone
    // would be 1 in integers: margin 4 and row height 20 give 4 + 25 = 29.
    const int y1 = margin + rowHeight * 5 / 4;
    const int half = (clientWidth - 2 * margin) / 2;
    const struct {
        const wchar_t* className;
        std::wstring text;
        int x, y, width;
    } expected[] = {
        {L"Static", L"Name:", margin, margin, labelWidth},
        {L"Static", L"Size:", margin, y1, labelWidth},
        {L"Static", L"Created:", margin, y1 + rowHeight, labelWidth},
        {L"Static", L"Modified:", margin, y1 + 2 * rowHeight, labelWidth},
        {L"Static", L"Accessed:", margin, y1 + 3 * rowHeight, labelWidth},
        {L"Edit", L"\\docs\\notes.txt", margin + labelWidth, margin, valueWidth},
        {L"Static", L"1.5K (1536B)", margin + labelWidth, y1, valueWidth},
        {L"Static", formatFileTime(listed.ftCreationTime), margin + labelWidth, y1 + rowHeight, valueWidth},
        {L"Static", L"07.03.12 09:05", margin + labelWidth, y1 + 2 * rowHeight, valueWidth},
        {L"Static", L"30.11.13 22:41", margin + labelWidth, y1 + 3 * rowHeight, valueWidth},
        {L"Button", L"Read-only", margin, y1 + 4 * rowHeight, half},
        {L"Button", L"Hidden", margin + half, y1 + 4 * rowHeight, half},
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lstrcmpiW(controls[i].className.c_str(), expected[i].className), 0);
        EXPECT_EQ(controls[i].text, expected[i].text);
        EXPECT_EQ(controls[i].place.left, expected[i].x);
        EXPECT_EQ(controls[i].place.top, expected[i].y);
        EXPECT_EQ(controls[i].place.right - controls[i].place.left, expected[i].width);
        EXPECT_EQ(controls[i].place.bottom - controls[i].place.top, rowHeight);
    }
    // Without this, two empty texts would match in the table and the creation time would go
    // unchecked.
    EXPECT_FALSE(formatFileTime(listed.ftCreationTime).empty());
    EXPECT_TRUE(controls[10].checked) << "read-only as the file is now";
    EXPECT_TRUE(controls[11].checked) << "hidden as the file is now";
    EXPECT_EQ(caption(), titleBefore) << "the frame's own title is back";
}

// One row is selected and another held, so the path tells which of the two the command used.
TEST_F(PropertiesDialogTest, TheHoldMenusPropertiesOpensItForTheHeldRowOwnedByTheList)
{
    makeFile(L"\\first.txt", "1");
    makeFile(L"\\second.txt", "22");
    startAt(L"", L"first.txt");
    std::wstring path;
    HWND owner = nullptr;
    ui.pickMenuItem(kCommandProperties);
    ui.onDialog([&](HWND window) {
        path = harness::windowText(dialog().nameEdit);
        owner = GetWindow(window, GW_OWNER);
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
    holdOn(rowOf(L"second.txt"));
    harness::pumpMessages(50);
    EXPECT_EQ(path, L"\\second.txt");
    // A top-level window can't be owned by a child, so the platform takes the child's root window;
    // the test therefore compares with the list's root.
    EXPECT_EQ(owner, GetAncestor(list(), GA_ROOT)) << "owned through the list view";
}

TEST_F(PropertiesDialogTest, SizeIsUnknownForEmptyFilesAndUncountedDirectoriesElseTheWholeCount)
{
    makeDir(L"\\s");
    makeDir(L"\\s\\tree");
    makeFile(L"\\s\\tree\\a", std::string(3000, 'a'));
    makeFile(L"\\s\\empty.txt");
    // A 5 GiB file, sparse on the host.
    HANDLE big = CreateFileW(systemPath(L"\\s\\big.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(big, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    // The shift is done in 64 bits: 5 << 30 is 5368709120, past the 32-bit limit of 4294967296. A
    // wrapped count would read 1073741824.
    end.QuadPart = int64_t{5} << 30;
    ASSERT_TRUE(SetFilePointerEx(big, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(big));
    CloseHandle(big);
    storeText(settings::kPath, L"\\s");
    start();

    // The two "tree" cases must stay in this order: the first needs the directory uncounted, and
    // the Size command of the second counts it, 3000 / 1024 giving 2.93K.
    const struct {
        const wchar_t* row;
        bool sizeFirst;
        const wchar_t* text;
    } cases[] = {
        {L"tree", false, L"Unknown"},
        {L"tree", true, L"2.93K (3000B)"},
        {L"empty.txt", false, L"Unknown"},
        {L"big.bin", false, L"5G (5368709120B)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row, c.row + wcslen(c.row)));
        selectName(c.row);
        if (c.sizeFirst) {
            ui.answerMessageBox(IDOK);
            command(kCommandSize);
        }
        const std::vector<Control> controls = readDialog();
        ASSERT_EQ(controls.size(), 12u);
        EXPECT_EQ(controls[6].text, c.text);
    }
}

TEST_F(PropertiesDialogTest, OkWritesTheSwitchesKeepsEveryOtherBitAndUpdatesTheList)
{
    makeDir(L"\\a");
    makeDir(L"\\a\\folder");
    makeFile(L"\\a\\plain.txt", "p");
    makeFile(L"\\a\\system.txt", "s");
    makeFile(L"\\a\\both.txt", "b");
    setAttributes(L"\\a\\system.txt", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
    setAttributes(L"\\a\\both.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    storeText(settings::kPath, L"\\a");
    start();

    const DWORD kept = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    // The cases build on each other: "both.txt" first loses read-only, and the next case cancels
    // the question and expects it still hidden only.
    const struct {
        const wchar_t* name;
        const wchar_t* row;
        bool tapReadOnly, tapHidden;
        int confirm;
        DWORD readOnlyAndHidden;  // afterwards
        const wchar_t* attrColumn;
    } cases[] = {
        {L"\\a\\plain.txt", L"plain.txt", false, true, IDOK, FILE_ATTRIBUTE_HIDDEN, L"-h"},
        {L"\\a\\system.txt", L"system.txt", false, true, IDOK, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, L"rh"},
        {L"\\a\\both.txt", L"both.txt", true, false, IDOK, FILE_ATTRIBUTE_HIDDEN, L"-h"},
        {L"\\a\\both.txt", L"both.txt", false, true, IDCANCEL, FILE_ATTRIBUTE_HIDDEN, L"-h"},
        {L"\\a\\folder", L"folder", false, true, IDOK, FILE_ATTRIBUTE_HIDDEN, L"-h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row, c.row + wcslen(c.row)));
        const DWORD before = attributesOf(c.name);
        selectName(c.row);
        const bool openAfter = tapAndConfirm(c.tapReadOnly, c.tapHidden, c.confirm);
        // Holds for the cancelled question too: the dialog closes and nothing is written.
        EXPECT_FALSE(openAfter);
        const DWORD after = attributesOf(c.name);
        EXPECT_EQ(after & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), c.readOnlyAndHidden);
        EXPECT_EQ(after & kept, before & kept) << std::hex << before << " became " << after;
        EXPECT_EQ(cell(rowOf(c.row), kAttrColumn), c.attrColumn) << "the list shows the new letters at once";
    }
    // The loop only compares before with after, so it would also pass had the system bit not been
    // set at all; this check rules that out.
    EXPECT_EQ(attributesOf(L"\\a\\system.txt") & FILE_ATTRIBUTE_SYSTEM, DWORD{FILE_ATTRIBUTE_SYSTEM});
}

TEST_F(PropertiesDialogTest, AVanishedFileKeepsTheListedSwitchesAndOkSaysWhyAndStaysOpen)
{
    makeDir(L"\\v");
    makeFile(L"\\v\\gone.txt", "x");
    setAttributes(L"\\v\\gone.txt", FILE_ATTRIBUTE_HIDDEN);
    startAt(L"\\v", L"gone.txt");
    // Deleted behind the list's back, after it was read, so the row is still there to select.
    ASSERT_TRUE(DeleteFileW(systemPath(L"\\v\\gone.txt").c_str()));

    const std::vector<Control> controls = readDialog();
    ASSERT_EQ(controls.size(), 12u);
    EXPECT_FALSE(controls[10].checked);
    EXPECT_TRUE(controls[11].checked) << "hidden as the list read it";

    const size_t before = ui.seen().size();
    EXPECT_TRUE(tapAndConfirm(true, false, IDOK, {IDOK}));
    // Three new entries: the dialog itself at index before, then the question, then the error.
    ASSERT_EQ(ui.seen().size(), before + 3);
    EXPECT_EQ(ui.seen()[before + 1].caption, L"Confirm");
    EXPECT_EQ(ui.seen()[before + 1].text, L"Apply these attributes to \"gone.txt\"?");
    EXPECT_EQ(ui.seen()[before + 2].caption, L"Error");
    EXPECT_EQ(ui.seen()[before + 2].text.substr(0, 10), systemText(ERROR_FILE_NOT_FOUND).substr(0, 10));
    EXPECT_FALSE(exists(L"\\v\\gone.txt"));
    EXPECT_EQ(cell(rowOf(L"gone.txt"), kAttrColumn), L"-h") << "the list keeps what it read";
}

TEST_F(PropertiesDialogTest, LongPathsAndNamesEndingInADotAreShownWholeAndWritten)
{
    std::wstring deep = L"\\p";
    makeDir(deep);
    for (int level = 0; level < 3; ++level) {
        deep += L"\\" + std::wstring(80, static_cast<wchar_t>(L'a' + level));
        ASSERT_TRUE(CreateDirectoryW(systemPath(deep).c_str(), nullptr));
    }
    const std::wstring name = std::wstring(60, L'n') + L".txt";
    makeLongFile(deep + L"\\" + name, "long");
    makeLongFile(deep + L"\\dotted.", "dot");
    // The path has 2 + 3 * 81 + 1 + 64 = 310 characters, well past MAX_PATH.
    ASSERT_GT((deep + L"\\" + name).size(), 300u);
    storeText(settings::kPath, deep);
    start();

    for (const std::wstring& file : {name, std::wstring(L"dotted.")}) {
        const std::wstring path = deep + L"\\" + file;
        SCOPED_TRACE(std::string(file.begin(), file.end()));
        selectName(file);
        std::wstring shown;
        FieldView view;
        ui.onDialog([&](HWND window) {
            shown = harness::windowText(dialog().nameEdit);
            view = fieldView(dialog().nameEdit);
            PostMessageW(window, WM_CLOSE, 0, 0);
        });
        command(kCommandProperties);
        EXPECT_EQ(shown, path);
        EXPECT_TRUE(view.endShown) << "the name is in view";
        EXPECT_FALSE(tapAndConfirm(false, true, IDOK));
        EXPECT_EQ(attributesOf(path) & FILE_ATTRIBUTE_HIDDEN, DWORD{FILE_ATTRIBUTE_HIDDEN});
    }
}

TEST_F(PropertiesDialogTest, ThePathFieldShowsTheNameAlsoOnTheTurnedScreen)
{
    makeDir(L"\\d");
    const struct {
        const wchar_t* name;
        bool fits;  // the whole path fits the field from its start
    } cases[] = {
        {L"a.txt", true},
        {L"contract-for-the-new-office.txt", false},
        {L"a name of a file with blanks that goes on and on and on.txt", false},
    };
    for (const auto& c : cases)
        makeFile(std::wstring(L"\\d\\") + c.name, "x");
    storeText(settings::kPath, L"\\d");
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        selectName(c.name);
        FieldView upright, turned;
        bool rotated = false;
        ui.onDialog([&](HWND window) {
            harness::whenShown(window, [&, window] {
                upright = fieldView(dialog().nameEdit);
                // The callback's result counts only if the screen could be turned; otherwise the
                // view keeps its defaults, and the check below is left out.
                rotated = harness::whileTurned([&] { turned = fieldView(dialog().nameEdit); });
                PostMessageW(window, WM_CLOSE, 0, 0);
            });
        });
        command(kCommandProperties);
        EXPECT_TRUE(upright.endShown);
        // A path that fits starts at character 0; a longer one must be scrolled so that its end,
        // the file name, is in view.
        EXPECT_EQ(upright.first == 0, c.fits) << upright.first;
        if (rotated)
            EXPECT_TRUE(turned.endShown);
    }
}

TEST_F(PropertiesDialogTest, RotationMovesOnlyThePathAndSizeFields)
{
    makeDir(L"\\r");
    makeFile(L"\\r\\turn.txt", "t");
    startAt(L"\\r", L"turn.txt");
    // Read before the turn, because the upright height becomes the width of the turned screen and
    // so sets the new width of the two fields.
    const int height = GetSystemMetrics(SM_CYSCREEN);
    bool rotated = false;
    std::vector<Control> before, after;
    HWND focus = nullptr, readOnlyCheck = nullptr;
    int margin = 0, charWidth = 0;
    ui.onDialog([&](HWND window) {
        harness::whenShown(window, [&, window] {
            before = controlsOf(window);
            // Puts the focus away from the dialog's main control, so that the last check can see
            // the turn bring it back to the read-only box.
            SetFocus(dialog().hiddenCheck);
            rotated = harness::whileTurned([&] {
                after = controlsOf(window);
                focus = GetFocus();
                readOnlyCheck = dialog().readOnlyCheck;
                margin = dialog().margin;
                charWidth = dialog().charWidth;
            });
            PostMessageW(window, WM_CLOSE, 0, 0);
        });
    });
    command(kCommandProperties);
    if (!rotated)
        GTEST_SKIP() << harness::kCannotTurn;
    ASSERT_EQ(before.size(), 12u);
    ASSERT_EQ(after.size(), 12u);
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 5 || i == 6) {
            EXPECT_EQ(after[i].place.left, before[i].place.left);
            EXPECT_EQ(after[i].place.right - after[i].place.left, height - 2 * margin - 12 * charWidth);
        } else {
            EXPECT_TRUE(EqualRect(&after[i].place, &before[i].place)) << "kept its place";
        }
    }
    EXPECT_EQ(focus, readOnlyCheck);
}

// A linked file: the platform's attribute call reaches the object the link
// points to, outside the directory shown, so the dialog leaves the switches
// of a link alone.
TEST_F(PropertiesDialogTest, TheSwitchesOfALinkNeverReachWhatItPointsTo)
{
    makeDir(L"\\outside");
    makeFile(L"\\outside\\target.txt", "data");
    makeDir(L"\\outside\\folder");
    makeDir(L"\\l");
    const std::wstring drive = harness::deviceDrive();
    ASSERT_TRUE(links.make(drive + L"\\l\\link.txt", drive + L"\\outside\\target.txt"));
    ASSERT_TRUE(links.make(drive + L"\\l\\card", drive + L"\\outside\\folder"));

    startAt(L"\\l", L"link.txt");
    for (const wchar_t* row : {L"link.txt", L"card"}) {
        SCOPED_TRACE(std::string(row, row + wcslen(row)));
        selectName(row);
        const std::vector<Control> controls = readDialog();
        ASSERT_EQ(controls.size(), 12u);
        EXPECT_FALSE(controls[10].enabled);
        EXPECT_FALSE(controls[11].enabled);
        // The pen on both boxes, then OK: nothing changes and the dialog closes.
        bool pathHasFocus = false;
        // No answer for a message box is queued here, since OK is not expected to ask anything
        // about a link.
        ui.onDialog([&pathHasFocus](HWND window) {
            harness::whenShown(window, [&pathHasFocus, window] {
                pathHasFocus = GetFocus() == dialog().nameEdit;
                harness::tapScreen(harness::centreOf(dialog().readOnlyCheck));
                harness::tapScreen(harness::centreOf(dialog().hiddenCheck));
                // Gives the two taps time to be handled before OK, so a box that did react would
                // have switched by then.
                harness::pumpMessages(100);
                SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            });
        });
        command(kCommandProperties);
        EXPECT_TRUE(pathHasFocus) << "the focus is on a control that can hold it";
    }
    EXPECT_EQ(attributesOf(L"\\outside\\target.txt") & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u);
    EXPECT_EQ(attributesOf(L"\\outside\\folder") & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(cell(rowOf(L"link.txt"), kAttrColumn), L"--");
}

// What the platform does with a link's attributes, which the dialog's rule
// for links rests on.
TEST_F(PropertiesDialogTest, ThePlatformsAttributeCallOnALinkedFileChangesItsTarget)
{
    makeDir(L"\\outside");
    makeFile(L"\\outside\\target.txt", "data");
    const std::wstring drive = harness::deviceDrive();
    ASSERT_TRUE(links.make(drive + L"\\link.txt", drive + L"\\outside\\target.txt"));
    const BOOL set = SetFileAttributesW((drive + L"\\link.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    const DWORD target = attributesOf(L"\\outside\\target.txt");
    std::printf("SetFileAttributesW on a linked file: %d, target now %#lx\n", set, target);
    EXPECT_TRUE(set);
    EXPECT_EQ(target & FILE_ATTRIBUTE_HIDDEN, DWORD{FILE_ATTRIBUTE_HIDDEN});
    // Clears the hidden bit that reached the target through the link.
    setAttributes(L"\\outside\\target.txt", 0);
}

TEST_F(PropertiesDialogTest, FileTimesReadAsThePlatformConvertsThem)
{
    // The values cover zero, an ordinary date, the largest time the platform converts and one with
    // the top bit set, which it refuses; the expected text then stays empty.
    for (uint64_t ticks : {0ULL, 0x01CCFC418321B580ULL, 0x7FFFFFFFFFFFFFFFULL, 0x8000000000000000ULL,
                           0x0123456789ABCDEFULL}) {
        const FILETIME time = fileTime(ticks);
        SYSTEMTIME fields = {};
        std::wstring expected;
        if (FileTimeToSystemTime(&time, &fields)) {
            wchar_t text[32];
            swprintf(text, 32, L"%02d.%02d.%02d %02d:%02d", fields.wDay, fields.wMonth, fields.wYear % 100,
                     fields.wHour, fields.wMinute);
            expected = text;
        }
        EXPECT_EQ(formatFileTime({time.dwLowDateTime, time.dwHighDateTime}), expected) << std::hex << ticks;
    }
}

} // namespace
