// Files whose names the list shows as ".." or "." ("...txt", "...", "..txt")
// are files like any other under the real list and its commands: only the row
// the model puts in front below the root is the parent entry.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "fileops/dir_tree_dialog.h"
#include "fileops/file_name_dialog.h"
#include "tests/fileops/tree_items.h"
#include "tests/harness/host_files.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::Rows;
using Texts = std::vector<std::wstring>;

const Texts kFile = {L"View", L"Open", L"Properties", L"-", L"Rename", L"Copy", L"Move", L"-", L"Delete"};
const Texts kTextFile = {L"View", L"Open", L"Properties", L"-", L"Rename", L"Copy", L"Move", L"-", L"Delete"};
const Texts kTail = {L"-", L"Select...", L"Exit", L"Refresh", L"Go to Dir", L"Close Menu"};

Texts full(Texts items)
{
    items.insert(items.end(), kTail.begin(), kTail.end());
    return items;
}

// Every place of the naming rule that makes ".." or ".": the name before the
// last dot is ".." or ".", with an extension or none.
const struct DotName {
    const wchar_t* name;
    const wchar_t* row;  // Name|Ext as the list shows it
    bool text;           // the extension is "txt"
} kNames[] = {
    {L"...txt", L"..|txt", true},
    {L"...", L"..|", false},
    {L"...bin", L"..|bin", false},
    {L"..txt", L".|txt", true},
    {L"..bin", L".|bin", false},
};

class DotNamesTest : public panel_test::PanelTest {
protected:
    // The literal path form: "..." is a name of its own, not "" with its dots dropped.
    static std::wstring literal(const std::wstring& devicePath) { return L"\\\\?\\" + harness::deviceDrive() + devicePath; }
    static std::string content(const std::wstring& devicePath) { return harness::fileBytes(literal(devicePath)); }

    // \d holding the one file (3 bytes) and nothing else, listed.
    void listWith(const DotName& c)
    {
        harness::clearDevice();
        makeDir(L"\\d");
        makeDir(L"\\t");
        makeLongFile(L"\\d\\" + std::wstring(c.name), "abc");
        if (!appState.fileList) {
            storeText(settings::kPath, L"\\d");
            start();
        } else {
            appState.fileList->showDirectory(L"\\d");
        }
        ASSERT_EQ(rows(), (Rows{L"..|", c.row}));
    }

    // The pen held on row 1 opens its menu; the item was queued with
    // ui.pickMenuItem before what the command then shows.
    void holdOnTheFile()
    {
        holdOn(1);
        harness::pumpMessages(20);
    }

    // Copy or Move through the menu into the directory \t; a name the device
    // refuses (one ending in a dot) brings its "Invalid name." box.
    void transferToT(UINT item, bool refused = false)
    {
        ui.pickMenuItem(item);
        tree_test::answerWithTopLevel(ui, L"t");
        if (refused)
            ui.answerMessageBox(IDOK);
        holdOnTheFile();
    }

    const harness::Seen& lastSeen() const { return ui.seen().back(); }
};

TEST_F(DotNamesTest, TheStatusLineAndTheMenusTakeThemForFiles)
{
    for (const DotName& c : kNames) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        listWith(c);
        tap(1);
        EXPECT_EQ(status(), L"Dirs:0 Files:1 Selected:1/3B");
        ui.dismissMenu().dismissMenu();
        holdOn(1);
        key(VK_RETURN);
        ASSERT_GE(ui.seen().size(), 2u);
        EXPECT_EQ(menuTexts(ui.seen()[ui.seen().size() - 2]), c.text ? kTextFile : kFile);
        EXPECT_EQ(menuTexts(lastSeen()), full(c.text ? kTextFile : kFile));

        // "Up" reaches no file: the list stays where it is, on the file.
        command(kCommandUp);
        EXPECT_EQ(appState.fileList->contents().currentPath, L"\\d");
        EXPECT_EQ(rows(), (Rows{L"..|", c.row}));
        EXPECT_EQ(selected(), std::vector<int>{1});
        // The parent entry itself still goes up.
        tap(0);
        EXPECT_EQ(status(), L"Dirs:0 Files:1 Selected:0");
        command(kCommandUp);
        EXPECT_EQ(appState.fileList->contents().currentPath, L"");
    }
}

TEST_F(DotNamesTest, SizeRenameCopyMoveAndDeleteActOnTheFile)
{
    for (const DotName& c : kNames) {
        const std::wstring name = c.name;
        const std::wstring path = L"\\d\\" + name;
        SCOPED_TRACE(std::string(name.begin(), name.end()));

        listWith(c);
        tap(1);
        ui.answerMessageBox(IDOK);
        command(kCommandSize);
        EXPECT_EQ(ui.seen().empty() ? L"(no box)" : lastSeen().text, L"Size of \"" + name + L"\": 3B.");

        // The device takes no name ending in a dot: "..." is listed and
        // handled where it is, but a copy or move cannot make it anew.
        const bool refused = name.back() == L'.';
        tap(1);
        transferToT(kCommandCopy, refused);
        EXPECT_EQ(content(L"\\t\\" + name), refused ? "(none)" : "abc");
        EXPECT_EQ(content(path), "abc");
        if (refused)
            EXPECT_EQ(lastSeen().text, harness::stoppedAtText(ERROR_INVALID_NAME, path));

        listWith(c);
        tap(1);
        transferToT(kCommandMove, refused);
        EXPECT_EQ(content(L"\\t\\" + name), refused ? "(none)" : "abc");
        EXPECT_EQ(content(path), refused ? "abc" : "(none)");
        EXPECT_EQ(rows(), refused ? (Rows{L"..|", c.row}) : (Rows{L"..|"}));
        if (refused)
            EXPECT_EQ(lastSeen().text, harness::stoppedAtText(ERROR_INVALID_NAME, path));

        listWith(c);
        tap(1);
        std::wstring offered;
        ui.pickMenuItem(kCommandRename);
        ui.onDialog([&offered](HWND dialog) {
            FileNameDialog& names = *FileNameDialog::shown();
            offered = harness::windowText(names.edit);
            SetWindowTextW(names.edit, L"renamed.txt");
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            if (names.edit)
                PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        holdOnTheFile();
        EXPECT_EQ(offered, name);
        EXPECT_EQ(content(L"\\d\\renamed.txt"), "abc");
        EXPECT_EQ(content(path), "(none)");
        EXPECT_EQ(rows(), (Rows{L"..|", L"renamed|txt"}));

        listWith(c);
        tap(1);
        ui.pickMenuItem(kCommandDelete).answerMessageBox(IDOK);
        holdOnTheFile();
        EXPECT_EQ(ui.seen().empty() ? L"(no box)" : lastSeen().text, L"Delete " + name + L"?");
        EXPECT_EQ(content(path), "(none)");
        EXPECT_EQ(rows(), (Rows{L"..|"}));
    }
}

} // namespace
