// Rename, New File and New Dir through the real dialog over the real list
// under Wine: what the dialog shows, what reaches the disk, and the rows and
// the selection afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "fileops/file_name_dialog.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/fileops/host_links.h"
#include "tests/fileops/typed_text.h"
#include "tests/harness/shown_dialog.h"
#include "tests/harness/when_shown.h"
#include "tests/harness/screen_size.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::Rows;

using harness::systemText;

// The dialog that shows; only while it shows.
FileNameDialog& nameDialog() { return harness::shownDialog<FileNameDialog>("name dialog"); }

class FileNameDialogTest : public panel_test::PanelTest {
protected:
    void TearDown() override
    {
        // The links go before the base class cleans up, because a deletion that follows a link
        // would empty its target instead.
        links.removeAll();
        panel_test::PanelTest::TearDown();
    }

    // What one show of the dialog looked like and how it ended.
    struct Outcome {
        std::wstring label;
        std::wstring initial;
        std::wstring caption;
        int limit = 0;
        bool sipShown = false;
        bool stayedOpen = false;
        std::wstring textAfter;  // the name field after the OK
        std::wstring typed;      // the name field before the OK
    };

    // Opens the dialog with a command, types name into it as a paste would,
    // presses OK without the "Confirm" question and closes the dialog if it
    // is still open. An error box that follows is answered OK.
    Outcome enter(UINT commandId, const std::wstring& name, bool expectError = false)
    {
        Outcome outcome;
        // Queued before the command is sent, since the dialog opens and ends inside command. The
        // callback fills outcome in the middle of that call.
        ui.onDialog([&](HWND dialog) {
            FileNameDialog& d = nameDialog();
            outcome.label = harness::windowText(d.label);
            outcome.initial = harness::windowText(d.edit);
            outcome.caption = caption();
            outcome.limit = static_cast<int>(SendMessageW(d.edit, EM_GETLIMITTEXT, 0, 0));
            outcome.sipShown = pocketpc::sipIsShown();
            // An edit control applies its text limit to typing only, so this can set a name of any
            // length. The limit itself is tested with key presses.
            SetWindowTextW(d.edit, name.c_str());
            // A high word of 1 with no window handle is how Win32 marks a command from an
            // accelerator. The message is sent, not posted, so the OK and any error box it raises
            // are finished before the next line looks at the dialog.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            outcome.stayedOpen = d.edit != nullptr;
            if (outcome.stayedOpen) {
                outcome.textAfter = harness::windowText(d.edit);
                // Posted, so the close is handled after this callback has returned and not while
                // it still runs.
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            }
        });
        // Queued after the dialog's script, in the order in which the two appear. Without an
        // answer the error box would have nobody to close it.
        if (expectError)
            ui.answerMessageBox(IDOK);
        command(commandId);
        return outcome;
    }

    // Opens the dialog with a command and types name into its field with
    // keys, over what is there, then presses the top bar's OK and confirms.
    // An error box that follows is answered OK and the dialog, still open,
    // is closed.
    Outcome typeAndConfirm(UINT commandId, const std::wstring& name, bool expectError = false)
    {
        Outcome outcome;
        ui.onDialog([&](HWND dialog) {
            harness::whenShown(dialog, [&, dialog] {
                FileNameDialog& d = nameDialog();
                harness::focusWindow(d.edit);
                typed::selectAllWithKeys();
                typed::typeText(name);
                outcome.typed = harness::windowText(d.edit);
                pocketpc::pressTopBarOk();
                outcome.stayedOpen = nameDialog().edit != nullptr;
                if (outcome.stayedOpen) {
                    outcome.textAfter = harness::windowText(nameDialog().edit);
                    PostMessageW(dialog, WM_CLOSE, 0, 0);
                }
            });
        });
        ui.answerMessageBox(IDOK);  // "Confirm"
        if (expectError)
            ui.answerMessageBox(IDOK);
        command(commandId);
        harness::pumpMessages(20);
        return outcome;
    }

    // The names in a device directory as the host holds them, whatever the
    // platform would make of them.
    static std::vector<std::wstring> hostNames(const std::wstring& directory)
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data;
        const std::wstring pattern = L"\\\\?\\" + harness::deviceDrive() + directory + L"\\*";
        HANDLE search = FindFirstFileW(pattern.c_str(), &data);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (!isDotName(data.cFileName))
                names.push_back(data.cFileName);
        } while (FindNextFileW(search, &data));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

    // The last box the script met: its caption and text.
    std::wstring lastBox() const
    {
        // Searched from the newest entry back, skipping the dialogs that are recorded in the same
        // list. In a loop of cases this finds the box of the current case and not one of an
        // earlier case.
        for (auto it = ui.seen().rbegin(); it != ui.seen().rend(); ++it)
            if (it->kind == harness::Seen::Kind::MessageBox)
                return it->caption + L"|" + it->text;
        // With no box at all the result lacks even the separator, so it cannot equal an expected
        // "Error|..." text.
        return L"";
    }

    // A name of the device as the literal path reaches it (names ending in a
    // dot or a space, paths of MAX_PATH and more).
    static bool literalExists(const std::wstring& devicePath) { return longExists(devicePath); }

    void link(const std::wstring& path, const std::wstring& target)
    {
        // Both paths are device paths and get the same drive in front. A failed ASSERT leaves only
        // this helper, so the calling test runs on with the failure recorded.
        const std::wstring drive = harness::deviceDrive();
        ASSERT_TRUE(links.make(drive + path, drive + target)) << "the host made no link";
    }

    host::Links links;
};

TEST_F(FileNameDialogTest, RenameTypedWithKeysMovesTheRowToItsPlaceSelected)
{
    makeFile(L"\\a.txt", "alpha");
    makeFile(L"\\m.txt");
    makeFile(L"\\z.txt");
    start();
    tap(0);
    ASSERT_EQ(rows(), (Rows{L"a|txt", L"m|txt", L"z|txt"}));

    Outcome seen;
    std::wstring typed;
    ui.onDialog([&](HWND dialog) {
        FileNameDialog& d = nameDialog();
        seen.label = harness::windowText(d.label);
        seen.initial = harness::windowText(d.edit);
        seen.caption = caption();
        seen.sipShown = pocketpc::sipIsShown();
        harness::whenShown(dialog, [&typed] {
            FileNameDialog& shown = nameDialog();
            SendMessageW(shown.edit, EM_SETSEL, 0, -1);
            for (WORD key : {WORD('Z'), WORD('Z'), WORD(VK_OEM_PERIOD), WORD('T'), WORD('X'), WORD('T')})
                harness::pressKey(key);
            typed = harness::windowText(shown.edit);
            pocketpc::pressTopBarOk();
        });
    });
    ui.answerMessageBox(IDOK);  // "Confirm"
    command(kCommandRename);

    EXPECT_EQ(seen.label, L"File name:");
    EXPECT_EQ(seen.initial, L"a.txt") << "the name with its extension";
    EXPECT_EQ(seen.caption, L"Pomli: Rename");
    EXPECT_TRUE(seen.sipShown);
    EXPECT_EQ(typed, L"zz.txt");
    EXPECT_FALSE(pocketpc::sipIsShown()) << "the panel goes down with the dialog";

    EXPECT_FALSE(exists(L"\\a.txt"));
    EXPECT_EQ(readFile(L"\\zz.txt"), "alpha");
    // The row goes where its new name sorts, and stays selected there.
    EXPECT_EQ(rows(), (Rows{L"m|txt", L"z|txt", L"zz|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    EXPECT_EQ(selectionMark(), 2);
    EXPECT_EQ(storedText(settings::kSelectedFileName), L"zz");
    // A reload finds it in the same place, selected by its new name.
    command(kCommandRefresh);
    EXPECT_EQ(rows(), (Rows{L"m|txt", L"z|txt", L"zz|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{2}));
}

// The top bar's OK asks a question that names what it will do with the
// name as typed; Cancel to it closes the dialog and does nothing.
TEST_F(FileNameDialogTest, TheTopBarsOkAsksAQuestionThatNamesTheAction)
{
    makeFile(L"\\a.txt", "alpha");
    start();
    tap(0);
    const struct {
        UINT command;
        const wchar_t* name;
        const wchar_t* question;
        const wchar_t* made;
    } cases[] = {
        {kCommandRename, L"b.txt", L"Rename \"a.txt\" to \"b.txt\"?", L"\\b.txt"},
        {kCommandNewFile, L"plan.txt", L"Create the file \"plan.txt\"?", L"\\plan.txt"},
        {kCommandNewDir, L"New", L"Create the directory \"New\"?", L"\\New"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        for (int answer : {IDCANCEL, IDOK}) {
            const size_t before = ui.seen().size();
            ui.onDialog([&](HWND dialog) {
                harness::whenShown(dialog, [&] {
                    SetWindowTextW(nameDialog().edit, c.name);
                    pocketpc::pressTopBarOk();
                });
            });
            ui.answerMessageBox(answer);
            command(c.command);
            harness::pumpMessages(20);
            ASSERT_EQ(ui.seen().size(), before + 2);
            const harness::Seen& question = ui.seen()[before + 1];
            EXPECT_EQ(question.caption, L"Confirm");
            EXPECT_EQ(question.text, c.question);
            EXPECT_EQ(question.style, static_cast<UINT>(MB_ICONQUESTION));
            EXPECT_EQ(exists(c.made), answer == IDOK);
            EXPECT_EQ(FileNameDialog::shown(), nullptr) << "either answer closes the dialog";
        }
        if (c.command == kCommandRename)
            tap(0);
    }
}

TEST_F(FileNameDialogTest, ARefusedRenameSaysWhyAndChangesNothing)
{
    makeDir(L"\\d");
    makeDir(L"\\d\\sub");
    makeFile(L"\\d\\a.txt", "alpha");
    makeFile(L"\\d\\b.txt", "beta");
    storeText(settings::kPath, L"\\d");
    // Selects "a|txt", which is row 2 after the parent entry and "sub". The refused renames below
    // all start from this row.
    storeText(settings::kSelectedFileName, L"a");
    start();
    const Rows before = {L"..|", L"sub|", L"a|txt", L"b|txt"};
    ASSERT_EQ(rows(), before);
    ASSERT_EQ(selected(), (std::vector<int>{2}));

    const struct {
        const wchar_t* name;
        // A zero only asks for some error box, and the exact text is compared for the other rows.
        DWORD error;  // 0: any refusal of the file system's
    } cases[] = {
        {L"b.txt", 0},
        {L"", ERROR_INVALID_NAME},
        {L"sub\\a.txt", ERROR_INVALID_NAME},
        {L"sub/a.txt", ERROR_INVALID_NAME},
        {L"..\\a.txt", ERROR_INVALID_NAME},
        {L"..", ERROR_INVALID_NAME},
        {L"a<b", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        // Each refusal leaves the list and the selection as they were, so the next case renames
        // the same a.txt again.
        const Outcome outcome = enter(kCommandRename, c.name, true);
        EXPECT_TRUE(outcome.stayedOpen);
        // The user can correct the name instead of typing it again.
        EXPECT_EQ(outcome.textAfter, c.name) << "the typed name stays";
        const std::wstring box = lastBox();
        // Six characters are the caption "Error" and the separator that lastBox puts between
        // caption and text.
        EXPECT_EQ(box.substr(0, 6), L"Error|");
        if (c.error)
            EXPECT_EQ(box, L"Error|" + systemText(c.error));
        EXPECT_EQ(readFile(L"\\d\\a.txt"), "alpha");
        EXPECT_EQ(readFile(L"\\d\\b.txt"), "beta");
        // Where "sub\a.txt" and "sub/a.txt" would have put the file, had the name been taken as a
        // path. The next line does the same for "..\a.txt", which leads from \d to the root.
        EXPECT_FALSE(exists(L"\\d\\sub\\a.txt"));
        EXPECT_FALSE(exists(L"\\a.txt"));
        EXPECT_EQ(rows(), before);
    }

    // The parent entry, or no selection at all, has nothing to rename.
    for (const std::vector<int>& selection : {std::vector<int>{0}, std::vector<int>{}}) {
        // No dialog is scripted for these two selections. The command is expected to return
        // without opening one, and the rows must stay as they are.
        selectRows(selection);
        command(kCommandRename);
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(FileNameDialogTest, NewEntriesJoinTheirPlaceInTheOrderSelected)
{
    makeDir(L"\\w");
    makeDir(L"\\w\\b");
    makeDir(L"\\w\\y");
    makeFile(L"\\w\\c.txt");
    makeFile(L"\\w\\x.txt");
    storeText(settings::kPath, L"\\w");
    storeText(settings::kSelectedFileName, L"x");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"b|", L"y|", L"c|txt", L"x|txt"}));
    ASSERT_EQ(selected(), (std::vector<int>{4}));
    const std::wstring statusBefore = status();

    const Outcome dir = enter(kCommandNewDir, L"a");
    EXPECT_EQ(dir.label, L"New dir name:");
    EXPECT_EQ(dir.initial, L"");
    EXPECT_EQ(dir.caption, L"Pomli: New Dir");
    EXPECT_FALSE(dir.stayedOpen);
    EXPECT_TRUE(exists(L"\\w\\a"));
    // The new directory sits where the name order puts it, alone selected.
    EXPECT_EQ(rows(), (Rows{L"..|", L"a|", L"b|", L"y|", L"c|txt", L"x|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    EXPECT_EQ(appState.fileList->contents().selectedEntry()->displayName(), L"a");
    EXPECT_EQ(storedText(settings::kSelectedFileName), L"a");
    EXPECT_NE(status(), statusBefore) << "the counts follow";

    const Outcome file = enter(kCommandNewFile, L"a.txt");
    EXPECT_EQ(file.label, L"New file name:");
    EXPECT_EQ(file.caption, L"Pomli: New File");
    EXPECT_FALSE(file.stayedOpen);
    EXPECT_TRUE(exists(L"\\w\\a.txt"));
    EXPECT_EQ(readFile(L"\\w\\a.txt"), "");
    EXPECT_EQ(rows(), (Rows{L"..|", L"a|", L"b|", L"y|", L"a|txt", L"c|txt", L"x|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{4}));
    EXPECT_EQ(appState.fileList->contents().selectedEntry()->displayName(), L"a");
}

TEST_F(FileNameDialogTest, TheNameLiesUnderItsCaptionAcrossTheDialogAlsoWhenTurned)
{
    start();
    struct Placed {
        RECT client, label, edit;
    } upright = {}, turned = {};
    bool rotated = false;
    auto place = [](HWND dialog, Placed& placed) {
        const FileNameDialog& d = nameDialog();
        GetClientRect(dialog, &placed.client);
        GetWindowRect(d.label, &placed.label);
        GetWindowRect(d.edit, &placed.edit);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed.label), 2);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed.edit), 2);
    };
    DialogMetrics d;
    ui.onDialog([&](HWND dialog) {
        harness::whenShown(dialog, [&, dialog] {
            d = nameDialog().metrics();
            place(dialog, upright);
            rotated = harness::whileTurned([&] { place(dialog, turned); });
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
    });
    command(kCommandNewDir);

    for (const Placed* placed : {&upright, &turned}) {
        if (placed == &turned && !rotated)
            continue;
        const int clientWidth = placed->client.right;
        EXPECT_EQ(placed->label.left, d.margin);
        EXPECT_EQ(placed->label.top, d.margin);
        EXPECT_EQ(placed->label.right - placed->label.left, clientWidth - 2 * d.margin);
        EXPECT_EQ(placed->label.bottom - placed->label.top, d.controlHeight);
        EXPECT_EQ(placed->edit.left, d.margin);
        EXPECT_EQ(placed->edit.top, d.margin + d.controlHeight);
        EXPECT_EQ(placed->edit.right - placed->edit.left, clientWidth - 2 * d.margin);
        EXPECT_EQ(placed->edit.bottom - placed->edit.top, d.rowHeight);
    }
    if (!rotated)
        GTEST_SKIP() << harness::kCannotTurn;
    EXPECT_GT(turned.client.right, upright.client.right);
}

// File names count as taken whatever their letter case, and files and directories share one set of
// names: "d" is refused for a file and "a.txt" for a directory. The error differs by command, not
// by what is in the way.
TEST_F(FileNameDialogTest, ATakenNameIsReportedAndKeepsWhatIsThere)
{
    makeFile(L"\\a.txt", "keep");
    makeDir(L"\\d");
    start();
    const Rows before = rows();
    const struct {
        UINT command;
        const wchar_t* name;
        DWORD error;
    } cases[] = {
        {kCommandNewFile, L"a.txt", ERROR_FILE_EXISTS},
        {kCommandNewFile, L"A.TXT", ERROR_FILE_EXISTS},
        {kCommandNewFile, L"d", ERROR_FILE_EXISTS},
        {kCommandNewDir, L"d", ERROR_ALREADY_EXISTS},
        {kCommandNewDir, L"a.txt", ERROR_ALREADY_EXISTS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        // A failure of another kind just before must not be what is reported.
        SetLastError(ERROR_ACCESS_DENIED);
        const Outcome outcome = enter(c.command, c.name, true);
        EXPECT_TRUE(outcome.stayedOpen);
        EXPECT_EQ(lastBox(), L"Error|" + systemText(c.error));
        // The content shows that New File did not open the existing file and empty it.
        EXPECT_EQ(readFile(L"\\a.txt"), "keep");
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(FileNameDialogTest, ANameThatDoesNotFitIsRefusedWholeAndNeverCut)
{
    const std::wstring deep = L"\\" + std::wstring(100, L'p') + L"\\" + std::wstring(100, L'q') + L"\\"
                              + std::wstring(60, L'r');
    ASSERT_GE(deep.size(), 259u);
    std::wstring step;
    for (const std::wstring& part : {std::wstring(100, L'p'), std::wstring(100, L'q'), std::wstring(60, L'r')}) {
        step += L"\\" + part;
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + harness::deviceDrive() + step).c_str(), nullptr));
    }
    makeLongFile(deep + L"\\old.txt", "deep");
    makeFile(L"\\a.txt", "alpha");
    makeDir(L"\\abcdefghijkl");
    start();

    const std::wstring longest(255, L'n');
    const struct {
        std::wstring directory;
        UINT command;
        std::wstring name;
        DWORD error;  // 0: made
    } cases[] = {
        // Deep down no name fits: the field still takes the name whole.
        {deep, kCommandNewFile, L"renamed.txt", ERROR_FILENAME_EXCED_RANGE},
        {deep, kCommandNewDir, L"n", ERROR_FILENAME_EXCED_RANGE},
        {deep, kCommandRename, L"renamed.txt", ERROR_FILENAME_EXCED_RANGE},
        // A name longer than any the device holds.
        {L"", kCommandRename, longest + L"x", ERROR_FILENAME_EXCED_RANGE},
        {L"", kCommandNewFile, longest + L"x", ERROR_FILENAME_EXCED_RANGE},
        // What a 13-character directory leaves, and one more.
        {L"\\abcdefghijkl", kCommandNewFile, std::wstring(247, L'm'), ERROR_FILENAME_EXCED_RANGE},
        {L"\\abcdefghijkl", kCommandNewFile, std::wstring(246, L'm'), 0},
        {L"", kCommandRename, longest, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.directory.substr(0, 20)) + " "
                     + testing::PrintToString(c.name.substr(0, 20)) + " (" + std::to_string(c.name.size()) + ")");
        appState.fileList->showDirectory(c.directory);
        if (c.command == kCommandRename)
            selectRows({rowCount() - 1});  // the one file there
        const std::vector<std::wstring> namesBefore = hostNames(c.directory);
        const Rows rowsBefore = rows();
        const Outcome outcome = typeAndConfirm(c.command, c.name, c.error != 0);
        EXPECT_EQ(outcome.typed, c.name) << "the field takes the whole name";
        if (c.error) {
            EXPECT_TRUE(outcome.stayedOpen);
            EXPECT_EQ(outcome.textAfter, c.name);
            EXPECT_EQ(lastBox(), L"Error|" + systemText(c.error));
            EXPECT_EQ(hostNames(c.directory), namesBefore) << "nothing made, nothing renamed";
            EXPECT_EQ(rows(), rowsBefore);
        } else {
            EXPECT_FALSE(outcome.stayedOpen);
            EXPECT_TRUE(literalExists(c.directory + L"\\" + c.name));
        }
    }
    EXPECT_EQ(readFile(L"\\" + longest), "alpha") << "renamed to the longest name";
    EXPECT_TRUE(literalExists(deep + L"\\old.txt"));
}

TEST_F(FileNameDialogTest, NamesTheDeviceRefusesAreInvalidAndMakeNothing)
{
    makeDir(L"\\d");
    makeFile(L"\\d\\a.txt", "alpha");
    storeText(settings::kPath, L"\\d");
    storeText(settings::kSelectedFileName, L"a");
    start();
    const Rows before = rows();
    ASSERT_EQ(before, (Rows{L"..|", L"a|txt"}));

    // Names the device refuses (the desktop would make "a:b" as it stands)
    // and the platform's devices, as it folds their names.
    const wchar_t* refused[] = {L"dot.", L"space ", L"CON", L"nul.txt", L"Aux", L"COM1", L"lpt9.log",
                                L"nul .txt", L"prn..", L"conin$", L"a:b"};
    for (UINT id : {UINT(kCommandNewFile), UINT(kCommandNewDir), UINT(kCommandRename)}) {
        for (const wchar_t* name : refused) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(name)) + " command " + std::to_string(id));
            const Outcome outcome = typeAndConfirm(id, name, true);
            EXPECT_TRUE(outcome.stayedOpen);
            EXPECT_EQ(outcome.textAfter, name) << "the typed name stays";
            EXPECT_EQ(lastBox(), L"Error|" + systemText(ERROR_INVALID_NAME));
            EXPECT_EQ(hostNames(L"\\d"), (std::vector<std::wstring>{L"a.txt"}));
            EXPECT_EQ(rows(), before);
            EXPECT_EQ(selected(), (std::vector<int>{1}));
        }
    }
    EXPECT_EQ(readFile(L"\\d\\a.txt"), "alpha");

    // Names only like those are made as typed.
    for (const wchar_t* name : {L"com0", L"conx.txt", L"a.nul"})
        EXPECT_FALSE(typeAndConfirm(kCommandNewFile, name).stayedOpen) << testing::PrintToString(std::wstring(name));
    EXPECT_EQ(hostNames(L"\\d"), (std::vector<std::wstring>{L"a.nul", L"a.txt", L"com0", L"conx.txt"}));
}

TEST_F(FileNameDialogTest, RenamingALinkRenamesTheLinkAndLeavesItsTarget)
{
    // Below the root, where a linked directory is a link and no storage card.
    makeDir(L"\\l");
    makeDir(L"\\l\\target");
    makeFile(L"\\l\\target\\in.txt", "inside");
    makeFile(L"\\l\\real.txt", "real");
    link(L"\\l\\card", L"\\l\\target");
    link(L"\\l\\flink.txt", L"\\l\\real.txt");
    storeText(settings::kPath, L"\\l");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"card|", L"target|", L"flink|txt", L"real|txt"}));

    tap(1);
    EXPECT_FALSE(enter(kCommandRename, L"card2").stayedOpen);
    tap(3);
    EXPECT_FALSE(enter(kCommandRename, L"flink2.txt").stayedOpen);

    EXPECT_EQ(readFile(L"\\l\\target\\in.txt"), "inside") << "the target keeps its name";
    EXPECT_EQ(readFile(L"\\l\\real.txt"), "real");
    EXPECT_FALSE(exists(L"\\l\\card"));
    EXPECT_FALSE(exists(L"\\l\\flink.txt"));
    // The new names are links to the same objects.
    EXPECT_EQ(readFile(L"\\l\\card2\\in.txt"), "inside");
    EXPECT_EQ(readFile(L"\\l\\flink2.txt"), "real");
    EXPECT_NE(GetFileAttributesW((harness::deviceDrive() + L"\\l\\card2").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    EXPECT_EQ(rows(), (Rows{L"..|", L"card2|", L"target|", L"flink2|txt", L"real|txt"}));
    // Only the letter case changes: the link itself is that name.
    tap(1);
    EXPECT_FALSE(enter(kCommandRename, L"Card2").stayedOpen);
    EXPECT_EQ(rows()[1], L"Card2|");
    EXPECT_EQ(readFile(L"\\l\\target\\in.txt"), "inside");
    // A link's new name may not replace an object that is there.
    tap(1);
    EXPECT_TRUE(enter(kCommandRename, L"target", true).stayedOpen);
    EXPECT_EQ(readFile(L"\\l\\target\\in.txt"), "inside");
    EXPECT_EQ(readFile(L"\\l\\card2\\in.txt"), "inside");

    // The links go by their new names, as links, before the device is emptied.
    for (const wchar_t* name : {L"\\l\\Card2", L"\\l\\flink2.txt"}) {
        const std::wstring path = harness::deviceDrive() + name;
        ASSERT_TRUE(host::run("/usr/bin/rm", {"-f", "--", host::unixName(path)}));
        EXPECT_TRUE(host::waitUntil(host::absent, path));
    }
}

// The list still shows entries that no longer exist on the disk. The commands must report what the
// file system says and must not add or change rows on the strength of the old listing.
TEST_F(FileNameDialogTest, WhatVanishedBehindTheListIsReportedAndNothingIsMade)
{
    makeDir(L"\\d");
    makeFile(L"\\d\\a.txt", "alpha");
    storeText(settings::kPath, L"\\d");
    storeText(settings::kSelectedFileName, L"a");
    start();
    const Rows before = rows();
    // Deleted directly, without a reload, so the row of a.txt stays selected.
    ASSERT_TRUE(DeleteFileW((harness::deviceDrive() + L"\\d\\a.txt").c_str()));

    const Outcome renamed = enter(kCommandRename, L"b.txt", true);
    EXPECT_TRUE(renamed.stayedOpen);
    // The directory is still there and only the file is missing, hence "file not found" here and
    // "path not found" further down.
    EXPECT_EQ(lastBox(), L"Error|" + systemText(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(exists(L"\\d\\b.txt"));

    // The directory itself has gone: nothing is made, nothing is added.
    ASSERT_TRUE(RemoveDirectoryW((harness::deviceDrive() + L"\\d").c_str()));
    for (UINT id : {UINT(kCommandNewFile), UINT(kCommandNewDir)}) {
        const Outcome made = enter(id, L"n", true);
        EXPECT_TRUE(made.stayedOpen);
        EXPECT_EQ(lastBox(), L"Error|" + systemText(ERROR_PATH_NOT_FOUND));
        // Making the missing directory along with the new entry would be wrong, so \d must still
        // be absent.
        EXPECT_FALSE(exists(L"\\d"));
        EXPECT_EQ(rows(), before);
    }
}

} // namespace
