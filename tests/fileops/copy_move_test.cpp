// Copy and Move through the real list and the real tree dialog under Wine,
// the harness answering the replace questions: into another directory, onto
// itself, merging, Yes/No/Cancel, failures, the parent entry, nothing
// selected, and what a move deletes and keeps.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fileops/dir_tree_dialog.h"
#include "fileops/replace_dialog.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/fileops/host_links.h"
#include "tests/fileops/tree_items.h"
#include "tests/harness/host_files.h"
#include "tests/harness/when_shown.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::Rows;

// Stands between the copy and the progress view while it lives, passing
// every report on; a test hears what it needs by overriding it.
class ProgressRelay : public CopyProgress {
public:
    ProgressRelay() { DirTreeDialog::progressListener = this; }
    ~ProgressRelay() override { DirTreeDialog::progressListener = nullptr; }
    ProgressRelay(const ProgressRelay&) = delete;
    ProgressRelay& operator=(const ProgressRelay&) = delete;

    static ProgressTexts& texts() { return DirTreeDialog::shown()->progressTexts; }

    void item(const std::wstring& source) override { texts().item(source); }
    void written(uint64_t bytes) override { texts().written(bytes); }
    bool stopped() override { return texts().stopped(); }
    ReplaceAnswer askReplace(const std::wstring& source, const std::wstring& target) override
    {
        return texts().askReplace(source, target);
    }
    void error(unsigned long code) override { texts().error(code); }
};

// Runs an action once, when the copy reports that it starts on the given item.
class OnProgressItem : public ProgressRelay {
public:
    OnProgressItem(std::wstring item, std::function<void()> action) : item_(std::move(item)), action_(std::move(action))
    {
    }

    bool ran() const { return ran_; }

    // The action comes first: what it does (a tap) is in the queue when
    // the progress view next serves it.
    void item(const std::wstring& source) override
    {
        if (!ran_ && source == item_) {
            ran_ = true;
            action_();
        }
        ProgressRelay::item(source);
    }

private:
    std::wstring item_;
    std::function<void()> action_;
    bool ran_ = false;
};

// Runs an action with every item the copy reports that it starts.
class OnEveryItem : public ProgressRelay {
public:
    explicit OnEveryItem(std::function<void(const std::wstring&)> action) : action_(std::move(action)) {}

    void item(const std::wstring& source) override
    {
        ProgressRelay::item(source);
        action_(source);
    }

private:
    std::function<void(const std::wstring&)> action_;
};

using harness::systemText;

// The error box of a copy that stopped at the source item.
std::wstring errorBox(DWORD code, const std::wstring& item) { return L"Error: " + harness::stoppedAtText(code, item); }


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

// Every file below a directory (a Windows path): its path below it and its bytes.
std::map<std::wstring, std::string> filesBelow(const std::wstring& directory, const std::wstring& below = L"")
{
    std::map<std::wstring, std::string> files;
    for (const std::wstring& name : namesIn(directory + below)) {
        const std::wstring path = below + L"\\" + name;
        const DWORD attributes = GetFileAttributesW((directory + path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            const auto inner = filesBelow(directory, path);
            files.insert(inner.begin(), inner.end());
        } else {
            files[path] = harness::fileBytes(directory + path);
        }
    }
    return files;
}

// Taps the progress view's Cancel on the dialog's menu bar, as the pen does.
void tapCancel()
{
    const DirTreeDialog* shown = DirTreeDialog::shown();
    ASSERT_TRUE(shown && shown->menuBar) << "no tree dialog with a menu bar";
    harness::tapScreen(harness::menuBarButton(shown->menuBar, kCommandCancel));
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
                {
                    progressText = harness::windowText(shown->progressCount);
                    progressBytes = harness::windowText(shown->progressBytes);
                }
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

    // A tree of directories of small files, each file's bytes its own.
    static void makeMailTree(const std::wstring& root, int directories, int files)
    {
        makeDir(root);
        for (int d = 0; d < directories; ++d) {
            const std::wstring directory = root + L"\\d" + std::to_wstring(d);
            makeDir(directory);
            for (int f = 0; f < files; ++f)
                makeFile(directory + L"\\m" + std::to_wstring(f) + L".eml",
                         "mail " + std::to_string(d) + "/" + std::to_string(f) + std::string(300, 'x'));
        }
    }

    size_t mark = 0;

    std::wstring progressText;
    std::wstring progressBytes;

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
    EXPECT_EQ(progressText, L"4 of 4") << "d, e, deep.txt and a.txt, no \".\" or \"..\" among them";
    EXPECT_EQ(progressBytes, L"9 B of 9 B");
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

// A copy onto itself keeps its extension last, and a second one takes the
// next free name: nothing that is there is replaced or asked about.
TEST_F(CopyMoveTest, ACopyOntoItselfGetsACopyNameAndASecondTheNextFreeOne)
{
    makeDir(L"\\w");
    makeDir(L"\\w\\Letters");
    makeFile(L"\\w\\Letters\\in.txt", "in");
    makeFile(L"\\w\\Notes.txt", "one");
    startIn(L"\\w", {1, 2});
    transfer(kCommandCopy, {L"w"});
    EXPECT_EQ(readFile(L"\\w\\Notes - Copy.txt"), "one");
    EXPECT_EQ(readFile(L"\\w\\Letters - Copy\\in.txt"), "in");
    EXPECT_EQ(rows(), (Rows{L"..|", L"Letters|", L"Letters - Copy|", L"Notes - Copy|txt", L"Notes|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{1, 4})) << "Letters and Notes.txt, wherever the new rows put them";

    makeFile(L"\\w\\Notes.txt", "two");
    selectRows({1, 4});
    markSeen();
    transfer(kCommandCopy, {L"w"});
    EXPECT_EQ(readFile(L"\\w\\Notes - Copy.txt"), "one");
    EXPECT_EQ(readFile(L"\\w\\Notes - Copy (2).txt"), "two");
    EXPECT_EQ(readFile(L"\\w\\Letters - Copy (2)\\in.txt"), "in");
    EXPECT_EQ(namesIn(harness::deviceDrive() + L"\\w\\Letters - Copy"), (std::vector<std::wstring>{L"in.txt"}))
        << "the first copy is not merged into";
    EXPECT_TRUE(boxes().empty());
}

// Another spelling of the current directory, in any script, is the current
// directory: a copy there makes copy names and a move does nothing, with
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
        const std::wstring copy = source.substr(0, source.size() - 4) + L" - Copy.txt";
        makeDir(directory);
        makeFile(source, "mine");
        if (!appState.fileList)
            start();
        appState.fileList->showDirectory(L"\\" + std::wstring(c.listed));
        selectRows({1});
        markSeen();
        transfer(kCommandMove, {c.stored});
        EXPECT_EQ(readFile(source), "mine");
        EXPECT_FALSE(exists(copy));
        selectRows({1});
        transfer(kCommandCopy, {c.stored});
        EXPECT_EQ(readFile(source), "mine");
        EXPECT_EQ(readFile(copy), "mine");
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
                                                      errorBox(ERROR_FILE_EXISTS, L"\\Папка\\Файл.txt")}));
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

// Two names for one file in a directory the copy makes: when the second
// cannot be read (held open with no sharing), the copy the first one made
// under that name stays; the failed copy removes only what it made itself.
TEST_F(CopyMoveTest, ASecondNameThatCannotBeReadLeavesTheCopyOfTheFirst)
{
    makeDir(L"\\src");
    makeDir(L"\\src\\d");
    makeFile(L"\\src\\d\\a.txt", "first");
    makeDir(L"\\dst");
    const std::wstring drive = harness::deviceDrive();
    ASSERT_TRUE(host::run("/usr/bin/cp", {host::unixName(drive + L"\\src\\d\\a.txt"),
                                          host::unixName(drive + L"\\src\\d") + "/A.txt"}));
    ASSERT_TRUE(harness::pumpUntil([&] { return namesIn(drive + L"\\src\\d").size() == 2; }, 5000))
        << "the host made no second name";
    startIn(L"\\src", {1});
    // Whichever of the two comes second is held open when the copy reaches it.
    int seenFiles = 0;
    HANDLE holder = INVALID_HANDLE_VALUE;
    std::wstring first, held;
    OnEveryItem hold([&](const std::wstring& source) {
        if (source.size() < 4 || source.compare(source.size() - 4, 4, L".txt") != 0)
            return;
        if (++seenFiles == 1) {
            first = source.substr(source.rfind(L'\\') + 1);
            return;
        }
        held = source;
        holder = CreateFileW((drive + source).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    });
    transfer(kCommandCopy, {L"dst"}, {IDOK});
    ASSERT_NE(holder, INVALID_HANDLE_VALUE) << "the second name was never copied";
    CloseHandle(holder);
    EXPECT_EQ(boxes(), (std::vector<std::wstring>{errorBox(ERROR_SHARING_VIOLATION, held)}));
    EXPECT_EQ(namesIn(drive + L"\\dst\\d"), (std::vector<std::wstring>{first}));
    EXPECT_EQ(readFile(L"\\dst\\d\\a.txt"), "first");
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
        expected.push_back(errorBox(ERROR_DISK_FULL, from + L"\\big.bin"));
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

// The screen turned in the middle of a copy (as the rotate key does, which
// the copy's loop may let through): the progress view is laid out for the
// turned screen, nothing of it cut off, and the copy goes on to its end.
TEST_F(CopyMoveTest, TheScreenTurnedDuringACopyReplacesTheProgressAndTheCopyEnds)
{
    makeDir(L"\\src");
    makeDir(L"\\dst");
    for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt"})
        makeFile(std::wstring(L"\\src\\") + name, "text");
    startIn(L"\\src", {1, 2, 3});
    const int width = GetSystemMetrics(SM_CXSCREEN);
    bool turned = false;
    RECT client = {}, item = {}, count = {};
    OnProgressItem during(L"\\src\\b.txt", [&] {
        turned = pocketpc::turnScreen();
        const DirTreeDialog* shown = DirTreeDialog::shown();
        GetClientRect(shown->dialogWindow, &client);
        GetWindowRect(shown->progressItem, &item);
        GetWindowRect(shown->progressCount, &count);
    });
    transfer(kCommandCopy, {L"dst"});
    if (turned)
        pocketpc::turnScreen();
    if (!turned)
        GTEST_SKIP() << "this display cannot rotate";
    EXPECT_TRUE(during.ran());
    EXPECT_EQ(client.right, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
    // The dialog lies at the screen's left edge: its margin is item.left.
    EXPECT_EQ(item.right - item.left, client.right - 2 * item.left) << "the item's text spans the turned width";
    EXPECT_LE(count.right, client.right);
    EXPECT_LE(item.right, client.right);
    for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt"})
        EXPECT_EQ(readFile(std::wstring(L"\\dst\\") + name), "text") << name;
    EXPECT_TRUE(boxes().empty());
}

// The menu bar's Cancel tapped in the middle of a copy and of a move of
// 3,000 files in ten directories: the copy stops soon after, the dialog
// closes, every file copied is whole, and the move deleted exactly the
// directories it had copied completely; nothing is lost.
TEST_F(CopyMoveTest, CancelInTheMiddleStopsTheCopyAndTheMoveKeepsEveryFileOnce)
{
    const int directories = 10;
    const int files = 300;
    for (UINT listCommand : {kCommandCopy, kCommandMove}) {
        SCOPED_TRACE(listCommand == kCommandCopy ? "copy" : "move");
        harness::clearDevice();
        makeMailTree(L"\\src", directories, files);
        makeDir(L"\\dst");
        const std::wstring drive = harness::deviceDrive();
        const std::map<std::wstring, std::string> original = filesBelow(drive + L"\\src");
        ASSERT_EQ(original.size(), static_cast<size_t>(directories * files));
        showDirectory(L"\\src");
        std::vector<int> all;
        for (int row = 1; row <= directories; ++row)
            all.push_back(row);
        selectRows(all);
        markSeen();
        OnProgressItem cancel(L"\\src\\d4\\m150.eml", tapCancel);
        transfer(listCommand, {L"dst"});
        ASSERT_TRUE(cancel.ran());
        EXPECT_EQ(DirTreeDialog::shown(), nullptr) << "the dialog closes once the copy has stopped";
        EXPECT_TRUE(boxes().empty());

        const std::map<std::wstring, std::string> copied = filesBelow(drive + L"\\dst");
        const std::map<std::wstring, std::string> left = filesBelow(drive + L"\\src");
        EXPECT_GE(copied.size(), static_cast<size_t>(4 * files)) << "d0 to d3 and d4 up to the tap";
        EXPECT_LT(copied.size(), static_cast<size_t>(6 * files)) << "the copy stopped soon after the tap";
        for (const auto& file : copied) {
            const auto found = original.find(file.first);
            ASSERT_NE(found, original.end()) << "a file nobody asked for";
            EXPECT_EQ(file.second, found->second) << "a copy not whole";
        }
        for (int d = 0; d < directories; ++d) {
            const std::wstring name = L"\\d" + std::to_wstring(d);
            size_t inTarget = 0, inSource = 0;
            for (const auto& file : copied)
                inTarget += file.first.rfind(name + L"\\", 0) == 0;
            for (const auto& file : left)
                inSource += file.first.rfind(name + L"\\", 0) == 0;
            if (listCommand == kCommandCopy || !exists(L"\\src" + name)) {
                // Kept, or moved as a whole: then the target holds all of it.
                if (listCommand == kCommandMove)
                    EXPECT_EQ(inTarget, static_cast<size_t>(files)) << "moved only when copied whole";
                else
                    EXPECT_EQ(inSource, static_cast<size_t>(files));
            } else {
                EXPECT_EQ(inSource, static_cast<size_t>(files)) << "a directory not copied whole stays whole";
            }
        }
        if (listCommand == kCommandMove) {
            EXPECT_FALSE(exists(L"\\src\\d3")) << "copied whole before the tap";
            EXPECT_TRUE(exists(L"\\src\\d4")) << "stopped inside";
            std::vector<std::wstring> listed;
            for (int row = 0; row < rowCount(); ++row)
                listed.push_back(nameAt(row));
            std::vector<std::wstring> expected = {L".."};
            for (const std::wstring& name : namesIn(drive + L"\\src"))
                expected.push_back(name);
            EXPECT_EQ(listed, expected) << "the list shows what is on the disk";
        }
    }
}

// Cancel tapped before the first file copies nothing; tapped once the last
// file is written it changes nothing: the copy and the move end whole.
TEST_F(CopyMoveTest, CancelBeforeTheFirstFileDoesNothingAndAfterTheLastChangesNothing)
{
    const struct {
        const char* name;
        UINT command;
        bool atFirst;  // else once the last file's bytes are written
    } cases[] = {
        {"copy, at the first", kCommandCopy, true},
        {"move, at the first", kCommandMove, true},
        {"copy, after the last", kCommandCopy, false},
        {"move, after the last", kCommandMove, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::clearDevice();
        makeDir(L"\\src");
        makeDir(L"\\src\\d");
        makeFile(L"\\src\\d\\in.txt", "in");
        makeFile(L"\\src\\a.txt", "alpha");
        makeDir(L"\\dst");
        showDirectory(L"\\src");
        selectRows({1, 2});
        markSeen();
        // Rows .., d, a.txt: a.txt is the last file.
        bool tapped = false;
        class AfterLastWritten : public ProgressRelay {
        public:
            explicit AfterLastWritten(bool& tapped) : tapped_(tapped) {}
            void item(const std::wstring& source) override
            {
                last_ = source == L"\\src\\a.txt";
                ProgressRelay::item(source);
            }
            void written(uint64_t bytes) override
            {
                ProgressRelay::written(bytes);
                if (last_ && !tapped_) {
                    tapped_ = true;
                    tapCancel();
                }
            }

        private:
            bool& tapped_;
            bool last_ = false;
        };
        std::unique_ptr<ProgressRelay> relay;
        if (c.atFirst)
            relay = std::make_unique<OnProgressItem>(L"\\src\\d", [&tapped] {
                tapped = true;
                tapCancel();
            });
        else
            relay = std::make_unique<AfterLastWritten>(tapped);
        transfer(c.command, {L"dst"});
        ASSERT_TRUE(tapped);
        EXPECT_EQ(DirTreeDialog::shown(), nullptr);
        EXPECT_TRUE(boxes().empty());
        if (c.atFirst) {
            EXPECT_TRUE(namesIn(harness::deviceDrive() + L"\\dst").empty()) << "nothing made";
            EXPECT_EQ(readFile(L"\\src\\d\\in.txt"), "in");
            EXPECT_EQ(readFile(L"\\src\\a.txt"), "alpha");
            EXPECT_EQ(rows(), (Rows{L"..|", L"d|", L"a|txt"}));
        } else {
            EXPECT_EQ(readFile(L"\\dst\\d\\in.txt"), "in");
            EXPECT_EQ(readFile(L"\\dst\\a.txt"), "alpha");
            EXPECT_EQ(exists(L"\\src\\a.txt"), c.command == kCommandCopy);
            EXPECT_EQ(exists(L"\\src\\d"), c.command == kCommandCopy);
            EXPECT_EQ(progressText, L"3 of 3");
        }
    }
}

// A file of 24 MB stopped part way: no part of it is left under its name
// (nor under any other), the source stays, and a move deletes nothing.
TEST_F(CopyMoveTest, CancelInsideALargeFileRemovesWhatItWrote)
{
    std::string bytes(24 << 20, 'b');
    bytes[12345678] = 'x';
    for (UINT listCommand : {kCommandCopy, kCommandMove}) {
        SCOPED_TRACE(listCommand == kCommandCopy ? "copy" : "move");
        harness::clearDevice();
        makeDir(L"\\src");
        makeDir(L"\\dst");
        const std::wstring drive = harness::deviceDrive();
        writeWhole(drive + L"\\src\\big.bin", bytes);
        showDirectory(L"\\src");
        selectRows({1});
        markSeen();
        class AtEightMegabytes : public ProgressRelay {
        public:
            void written(uint64_t done) override
            {
                ProgressRelay::written(done);
                if (!tapped && done >= (8u << 20)) {
                    tapped = true;
                    tapCancel();
                }
            }
            bool tapped = false;
        } relay;
        transfer(listCommand, {L"dst"});
        ASSERT_TRUE(relay.tapped);
        EXPECT_TRUE(namesIn(drive + L"\\dst").empty()) << "no part of the file is left";
        EXPECT_TRUE(harness::fileBytes(drive + L"\\src\\big.bin") == bytes);
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(rows(), (Rows{L"..|", L"big|bin"}));
    }
}

// The answer for all, given by a tap or a key, holds for every later
// question of the operation (over two merged directories) and for none
// after it; Escape is Cancel.
TEST_F(CopyMoveTest, AnAnswerForAllHoldsUntilTheOperationEnds)
{
    const struct {
        const char* name;
        int button;   // tapped; 0: the key is pressed instead
        WORD key;
        std::string replaced;  // \dst\d\*.txt and \dst\e\*.txt afterwards
        bool newCopied;        // the files only the source has
        size_t questions;
    } cases[] = {
        {"Yes to all, tapped", kIdYesToAll, 0, "new", true, 1},
        {"No to all, tapped", kIdNoToAll, 0, "old", true, 1},
        {"Yes to all, its key", 0, 'A', "new", true, 1},
        {"No to all, its key", 0, 'O', "old", true, 1},
        {"Cancel, Escape", 0, VK_ESCAPE, "old", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::clearDevice();
        makeDir(L"\\src");
        makeDir(L"\\dst");
        for (const wchar_t* directory : {L"d", L"e"}) {
            const std::wstring name(directory);
            makeDir(L"\\src\\" + name);
            makeDir(L"\\dst\\" + name);
            for (const wchar_t* file : {L"1.txt", L"2.txt"}) {
                makeFile(L"\\src\\" + name + L"\\" + file, "new");
                makeFile(L"\\dst\\" + name + L"\\" + file, "old");
            }
            makeFile(L"\\src\\" + name + L"\\only.txt", "only");
        }
        showDirectory(L"\\src");
        selectRows({1, 2});
        markSeen();
        expectTree({L"dst"});
        ui.answerMessageBox(IDCANCEL, [&c](HWND box) {
            if (c.button) {
                HWND button = GetDlgItem(box, c.button);
                RECT rect = {};
                GetClientRect(button, &rect);
                harness::tapAt(button, POINT{rect.right / 2, rect.bottom / 2});
            } else {
                harness::pressDialogKey(box, c.key);
            }
            EXPECT_TRUE(harness::pumpUntil([box] { return !IsWindowVisible(box); })) << "the answer closes it";
        });
        command(kCommandCopy);
        harness::pumpMessages(20);
        EXPECT_EQ(boxes().size(), c.questions);
        for (const wchar_t* path : {L"\\dst\\d\\1.txt", L"\\dst\\d\\2.txt", L"\\dst\\e\\1.txt", L"\\dst\\e\\2.txt"})
            EXPECT_EQ(readFile(path), c.replaced) << testing::PrintToString(std::wstring(path));
        EXPECT_EQ(exists(L"\\dst\\e\\only.txt"), c.newCopied);

        // The next operation asks again.
        selectRows({1});
        markSeen();
        transfer(kCommandCopy, {L"dst"}, {IDCANCEL});
        EXPECT_EQ(boxes().size(), 1u) << "asked again";
    }
}

// The top bar's OK on Copy or Move, and a double tap on a node, ask a
// question that names what will happen; Cancel does nothing (OK's closes
// the dialog, the double tap's leaves the tree up), OK acts.
TEST_F(CopyMoveTest, CopyAndMoveAskAQuestionThatNamesTheActionBeforeTheyAct)
{
    const struct {
        const char* name;
        UINT command;
        std::vector<int> rows;
        std::vector<std::wstring> target;
        bool doubleTap;
        std::wstring question;
    } cases[] = {
        {"copy of two by OK", kCommandCopy, {1, 2}, {L"Archive"}, false, L"Copy 2 items into \\Archive?"},
        {"move of one by OK", kCommandMove, {2}, {L"Work"}, false, L"Move \"plan.txt\" into \\Work?"},
        {"copy into Root by double tap", kCommandCopy, {2}, {}, true, L"Copy \"plan.txt\" into \\?"},
        {"move by double tap", kCommandMove, {1, 2}, {L"Archive"}, true, L"Move 2 items into \\Archive?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int answer : {IDCANCEL, IDOK}) {
            harness::clearDevice();
            makeDir(L"\\src");
            makeDir(L"\\src\\notes");
            makeFile(L"\\src\\plan.txt", "plan");
            makeDir(L"\\Archive");
            makeDir(L"\\Work");
            showDirectory(L"\\src");
            selectRows(c.rows);
            markSeen();
            bool stayedUp = false;
            ui.onDialog([&](HWND window) {
                harness::whenShown(window, [&, window] {
                    selectNode(c.target);
                    if (c.doubleTap) {
                        const HTREEITEM item = next(nullptr, TVGN_CARET);
                        RECT rect = {};
                        *reinterpret_cast<HTREEITEM*>(&rect) = item;
                        SendMessageW(tree_test::shownTree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
                        harness::doubleTapAt(tree_test::shownTree(),
                                             POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
                        harness::pumpMessages(50);
                        stayedUp = IsWindow(window) && IsWindowVisible(window) && DirTreeDialog::shown()
                                   && DirTreeDialog::shown()->tree;
                        if (stayedUp)
                            PostMessageW(window, WM_CLOSE, 0, 0);
                    } else {
                        pocketpc::pressTopBarOk();
                    }
                });
            });
            ui.answerMessageBox(answer);
            command(c.command);
            harness::pumpMessages(50);
            EXPECT_EQ(boxes(), (std::vector<std::wstring>{L"Confirm: " + c.question}));
            const std::wstring into = c.target.empty() ? L"" : L"\\" + c.target[0];
            const bool acted = answer == IDOK;
            EXPECT_EQ(exists(into + L"\\plan.txt"), acted);
            EXPECT_TRUE(exists(L"\\src\\plan.txt") || acted);
            if (c.doubleTap)
                EXPECT_EQ(stayedUp, !acted) << "Cancel leaves the tree up";
            EXPECT_EQ(DirTreeDialog::shown(), nullptr);
        }
    }
}

} // namespace
