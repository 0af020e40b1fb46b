// Copy and Move through the real list and the real tree dialog under Wine,
// the harness answering the replace questions: into another directory, onto
// itself, merging, Yes/No/Cancel, failures, the parent entry, nothing
// selected, and what a move deletes and keeps.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fileops/dir_tree_dialog.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/fileops/host_links.h"
#include "tests/fileops/tree_items.h"
#include "tests/harness/host_files.h"
#include "tests/harness/when_shown.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::Rows;

// Runs an action once, when the copy reports that it starts on the given
// item: it stands between the copy and the progress view, passing every
// report on.
class OnProgressItem : public CopyProgress {
public:
    OnProgressItem(std::wstring item, std::function<void()> action) : item_(std::move(item)), action_(std::move(action))
    {
        DirTreeDialog::progressListener = this;
    }
    ~OnProgressItem() override { DirTreeDialog::progressListener = nullptr; }
    OnProgressItem(const OnProgressItem&) = delete;
    OnProgressItem& operator=(const OnProgressItem&) = delete;

    bool ran() const { return ran_; }

    void item(const std::wstring& source) override
    {
        DirTreeDialog::shown()->progressTexts.item(source);
        if (!ran_ && source == item_) {
            ran_ = true;
            action_();
        }
    }
    ReplaceAnswer askReplace(const std::wstring& source, const std::wstring& target) override
    {
        return DirTreeDialog::shown()->progressTexts.askReplace(source, target);
    }
    void error(unsigned long code) override { DirTreeDialog::shown()->progressTexts.error(code); }

private:
    std::wstring item_;
    std::function<void()> action_;
    bool ran_ = false;
};

using harness::systemText;

std::wstring errorBox(DWORD code) { return L"Error: " + systemText(code); }


using tree_test::next;
using tree_test::textOf;

// Opens the tree down the names below Root and selects the last one.
void selectNode(const std::vector<std::wstring>& names)
{
    HTREEITEM item = next(nullptr, TVGN_ROOT);
    for (const std::wstring& name : names) {
        SendMessageW(tree_test::shownTree(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        HTREEITEM found = nullptr;
        for (HTREEITEM child = next(item, TVGN_CHILD); child && !found; child = next(child, TVGN_NEXT))
            if (textOf(child) == name)
                found = child;
        ASSERT_NE(found, nullptr) << "no node";
        item = found;
    }
    SendMessageW(tree_test::shownTree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

// A folder beside the device's own on the host: outside the device, reached
// from it only through links. Made empty, removed with what it holds once
// the links to it are gone (a link whose target went stays on the device).
class BesideTheDevice {
public:
    explicit BesideTheDevice(host::Links& links) : links_(links)
    {
        std::string device = host::unixName(harness::deviceDrive() + L"\\");
        while (!device.empty() && device.back() == '/')
            device.pop_back();
        unix_ = device.substr(0, device.rfind('/')) + "/beside-" + std::to_string(GetCurrentProcessId());
        folder_ = L"Z:" + host::wide(unix_);
        for (wchar_t& unit : folder_)
            if (unit == L'/')
                unit = L'\\';
        CreateDirectoryW(folder_.c_str(), nullptr);
    }
    ~BesideTheDevice()
    {
        links_.removeAll();
        if (host::run("/usr/bin/rm", {"-rf", "--", unix_}))
            host::waitUntil(host::absent, folder_);
    }
    BesideTheDevice(const BesideTheDevice&) = delete;
    BesideTheDevice& operator=(const BesideTheDevice&) = delete;

    // The Windows path of a name in it.
    std::wstring path(const std::wstring& name) const { return folder_ + L"\\" + name; }

private:
    host::Links& links_;
    std::string unix_;
    std::wstring folder_;
};

void writeWhole(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot make file";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
    CloseHandle(file);
}

// The names in a directory (a Windows path), "." and ".." left out.
std::vector<std::wstring> namesIn(const std::wstring& directory)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return names;
}

// Taps a column header as the user does.
void tapHeader(int column)
{
    HWND header = reinterpret_cast<HWND>(SendMessageW(panel_test::PanelTest::list(), LVM_GETHEADER, 0, 0));
    RECT bounds = {};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&bounds));
    harness::tapAt(header, POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
    harness::pumpInput(20);
}

class CopyMoveTest : public panel_test::PanelTest {
protected:
    void TearDown() override
    {
        links.removeAll();
        panel_test::PanelTest::TearDown();
    }

    // A link at a device path of the test drive to another one.
    void link(const std::wstring& path, const std::wstring& target)
    {
        const std::wstring drive = harness::deviceDrive();
        ASSERT_TRUE(links.make(drive + path, drive + target)) << "the host made no link";
    }

    host::Links links;

    // Lists directory with these rows selected.
    void startIn(const std::wstring& directory, const std::vector<int>& selection)
    {
        storeText(settings::kPath, directory);
        start();
        selectRows(selection);
    }

    // The list's Copy or Move on the selection, the tree's OK on the node
    // named by target (empty: Root), answers to the questions that follow.
    // progressText keeps the count the progress view showed at the end.
    // beforeOk runs once the node is picked, before the OK.
    void transfer(UINT listCommand, const std::vector<std::wstring>& target, const std::vector<int>& answers = {},
                  const std::function<void()>& beforeOk = nullptr)
    {
        expectTree(target, answers, beforeOk);
        command(listCommand);
        harness::pumpMessages(20);
    }

    // The script's steps for the tree dialog and the questions after it.
    void expectTree(const std::vector<std::wstring>& target, const std::vector<int>& answers = {},
                    const std::function<void()>& beforeOk = nullptr)
    {
        ui.onDialog([this, target, beforeOk](HWND window) {
            harness::whenShown(window, [this, target, window, beforeOk] {
                selectNode(target);
                if (beforeOk)
                    beforeOk();
                SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
                // The progress view stays until the dialog is closed.
                if (const DirTreeDialog* shown = DirTreeDialog::shown())
                    progressText = harness::windowText(shown->progressCount);
                if (IsWindow(window))
                    PostMessageW(window, WM_CLOSE, 0, 0);
            });
        });
        for (int answer : answers)
            ui.answerMessageBox(answer);
    }

    // Captions and texts of the message boxes the script met since the mark.
    std::vector<std::wstring> boxes() const
    {
        std::vector<std::wstring> texts;
        for (size_t i = mark; i < ui.seen().size(); ++i) {
            const harness::Seen& seen = ui.seen()[i];
            if (seen.kind == harness::Seen::Kind::MessageBox)
                texts.push_back(seen.caption + L": " + seen.text);
        }
        return texts;
    }
    void markSeen() { mark = ui.seen().size(); }

    size_t mark = 0;

    std::wstring progressText;

    // Lists directory again, with the list started if it is not yet.
    void showDirectory(const std::wstring& directory)
    {
        if (!appState.fileList)
            start();
        appState.fileList->showDirectory(directory);
    }

    // A row's name as the list shows it in its Name and Ext columns.
    static std::wstring nameAt(int row)
    {
        return cell(row, 1).empty() ? cell(row, 0) : cell(row, 0) + L"." + cell(row, 1);
    }
    static std::vector<std::wstring> selectedNames()
    {
        std::vector<std::wstring> names;
        for (int row : selected())
            names.push_back(nameAt(row));
        return names;
    }
};

TEST_F(CopyMoveTest, CopiesFilesAndTreesIntoAnotherDirectoryAndLeavesTheListAsItWas)
{
    makeDir(L"\\src");
    makeDir(L"\\src\\d");
    makeDir(L"\\src\\d\\e");
    makeFile(L"\\src\\d\\e\\deep.txt", "deep");
    makeFile(L"\\src\\a.txt", "alpha");
    makeDir(L"\\dst");
    // Rows: .., d, a.txt; the parent entry is passed over.
    startIn(L"\\src", {0, 1, 2});
    transfer(kCommandCopy, {L"dst"});
    EXPECT_EQ(readFile(L"\\dst\\a.txt"), "alpha");
    EXPECT_EQ(readFile(L"\\dst\\d\\e\\deep.txt"), "deep");
    EXPECT_TRUE(exists(L"\\src\\a.txt"));
    EXPECT_EQ(rows(), (Rows{L"..|", L"d|", L"a|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(progressText, L"3") << "d, e, deep.txt and a.txt from 0, no \".\" or \"..\" among them";
    EXPECT_TRUE(boxes().empty());
}

// The stylus's way to Copy: the pen held on one row of a selection of
// several opens the menu for all of them, and all of them are copied.
TEST_F(CopyMoveTest, APenHeldOnARowOfASelectionCopiesTheWholeSelection)
{
    makeDir(L"\\src");
    makeDir(L"\\src\\d");
    makeFile(L"\\src\\d\\in.txt", "in");
    makeFile(L"\\src\\a.txt", "alpha");
    makeFile(L"\\src\\b.txt", "beta");
    makeDir(L"\\dst");
    // Rows: .., d, a.txt, b.txt; d and b.txt selected.
    startIn(L"\\src", {1});
    tapWith(VK_CONTROL, 3);
    ASSERT_EQ(selected(), (std::vector<int>{1, 3}));
    ui.pickMenuItem(kCommandCopy);
    expectTree({L"dst"});
    POINT at = rowPoint(3);
    ClientToScreen(list(), &at);
    harness::whilePumping([&] {
        Sleep(GetDoubleClickTime() + 50);  // not a double tap with the Ctrl tap
        harness::penMove(at);
        harness::penDown(at);
        Sleep(pocketpc::holdTime() + 400);
        harness::penUp(at);
        Sleep(300);
    });
    harness::pumpMessages(50);
    ASSERT_FALSE(ui.seen().empty());
    EXPECT_EQ(menuTexts(ui.seen()[0]), (std::vector<std::wstring>{L"Copy", L"Move", L"-", L"Delete"}));
    EXPECT_EQ(readFile(L"\\dst\\d\\in.txt"), "in");
    EXPECT_EQ(readFile(L"\\dst\\b.txt"), "beta");
    EXPECT_FALSE(exists(L"\\dst\\a.txt"));
    EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(ui.finished()) << ui.problems();
}

TEST_F(CopyMoveTest, ACopyOntoItselfGetsTheCopyNameAndASecondAsksToReplaceTheFirst)
{
    makeDir(L"\\w");
    makeDir(L"\\w\\d");
    makeFile(L"\\w\\d\\in.txt", "in");
    makeFile(L"\\w\\a.txt", "one");
    startIn(L"\\w", {1, 2});
    transfer(kCommandCopy, {L"w"});
    EXPECT_EQ(readFile(L"\\w\\a.txt.copy"), "one");
    EXPECT_EQ(readFile(L"\\w\\d.copy\\in.txt"), "in");
    EXPECT_EQ(rows(), (Rows{L"..|", L"d|", L"d.copy|", L"a|txt", L"a.txt|copy"}));
    EXPECT_EQ(selected(), (std::vector<int>{1, 3})) << "d and a.txt, wherever the new rows put them";

    // The second copy of a.txt onto itself asks; No keeps the first copy.
    makeFile(L"\\w\\a.txt", "two");
    selectRows({3});
    markSeen();
    transfer(kCommandCopy, {L"w"}, {IDNO});
    EXPECT_EQ(readFile(L"\\w\\a.txt.copy"), "one");
    selectRows({3});
    transfer(kCommandCopy, {L"w"}, {IDYES});
    EXPECT_EQ(readFile(L"\\w\\a.txt.copy"), "two");
    const std::wstring question = L"Confirm: Replace \\w\\a.txt.copy with \\w\\a.txt?";
    EXPECT_EQ(boxes(), (std::vector<std::wstring>{question, question}));
}

TEST_F(CopyMoveTest, MergingAsksOnlyForFilesOnBothSidesAndTheAnswerDecides)
{
    const struct {
        const char* name;
        int answer;
        std::string replaced;  // \dst\d\both.txt afterwards
        bool laterCopied;      // \dst\d\z.txt, listed after both.txt's directory
        bool result;           // the dialog stays open on false
    } cases[] = {
        {"Yes", IDYES, "new", true, true},
        {"No", IDNO, "old", true, true},
        {"Cancel", IDCANCEL, "old", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::clearDevice();
        makeDir(L"\\src");
        makeDir(L"\\src\\d");
        makeDir(L"\\src\\d\\a");
        makeFile(L"\\src\\d\\a\\both.txt", "new");
        makeFile(L"\\src\\d\\only.txt", "only");
        makeDir(L"\\src\\z");
        makeFile(L"\\src\\z\\z.txt", "z");
        makeDir(L"\\dst");
        makeDir(L"\\dst\\d");
        makeDir(L"\\dst\\d\\a");
        makeFile(L"\\dst\\d\\a\\both.txt", "old");
        makeFile(L"\\dst\\d\\mine.txt", "mine");
        if (!appState.fileList)
            start();
        appState.fileList->showDirectory(L"\\src");
        selectRows({1, 2});  // d, z
        markSeen();
        transfer(kCommandCopy, {L"dst"}, {c.answer});
        EXPECT_EQ(readFile(L"\\dst\\d\\a\\both.txt"), c.replaced);
        EXPECT_EQ(readFile(L"\\dst\\d\\mine.txt"), "mine");
        EXPECT_EQ(exists(L"\\dst\\z\\z.txt"), c.laterCopied);
        EXPECT_EQ(boxes(), (std::vector<std::wstring>{
                               L"Confirm: Replace \\dst\\d\\a\\both.txt with \\src\\d\\a\\both.txt?"}));
    }
}

TEST_F(CopyMoveTest, AMoveDeletesWhatItCopiedWholeAndKeepsWhatASkipLeftBehind)
{
    makeDir(L"\\src");
    makeDir(L"\\src\\d");
    makeFile(L"\\src\\d\\kept.txt", "src");
    makeFile(L"\\src\\a.txt", "a");
    makeFile(L"\\src\\b.txt", "b");
    makeFile(L"\\src\\c.txt", "c");
    makeDir(L"\\dst");
    makeDir(L"\\dst\\d");
    makeFile(L"\\dst\\d\\kept.txt", "dst");
    // Rows: .., d, a.txt, b.txt, c.txt; d holds a file the answer No keeps.
    startIn(L"\\src", {1, 2, 4});
    transfer(kCommandMove, {L"dst"}, {IDNO});
    EXPECT_EQ(readFile(L"\\src\\d\\kept.txt"), "src");
    EXPECT_EQ(readFile(L"\\dst\\d\\kept.txt"), "dst");
    EXPECT_FALSE(exists(L"\\src\\a.txt"));
    EXPECT_FALSE(exists(L"\\src\\c.txt"));
    EXPECT_EQ(readFile(L"\\dst\\a.txt"), "a");
    EXPECT_EQ(readFile(L"\\dst\\c.txt"), "c");
    EXPECT_EQ(rows(), (Rows{L"..|", L"d|", L"b|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{1}));
}

TEST_F(CopyMoveTest, AMoveStoppedByAnErrorOrCancelDeletesNothing)
{
    makeDir(L"\\src");
    makeFile(L"\\src\\a.txt", "a");
    makeFile(L"\\src\\b.txt", "b");
    makeFile(L"\\src\\c.txt", "c");
    makeDir(L"\\dst");
    makeFile(L"\\dst\\b.txt", "old");
    setAttributes(L"\\dst\\b.txt", FILE_ATTRIBUTE_READONLY);
    startIn(L"\\src", {1, 2, 3});
    // Yes cannot replace the read-only target: its error stops the move.
    transfer(kCommandMove, {L"dst"}, {IDYES, IDOK});
    EXPECT_TRUE(exists(L"\\src\\a.txt")) << "copied whole before the error, still not deleted";
    EXPECT_TRUE(exists(L"\\dst\\a.txt"));
    EXPECT_EQ(readFile(L"\\dst\\b.txt"), "old");
    EXPECT_FALSE(exists(L"\\dst\\c.txt"));
    EXPECT_EQ(boxes(), (std::vector<std::wstring>{L"Confirm: Replace \\dst\\b.txt with \\src\\b.txt?",
                                                  errorBox(ERROR_ACCESS_DENIED)}));

    setAttributes(L"\\dst\\b.txt", FILE_ATTRIBUTE_NORMAL);
    markSeen();
    selectRows({1, 2, 3});
    transfer(kCommandMove, {L"dst"}, {IDCANCEL});
    EXPECT_EQ(rows(), (Rows{L"..|", L"a|txt", L"b|txt", L"c|txt"}));
    EXPECT_TRUE(exists(L"\\src\\a.txt"));
    EXPECT_TRUE(exists(L"\\src\\b.txt"));
    EXPECT_FALSE(exists(L"\\dst\\c.txt"));
}

TEST_F(CopyMoveTest, AMoveIntoTheCurrentDirectoryUnderAnySpellingDoesNothing)
{
    makeDir(L"\\Here");
    makeFile(L"\\Here\\a.txt", "a");
    makeDir(L"\\Here\\d");
    makeFile(L"\\Here\\d\\in.txt", "in");
    // The list holds "\here" as a spelling of the same directory.
    startIn(L"\\here", {1, 2});
    transfer(kCommandMove, {L"Here"});
    EXPECT_EQ(readFile(L"\\Here\\a.txt"), "a");
    EXPECT_EQ(readFile(L"\\Here\\d\\in.txt"), "in");
    EXPECT_FALSE(exists(L"\\Here\\a.txt.copy"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CopyMoveTest, ADirectoryIntoItsOwnSubtreeIsRefusedBeforeAnythingIsMade)
{
    makeDir(L"\\d");
    makeDir(L"\\d\\inner");
    makeFile(L"\\a.txt", "a");
    for (UINT listCommand : {kCommandCopy, kCommandMove}) {
        markSeen();
        if (!appState.fileList)
            startIn(L"", {});
        // Rows: d, a.txt.
        selectRows({0, 1});
        transfer(listCommand, {L"d", L"inner"}, {IDOK});
        EXPECT_FALSE(exists(L"\\d\\inner\\a.txt"));
        EXPECT_FALSE(exists(L"\\d\\inner\\d"));
        EXPECT_TRUE(exists(L"\\a.txt"));
        const std::wstring verb = listCommand == kCommandCopy ? L"copy" : L"move";
        EXPECT_EQ(boxes(), (std::vector<std::wstring>{L"Error: Cannot " + verb + L" \\d into itself."}));
    }
    // A sibling whose name begins with the directory's is not inside it.
    makeDir(L"\\dd");
    markSeen();
    selectRows({0});
    transfer(kCommandCopy, {L"dd"});
    EXPECT_TRUE(exists(L"\\dd\\d\\inner"));
    EXPECT_TRUE(boxes().empty());
}

// A link on the target's way that leads into the directory itself: the
// names differ, the objects do not.
TEST_F(CopyMoveTest, ADirectoryIntoItsOwnSubtreeThroughALinkIsRefusedToo)
{
    makeDir(L"\\d");
    makeDir(L"\\d\\inner");
    link(L"\\card", L"\\d");
    for (UINT listCommand : {kCommandCopy, kCommandMove}) {
        markSeen();
        if (!appState.fileList)
            startIn(L"", {});
        // Rows: card, d.
        selectRows({1});
        transfer(listCommand, {L"card", L"inner"}, {IDOK});
        EXPECT_FALSE(exists(L"\\d\\inner\\d"));
        EXPECT_TRUE(exists(L"\\d\\inner"));
        const std::wstring verb = listCommand == kCommandCopy ? L"copy" : L"move";
        EXPECT_EQ(boxes(), (std::vector<std::wstring>{L"Error: Cannot " + verb + L" \\d into itself."}));
    }
}

TEST_F(CopyMoveTest, NothingSelectedCopiesNothingAndAMoveThenSelectsRowZero)
{
    makeDir(L"\\src");
    makeFile(L"\\src\\a.txt", "a");
    makeDir(L"\\dst");
    startIn(L"\\src", {});
    transfer(kCommandCopy, {L"dst"});
    EXPECT_FALSE(exists(L"\\dst\\a.txt"));
    EXPECT_TRUE(selected().empty());
    transfer(kCommandMove, {L"dst"});
    EXPECT_FALSE(exists(L"\\dst\\a.txt"));
    EXPECT_EQ(selected(), (std::vector<int>{0}));
}

// The copy says what it left out, and a move keeps the tree that holds it.
TEST_F(CopyMoveTest, ALinkedDirectoryInsideATreeIsNotFollowedAndAMoveKeepsThatTree)
{
    makeDir(L"\\src");
    makeDir(L"\\src\\t");
    makeFile(L"\\src\\t\\mine.txt", "mine");
    link(L"\\src\\t\\loop", L"\\src");
    makeFile(L"\\src\\plain.txt", "plain");
    makeDir(L"\\dst");
    // Rows: .., t, plain.txt.
    startIn(L"\\src", {1, 2});
    transfer(kCommandMove, {L"dst"}, {IDOK});
    EXPECT_EQ(boxes(), (std::vector<std::wstring>{L"Error: 1 linked directory was not copied: \\src\\t\\loop"}));
    EXPECT_EQ(readFile(L"\\dst\\t\\mine.txt"), "mine");
    EXPECT_FALSE(exists(L"\\dst\\t\\loop"));
    EXPECT_EQ(readFile(L"\\dst\\plain.txt"), "plain");
    EXPECT_TRUE(exists(L"\\src\\t\\mine.txt")) << "the tree with the uncopied link stays";
    EXPECT_TRUE(exists(L"\\src\\t\\loop"));
    EXPECT_FALSE(exists(L"\\src\\plain.txt"));
    EXPECT_EQ(rows(), (Rows{L"..|", L"t|"}));
}

TEST_F(CopyMoveTest, LongPathsAreCopiedAndMovedLiterally)
{
    const std::wstring longName(200, L'n');
    makeDir(L"\\src");
    makeLongFile(L"\\src\\" + longName, "long");
    makeDir(L"\\dst");
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + harness::deviceDrive() + L"\\dst\\" + longName.substr(0, 100) + L"d").c_str(), nullptr));
    storeText(settings::kPath, L"\\src");
    start();
    selectRows({1});
    transfer(kCommandMove, {L"dst", longName.substr(0, 100) + L"d"});
    const std::wstring into = L"\\dst\\" + longName.substr(0, 100) + L"d\\";
    EXPECT_TRUE(longExists(into + longName));
    EXPECT_FALSE(longExists(L"\\src\\" + longName));
    EXPECT_EQ(rows(), (Rows{L"..|"}));
}

// A source file that goes or is held by another program while the copy runs:
// the move stops there with the reason, deletes nothing, and a Yes to replace
// never deletes a target that nothing can replace.
TEST_F(CopyMoveTest, ASourceThatVanishesOrIsHeldStopsTheMoveAndKeepsEveryFile)
{
    const struct {
        const char* name;
        bool held;          // held open with no sharing, else deleted
        bool targetExists;  // \dst\b.txt is there already: the question comes
    } cases[] = {
        {"vanished", false, false},
        {"vanished at the question", false, true},
        {"held", true, false},
        {"held at the question", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::clearDevice();
        makeDir(L"\\src");
        makeFile(L"\\src\\a.txt", "a");
        makeFile(L"\\src\\b.txt", "b");
        makeFile(L"\\src\\c.txt", "c");
        makeDir(L"\\dst");
        if (c.targetExists)
            makeFile(L"\\dst\\b.txt", "old");
        if (!appState.fileList)
            start();
        appState.fileList->showDirectory(L"\\src");
        selectRows({1, 2, 3});
        markSeen();
        const std::wstring b = harness::deviceDrive() + L"\\src\\b.txt";
        HANDLE holder = INVALID_HANDLE_VALUE;
        if (c.held)
            holder = CreateFileW(b.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        OnProgressItem vanish(L"\\src\\b.txt", [&] {
            if (!c.held)
                EXPECT_TRUE(DeleteFileW(b.c_str()));
        });
        std::vector<int> answers;
        if (c.targetExists)
            answers.push_back(IDYES);
        answers.push_back(IDOK);
        transfer(kCommandMove, {L"dst"}, answers);
        if (holder != INVALID_HANDLE_VALUE)
            CloseHandle(holder);
        EXPECT_TRUE(vanish.ran());

        EXPECT_EQ(readFile(L"\\src\\a.txt"), "a") << "copied whole before the stop, and kept";
        EXPECT_EQ(readFile(L"\\dst\\a.txt"), "a");
        EXPECT_EQ(exists(L"\\src\\b.txt"), c.held);
        EXPECT_EQ(exists(L"\\dst\\b.txt"), c.targetExists);
        if (c.targetExists)
            EXPECT_EQ(readFile(L"\\dst\\b.txt"), "old");
        EXPECT_EQ(readFile(L"\\src\\c.txt"), "c");
        EXPECT_FALSE(exists(L"\\dst\\c.txt"));
        std::vector<std::wstring> expected;
        if (c.targetExists)
            expected.push_back(L"Confirm: Replace \\dst\\b.txt with \\src\\b.txt?");
        expected.push_back(errorBox(c.held ? ERROR_SHARING_VIOLATION : ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(boxes(), expected);
        EXPECT_EQ(rows(), (Rows{L"..|", L"a|txt", L"b|txt", L"c|txt"})) << "the list is not changed";
    }
}

// A directory of the selection, or below it, that goes while the copy runs
// gets no copy made for it.
TEST_F(CopyMoveTest, ADirectoryThatVanishesGetsNoCopyAndStopsTheMove)
{
    makeDir(L"\\src");
    makeDir(L"\\src\\d");
    makeDir(L"\\src\\d\\inner");
    makeFile(L"\\src\\d\\inner\\f.txt", "f");
    makeFile(L"\\src\\d\\e.txt", "e");
    makeDir(L"\\dst");
    startIn(L"\\src", {1});
    const std::wstring drive = harness::deviceDrive();
    OnProgressItem vanish(L"\\src\\d\\inner", [&] {
        EXPECT_TRUE(DeleteFileW((drive + L"\\src\\d\\inner\\f.txt").c_str()));
        EXPECT_TRUE(RemoveDirectoryW((drive + L"\\src\\d\\inner").c_str()));
    });
    transfer(kCommandMove, {L"dst"}, {IDOK});
    ASSERT_TRUE(vanish.ran());
    EXPECT_FALSE(exists(L"\\dst\\d\\inner"));
    EXPECT_EQ(readFile(L"\\src\\d\\e.txt"), "e");
    EXPECT_EQ(boxes(), (std::vector<std::wstring>{errorBox(ERROR_FILE_NOT_FOUND)}));
}

// The picked directory gone before the OK, or a storage card taken out
// before or during the copy: the reason is shown, nothing is made in its
// place, and a move keeps every source.
TEST_F(CopyMoveTest, ATargetThatIsGoneStopsTheMoveWithTheReasonAndKeepsTheSources)
{
    const struct {
        const char* name;
        bool card;          // the target is a card (a link to a folder) rather than a directory
        bool duringCopy;    // gone when the copy reaches b.txt, else before the OK
        DWORD error;        // the reason shown: Wine finds no file through a link whose folder went
    } cases[] = {
        {"directory gone", false, false, ERROR_PATH_NOT_FOUND},
        {"card taken out", true, false, ERROR_FILE_NOT_FOUND},
        {"card taken out while copying", true, true, ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A card link answers, and so goes as a link, only while its folder is there.
        CreateDirectoryW((harness::deviceDrive() + L"\\card").c_str(), nullptr);
        links.removeAll();
        harness::clearDevice();
        makeDir(L"\\src");
        makeFile(L"\\src\\a.txt", "a");
        makeFile(L"\\src\\b.txt", "b");
        makeDir(L"\\src\\d");
        makeFile(L"\\src\\d\\in.txt", "in");
        makeDir(L"\\card");
        if (c.card)
            link(L"\\Storage Card", L"\\card");
        if (!appState.fileList)
            start();
        appState.fileList->showDirectory(L"\\src");
        selectRows({1, 2, 3});  // d, a.txt, b.txt
        markSeen();
        // The card's folder goes as a card does: by the host, behind the platform's back.
        const std::string folder = host::unixName(harness::deviceDrive() + L"\\card");
        const auto takeOut = [&] {
            ASSERT_TRUE(host::run("/usr/bin/rm", {"-rf", "--", folder}));
            ASSERT_TRUE(host::waitUntil(host::absent, harness::deviceDrive() + L"\\card"));
        };
        OnProgressItem during(c.duringCopy ? L"\\src\\b.txt" : L"(never)", takeOut);
        transfer(kCommandMove, {c.card ? L"Storage Card" : L"card"}, {IDOK}, [&] {
            if (!c.duringCopy)
                takeOut();
        });
        EXPECT_EQ(during.ran(), c.duringCopy);
        EXPECT_FALSE(exists(L"\\card")) << "nothing made where the target was";
        EXPECT_EQ(readFile(L"\\src\\a.txt"), "a");
        EXPECT_EQ(readFile(L"\\src\\b.txt"), "b");
        EXPECT_EQ(readFile(L"\\src\\d\\in.txt"), "in");
        EXPECT_EQ(boxes(), (std::vector<std::wstring>{errorBox(c.error)}));
        EXPECT_EQ(rows(), (Rows{L"..|", L"d|", L"a|txt", L"b|txt"}));
    }
    makeDir(L"\\card");
}

// Another spelling of the current directory, in any script, is the current
// directory: a copy there makes ".copy" names and a move does nothing, with
// no question whose Yes would delete the source.
TEST_F(CopyMoveTest, TheCurrentDirectoryUnderAnotherSpellingInAnyScriptIsItself)
{
    const struct {
        const wchar_t* stored;
        const wchar_t* listed;
        const wchar_t* file;
    } cases[] = {
        {L"Папка", L"папка", L"Файл.txt"},
        {L"Φίλοι", L"ΦΊΛΟΙ", L"αρχείο.txt"},
        {L"Dossier été", L"DOSSIER ÉTÉ", L"fiché.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        harness::clearDevice();
        const std::wstring directory = L"\\" + std::wstring(c.stored);
        const std::wstring source = directory + L"\\" + c.file;
        makeDir(directory);
        makeFile(source, "mine");
        if (!appState.fileList)
            start();
        appState.fileList->showDirectory(L"\\" + std::wstring(c.listed));
        selectRows({1});
        markSeen();
        transfer(kCommandMove, {c.stored});
        EXPECT_EQ(readFile(source), "mine");
        EXPECT_FALSE(exists(source + L".copy"));
        selectRows({1});
        transfer(kCommandCopy, {c.stored});
        EXPECT_EQ(readFile(source), "mine");
        EXPECT_EQ(readFile(source + L".copy"), "mine");
        EXPECT_TRUE(boxes().empty());
    }
}

// A target reached through a link to the source's own directory is the
// source: Yes at its replace question deletes nothing, and the copy that
// follows reports the existing file.
TEST_F(CopyMoveTest, YesToReplaceTheSourceItselfThroughALinkDeletesNothing)
{
    makeDir(L"\\Папка");
    makeFile(L"\\Папка\\Файл.txt", "mine");
    link(L"\\view", L"\\Папка");
    for (UINT listCommand : {kCommandCopy, kCommandMove}) {
        if (!appState.fileList)
            startIn(L"\\Папка", {});
        selectRows({1});
        markSeen();
        transfer(listCommand, {L"view"}, {IDYES, IDOK});
        EXPECT_EQ(readFile(L"\\Папка\\Файл.txt"), "mine");
        EXPECT_EQ(boxes(), (std::vector<std::wstring>{L"Confirm: Replace \\view\\Файл.txt with \\Папка\\Файл.txt?",
                                                      errorBox(ERROR_FILE_EXISTS)}));
        EXPECT_EQ(rows(), (Rows{L"..|", L"Файл|txt"}));
    }
}

// Two names that the file system takes for one (the host keeps both):
// copied into a directory the copy makes, the second still asks before it
// replaces the first.
TEST_F(CopyMoveTest, ASecondNameForOneFileAsksAlsoInADirectoryTheCopyMade)
{
    makeDir(L"\\src");
    makeDir(L"\\src\\d");
    makeFile(L"\\src\\d\\a.txt", "lower");
    makeDir(L"\\dst");
    const std::wstring drive = harness::deviceDrive();
    ASSERT_TRUE(host::run("/usr/bin/cp", {host::unixName(drive + L"\\src\\d\\a.txt"),
                                          host::unixName(drive + L"\\src\\d") + "/A.txt"}));
    const auto listed = [&drive] {
        int count = 0;
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW((drive + L"\\src\\d\\*.txt").c_str(), &data);
        if (search == INVALID_HANDLE_VALUE)
            return 0;
        do
            ++count;
        while (FindNextFileW(search, &data));
        FindClose(search);
        return count;
    };
    ASSERT_TRUE(harness::pumpUntil([&] { return listed() == 2; }, 5000)) << "the host made no second name";
    startIn(L"\\src", {1});
    transfer(kCommandCopy, {L"dst"}, {IDNO});
    const std::vector<std::wstring> seen = boxes();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind(L"Confirm: Replace \\dst\\d\\", 0), 0u) << "asked of whichever came second";
    EXPECT_EQ(readFile(L"\\dst\\d\\a.txt"), "lower");
}

// \Dst\note.txt is a link, to a file beside the device or to another device
// file: an answer to the replace question never reaches what it points to
// (checked byte for byte after every answer); Yes replaces the link itself.
TEST_F(CopyMoveTest, ReplacingALinkReplacesTheLinkNeverWhatItPointsTo)
{
    BesideTheDevice beside(links);
    const struct {
        const char* name;
        UINT command;
        int answer;
        bool toDeviceFile;  // the link points to \Other\note.txt, else beside the device
        bool merge;         // \Src\d\note.txt copied into \Dst\d, else \Src\note.txt into \Dst
    } cases[] = {
        {"copy, Yes", kCommandCopy, IDYES, false, false},
        {"copy, No", kCommandCopy, IDNO, false, false},
        {"copy, Cancel", kCommandCopy, IDCANCEL, false, false},
        {"move, Yes", kCommandMove, IDYES, false, false},
        {"move, No", kCommandMove, IDNO, false, false},
        {"move, Cancel", kCommandMove, IDCANCEL, false, false},
        {"merge, Yes", kCommandCopy, IDYES, false, true},
        {"merge move, Yes", kCommandMove, IDYES, false, true},
        {"merge, Cancel", kCommandCopy, IDCANCEL, false, true},
        {"device file, Yes", kCommandCopy, IDYES, true, false},
        {"device file, move, Yes", kCommandMove, IDYES, true, false},
    };
    const std::wstring drive = harness::deviceDrive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        links.removeAll();
        harness::clearDevice();
        const std::wstring pointedTo = c.toDeviceFile ? drive + L"\\Other\\note.txt" : beside.path(L"note.txt");
        makeDir(L"\\Other");
        writeWhole(pointedTo, "outside");
        const std::wstring from = c.merge ? L"\\Src\\d" : L"\\Src";
        const std::wstring into = c.merge ? L"\\Dst\\d" : L"\\Dst";
        makeDir(L"\\Src");
        makeDir(L"\\Dst");
        if (c.merge) {
            makeDir(from);
            makeDir(into);
        }
        makeFile(from + L"\\note.txt", "new");
        ASSERT_TRUE(links.make(drive + into + L"\\note.txt", pointedTo));
        showDirectory(L"\\Src");
        selectRows({1});
        markSeen();
        transfer(c.command, {L"Dst"}, {c.answer});

        EXPECT_EQ(harness::fileBytes(pointedTo), "outside");
        EXPECT_EQ(boxes(), (std::vector<std::wstring>{L"Confirm: Replace " + into + L"\\note.txt with " + from
                                                      + L"\\note.txt?"}));
        const bool replaced = c.answer == IDYES;
        EXPECT_EQ(readFile(into + L"\\note.txt"), replaced ? "new" : "outside");
        EXPECT_EQ(exists(from + L"\\note.txt"), !(replaced && c.command == kCommandMove));
        // No longer a link: what it pointed to changes alone.
        writeWhole(pointedTo, "changed");
        EXPECT_EQ(readFile(into + L"\\note.txt"), replaced ? "new" : "changed");
    }
}

// A directory of the same name at the target that is a link out of the
// device is not merged into: nothing beside the device is written, the copy
// says what it left out, and a move keeps it.
TEST_F(CopyMoveTest, ATargetDirectoryThatIsALinkIsNotMergedInto)
{
    BesideTheDevice beside(links);
    for (UINT listCommand : {kCommandCopy, kCommandMove}) {
        SCOPED_TRACE(listCommand);
        links.removeAll();
        harness::clearDevice();
        writeWhole(beside.path(L"note.txt"), "outside");
        makeDir(L"\\Src");
        makeDir(L"\\Src\\d");
        makeFile(L"\\Src\\d\\note.txt", "new");
        makeFile(L"\\Src\\plain.txt", "plain");
        makeDir(L"\\Dst");
        ASSERT_TRUE(links.make(harness::deviceDrive() + L"\\Dst\\d", beside.path(L"")));
        showDirectory(L"\\Src");
        selectRows({1, 2});  // d, plain.txt
        markSeen();
        transfer(listCommand, {L"Dst"}, {IDOK});
        EXPECT_EQ(boxes(), (std::vector<std::wstring>{L"Error: 1 linked directory was not copied: \\Src\\d"}));
        EXPECT_EQ(harness::fileBytes(beside.path(L"note.txt")), "outside");
        EXPECT_EQ(namesIn(beside.path(L"")), (std::vector<std::wstring>{L"note.txt"}));
        EXPECT_EQ(readFile(L"\\Src\\d\\note.txt"), "new");
        EXPECT_EQ(readFile(L"\\Dst\\plain.txt"), "plain");
        EXPECT_EQ(exists(L"\\Src\\plain.txt"), listCommand == kCommandCopy);
    }
}

// On a file system that fills up: a replace keeps the old file whole until
// its replacement is complete, and a copy that fails part way leaves nothing
// under the name; a move keeps its source.
TEST_F(CopyMoveTest, ACopyThatFillsTheDiskKeepsTheOldFileAndLeavesNoPartOfTheNew)
{
    const std::string oldBytes(300000, 'o');
    std::string newBytes(600000, 'n');
    newBytes[123457] = 'x';
    const struct {
        const char* name;
        wchar_t letter;
        UINT command;
        bool replace;    // \dst holds the old file, and Yes answers the question
        bool inNewDir;   // the file lies in \src\d, copied as a whole directory
    } cases[] = {
        {"replace", L'K', kCommandCopy, true, false},
        {"replace, move", L'L', kCommandMove, true, false},
        {"new file", L'M', kCommandCopy, false, false},
        {"new file, move", L'N', kCommandMove, false, false},
        {"new file in a new directory", L'O', kCommandCopy, false, true},
    };
    wchar_t home[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, home);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host::TmpfsDrive small(c.letter, 1 << 20);
        if (!small.ready())
            GTEST_SKIP() << "no file system of its own could be mounted";
        const std::wstring drive = small.drive();
        ASSERT_TRUE(SetCurrentDirectoryW((drive + L"\\").c_str()));
        const std::wstring from = c.inNewDir ? L"\\src\\d" : L"\\src";
        const std::wstring into = c.inNewDir ? L"\\dst\\d" : L"\\dst";
        ASSERT_TRUE(CreateDirectoryW((drive + L"\\src").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((drive + L"\\dst").c_str(), nullptr));
        if (c.inNewDir)
            ASSERT_TRUE(CreateDirectoryW((drive + from).c_str(), nullptr));
        writeWhole(drive + from + L"\\big.bin", newBytes);
        if (c.replace)
            writeWhole(drive + into + L"\\big.bin", oldBytes);
        showDirectory(L"\\src");
        selectRows({1});
        markSeen();
        std::vector<int> answers;
        if (c.replace)
            answers.push_back(IDYES);
        answers.push_back(IDOK);
        transfer(c.command, {L"dst"}, answers);

        std::vector<std::wstring> expected;
        if (c.replace)
            expected.push_back(L"Confirm: Replace \\dst\\big.bin with \\src\\big.bin?");
        expected.push_back(errorBox(ERROR_DISK_FULL));
        EXPECT_EQ(boxes(), expected);
        EXPECT_TRUE(harness::fileBytes(drive + from + L"\\big.bin") == newBytes) << "the source is kept whole";
        if (c.replace) {
            EXPECT_TRUE(harness::fileBytes(drive + into + L"\\big.bin") == oldBytes) << "the old file is kept whole";
            EXPECT_EQ(namesIn(drive + into), (std::vector<std::wstring>{L"big.bin"})) << "nothing else is left";
        } else {
            EXPECT_TRUE(namesIn(drive + into).empty()) << "no part of the copy is left";
        }
        ASSERT_TRUE(SetCurrentDirectoryW(home));
        appState.fileList->showDirectory(L"");
    }
}

// The shell cannot take a path past MAX_PATH: the move asks before the
// source is deleted for good, and the answer decides.
TEST_F(CopyMoveTest, AMoveOutOfADirectoryPastMaxPathDeletesItsSourceAfterAsking)
{
    const std::wstring deep = L"\\" + std::wstring(130, L'p') + L"\\" + std::wstring(130, L'q');
    makeDir(L"\\" + std::wstring(130, L'p'));
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + harness::deviceDrive() + deep).c_str(), nullptr));
    makeDir(L"\\dst");
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        makeLongFile(deep + L"\\f.txt", "far");
        showDirectory(deep);
        ASSERT_EQ(rows(), (Rows{L"..|", L"f|txt"}));
        selectRows({1});
        markSeen();
        std::vector<int> answers;
        if (exists(L"\\dst\\f.txt"))
            answers.push_back(IDYES);  // to replace the copy the first round made
        answers.push_back(answer);
        transfer(kCommandMove, {L"dst"}, answers);
        const std::vector<std::wstring> seen = boxes();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), L"Confirm: " + deep + L"\\f.txt\ncannot be sent to the trash: its path is too long. "
                                                      L"Delete it for good?");
        EXPECT_EQ(readFile(L"\\dst\\f.txt"), "far");
        EXPECT_EQ(longExists(deep + L"\\f.txt"), answer == IDNO);
        EXPECT_EQ(rows(), answer == IDNO ? (Rows{L"..|", L"f|txt"}) : (Rows{L"..|"}));
    }
}

// After a copy into the current directory the re-listing renumbers the
// rows: the entries the user had selected stay selected, whatever the order.
TEST_F(CopyMoveTest, ACopyIntoTheCurrentDirectoryKeepsTheSelectionOnTheSameEntries)
{
    const struct {
        const char* name;
        std::vector<std::wstring> files;
        int sortColumn;  // tapped before the selection; -1: by name
        std::vector<std::wstring> picked;
    } cases[] = {
        {"a and c of a, b, c", {L"a", L"b", L"c"}, -1, {L"a", L"c"}},
        {"m.doc by extension", {L"a.txt", L"m.doc"}, 1, {L"m.doc"}},
        {"the last by extension", {L"a.txt", L"m.doc", L"z.bmp"}, 1, {L"a.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::clearDevice();
        makeDir(L"\\w");
        for (const std::wstring& file : c.files)
            makeFile(L"\\w\\" + file, "x");
        storeText(settings::kPath, L"\\w");
        if (appState.fileList)
            restart();
        else
            start();
        if (c.sortColumn >= 0)
            tapHeader(c.sortColumn);
        // Picked by the pen: a tap, then Ctrl and a tap for each other one.
        bool first = true;
        for (const std::wstring& name : c.picked) {
            int row = 0;
            while (row < rowCount() && nameAt(row) != name)
                ++row;
            ASSERT_LT(row, rowCount());
            if (first)
                tap(row);
            else
                tapWith(VK_CONTROL, row);
            first = false;
            Sleep(GetDoubleClickTime() + 50);
        }
        ASSERT_EQ(selectedNames(), c.picked);
        transfer(kCommandCopy, {L"w"});
        EXPECT_EQ(selectedNames(), c.picked);
        EXPECT_NE(status().find(L"Selected:" + std::to_wstring(c.picked.size()) + L"/"), std::wstring::npos)
            << status();
    }
}

// After a move the selection mark, the model and the stored selection all
// follow the list, as after the panel's Delete: the entry that followed.
TEST_F(CopyMoveTest, AfterAMoveTheMarkTheModelAndTheStoredSelectionAgree)
{
    makeDir(L"\\src");
    for (const wchar_t* name : {L"a1", L"a2", L"a3", L"a4", L"a5"})
        makeFile(L"\\src\\" + std::wstring(name), "a");
    makeDir(L"\\dst");
    storeText(settings::kPath, L"\\src");
    start();
    tap(3);
    ASSERT_EQ(selectedNames(), (std::vector<std::wstring>{L"a3"}));
    transfer(kCommandMove, {L"dst"});
    EXPECT_EQ(readFile(L"\\dst\\a3"), "a");
    EXPECT_EQ(rows(), (Rows{L"..|", L"a1|", L"a2|", L"a4|", L"a5|"}));
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    EXPECT_EQ(selectionMark(), 3);
    EXPECT_EQ(appState.fileList->contents().selection, 3);
    EXPECT_EQ(storedText(settings::kSelectedFileName), L"a4");
    // Enter opens the menu of the row the user sees selected.
    ui.pickMenuItem(kCommandCloseMenu);
    key(VK_RETURN);
    harness::pumpMessages(20);
    EXPECT_TRUE(ui.finished()) << ui.problems();
}

} // namespace
