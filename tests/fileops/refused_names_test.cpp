// Objects whose names the device refuses, met on the host under Wine: files
// and directories with the platform's device names are listed, sized,
// changed, renamed and deleted as themselves; a copy or a move never makes
// such a name, nor one that a copy's name has made too long, and says why.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "fileops/dir_tree_dialog.h"
#include "fileops/file_name_dialog.h"
#include "fileops/properties_dialog.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/fileops/tree_items.h"
#include "tests/fileops/typed_text.h"
#include "tests/harness/host_files.h"
#include "tests/harness/when_shown.h"
#include "tests/panel/panel_fixture.h"

namespace {

using harness::inTrash;
using harness::systemText;
using panel_test::Rows;

// The host's own object at a device path: the literal form, which the
// platform never maps to a device.
std::wstring literal(const std::wstring& devicePath)
{
    return L"\\\\?\\" + harness::deviceDrive() + devicePath;
}

void makeHostDir(const std::wstring& devicePath)
{
    ASSERT_TRUE(CreateDirectoryW(literal(devicePath).c_str(), nullptr));
}

void makeHostFile(const std::wstring& devicePath, const std::string& bytes)
{
    HANDLE file = CreateFileW(literal(devicePath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// The bytes of a host file; "(none)" when it is not there.
std::string hostBytes(const std::wstring& devicePath) { return harness::fileBytes(literal(devicePath)); }

bool hostHas(const std::wstring& devicePath)
{
    return GetFileAttributesW(literal(devicePath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Everything below a device directory, by the literal form (the device's own
// clean-up goes by plain paths, which reach the devices instead).
void removeHostTree(const std::wstring& directory)
{
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(literal(directory + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return;
    std::vector<WIN32_FIND_DATAW> found;
    do {
        if (!isDotName(data.cFileName))
            found.push_back(data);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    for (const WIN32_FIND_DATAW& each : found) {
        const std::wstring path = directory + L"\\" + each.cFileName;
        SetFileAttributesW(literal(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        if (each.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            removeHostTree(path);
            RemoveDirectoryW(literal(path).c_str());
        } else {
            DeleteFileW(literal(path).c_str());
        }
    }
}

class RefusedNamesTest : public panel_test::PanelTest {
protected:
    void TearDown() override
    {
        removeHostTree(L"");
        panel_test::PanelTest::TearDown();
    }

    void startIn(const std::wstring& directory)
    {
        storeText(settings::kPath, directory);
        start();
    }

    // The row of the object with this file name.
    static int rowOf(const std::wstring& name)
    {
        const DirectoryModel& model = appState.fileList->contents();
        for (int row = 0; row < model.entryCount(); ++row)
            if (findRecordName(model.entryAt(row)->findData) == name)
                return row;
        ADD_FAILURE() << "no row " << testing::PrintToString(name);
        return 0;
    }

    // Copy or Move of the row with this name into the tree's node down these
    // names (none: Root), the tree's OK pressed without its question.
    void transfer(UINT listCommand, const std::wstring& name, const std::vector<std::wstring>& target)
    {
        selectRows({rowOf(name)});
        ui.onDialog([target](HWND window) {
            harness::whenShown(window, [target, window] {
                HTREEITEM item = tree_test::next(nullptr, TVGN_ROOT);
                for (const std::wstring& each : target) {
                    SendMessageW(tree_test::shownTree(), TVM_EXPAND, TVE_EXPAND,
                                 reinterpret_cast<LPARAM>(item));
                    HTREEITEM child = tree_test::next(item, TVGN_CHILD);
                    while (child && tree_test::textOf(child) != each)
                        child = tree_test::next(child, TVGN_NEXT);
                    ASSERT_NE(child, nullptr);
                    item = child;
                }
                SendMessageW(tree_test::shownTree(), TVM_SELECTITEM, TVGN_CARET,
                             reinterpret_cast<LPARAM>(item));
                SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
                if (IsWindow(window))
                    PostMessageW(window, WM_CLOSE, 0, 0);
            });
        });
        ui.answerMessageBox(IDOK);  // the error that is expected
        command(listCommand);
        harness::pumpMessages(20);
    }

    // The caption and text of the last box the script met.
    std::wstring lastBox() const
    {
        for (auto it = ui.seen().rbegin(); it != ui.seen().rend(); ++it)
            if (it->kind == harness::Seen::Kind::MessageBox)
                return it->caption + L": " + it->text;
        return L"";
    }
};

TEST_F(RefusedNamesTest, ObjectsWithDeviceNamesAreListedSizedChangedRenamedAndDeletedAsThemselves)
{
    makeDir(L"\\s");
    makeHostFile(L"\\s\\nul.txt", "device named");
    makeHostDir(L"\\s\\aux");
    makeHostFile(L"\\s\\aux\\in.txt", std::string(2000, 'i'));
    makeHostFile(L"\\s\\COM1.log", "c");
    makeHostFile(L"\\s\\con", "console");
    startIn(L"\\s");
    ASSERT_EQ(rows(), (Rows{L"..|", L"aux|", L"COM1|log", L"con|", L"nul|txt"}));
    EXPECT_EQ(cell(rowOf(L"nul.txt"), 2), L"12B");

    // Size adds up the objects themselves, not the devices' nothing.
    ui.answerMessageBox(IDOK).answerMessageBox(IDOK);
    selectRows({rowOf(L"nul.txt")});
    command(kCommandSize);
    selectRows({rowOf(L"aux")});
    command(kCommandSize);
    ASSERT_EQ(ui.seen().size(), 2u);
    EXPECT_EQ(ui.seen()[0].text, L"Size of \"nul.txt\": 12B.");
    EXPECT_EQ(ui.seen()[1].text, L"Size of \"aux\": 1.95K.");

    // Properties shows the file and changes its attributes.
    selectRows({rowOf(L"nul.txt")});
    std::wstring sizeShown, pathShown;
    ui.onDialog([&](HWND window) {
        harness::whenShown(window, [&, window] {
            PropertiesDialog& d = *PropertiesDialog::shown();
            sizeShown = harness::windowText(d.sizeField);
            pathShown = harness::windowText(d.nameEdit);
            harness::tapScreen(harness::centreOf(d.readOnlyCheck));
            harness::pumpUntil([&d] { return SendMessageW(d.readOnlyCheck, BM_GETCHECK, 0, 0) == BST_CHECKED; });
            pocketpc::pressTopBarOk();
            if (IsWindow(window) && d.dialogWindow == window)
                SendMessageW(window, WM_COMMAND, kCommandCancel, 0);
        });
    });
    ui.answerMessageBox(IDOK);  // "Confirm"
    command(kCommandProperties);
    EXPECT_EQ(sizeShown, L"12B (12B)");
    EXPECT_EQ(pathShown, L"\\s\\nul.txt");
    EXPECT_NE(GetFileAttributesW(literal(L"\\s\\nul.txt").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(cell(rowOf(L"nul.txt"), 4), L"r-");

    // Renamed to a name the device takes, the file goes with its bytes.
    selectRows({rowOf(L"con")});
    ui.onDialog([](HWND window) {
        harness::whenShown(window, [window] {
            harness::focusWindow(FileNameDialog::shown()->edit);
            typed::selectAllWithKeys();
            typed::typeText(L"console.txt");
            pocketpc::pressTopBarOk();
            if (FileNameDialog::shown()->edit)
                PostMessageW(window, WM_CLOSE, 0, 0);
        });
    });
    ui.answerMessageBox(IDOK);  // "Confirm"
    command(kCommandRename);
    EXPECT_FALSE(hostHas(L"\\s\\con"));
    EXPECT_EQ(hostBytes(L"\\s\\console.txt"), "console");

    // Delete takes the file and the tree away, into the trash.
    for (const wchar_t* name : {L"COM1.log", L"aux"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        selectRows({rowOf(name)});
        ui.answerMessageBox(IDOK);  // "Delete ...?"
        command(kCommandDelete);
        EXPECT_FALSE(hostHas(std::wstring(L"\\s\\") + name));
        EXPECT_TRUE(inTrash(name));
    }
    EXPECT_EQ(rows(), (Rows{L"..|", L"console|txt", L"nul|txt"}));
    EXPECT_EQ(hostBytes(L"\\s\\nul.txt"), "device named");
    for (const harness::Seen& seen : ui.seen())
        EXPECT_NE(seen.caption, L"Error") << "no error on the way: " << testing::PrintToString(seen.text);
}

TEST_F(RefusedNamesTest, ACopyOrAMoveMakesNoNameTheDeviceRefusesAndSaysWhy)
{
    const std::wstring longest(255, L'n');
    makeDir(L"\\s");
    makeHostFile(L"\\s\\nul.txt", "device named");
    makeHostFile(L"\\s\\dot.", "dot");
    makeHostFile(L"\\s\\space ", "space");
    makeHostDir(L"\\s\\tree");
    makeHostFile(L"\\s\\tree\\inner.", "inner");
    makeHostFile(L"\\s\\" + longest, "longest");
    startIn(L"\\s");
    const Rows before = rows();
    ASSERT_EQ(before.size(), 6u);

    const struct {
        UINT command;
        std::wstring name;
        std::vector<std::wstring> target;  // none: Root
        std::wstring made;                 // the name that must not appear
        DWORD error;
        std::wstring stoppedAt;            // the source the copy stopped at
    } cases[] = {
        {kCommandCopy, L"nul.txt", {}, L"\\nul.txt", ERROR_INVALID_NAME, L"\\s\\nul.txt"},
        {kCommandMove, L"nul.txt", {}, L"\\nul.txt", ERROR_INVALID_NAME, L"\\s\\nul.txt"},
        {kCommandCopy, L"dot.", {}, L"\\dot.", ERROR_INVALID_NAME, L"\\s\\dot."},
        {kCommandMove, L"space ", {}, L"\\space ", ERROR_INVALID_NAME, L"\\s\\space "},
        {kCommandMove, L"tree", {}, L"\\tree\\inner.", ERROR_INVALID_NAME, L"\\s\\tree\\inner."},
        {kCommandCopy, longest, {L"s"}, L"\\s\\" + longest + L" - Copy", ERROR_FILENAME_EXCED_RANGE,
         L"\\s\\" + longest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name.substr(0, 20)) + " command " + std::to_string(c.command));
        transfer(c.command, c.name, c.target);
        EXPECT_EQ(lastBox(), L"Error: " + harness::stoppedAtText(c.error, c.stoppedAt));
        EXPECT_FALSE(hostHas(c.made));
        EXPECT_EQ(rows(), before) << "nothing moved away";
    }
    EXPECT_EQ(hostBytes(L"\\s\\nul.txt"), "device named");
    EXPECT_EQ(hostBytes(L"\\s\\dot."), "dot");
    EXPECT_EQ(hostBytes(L"\\s\\space "), "space");
    EXPECT_EQ(hostBytes(L"\\s\\tree\\inner."), "inner");
    EXPECT_EQ(hostBytes(L"\\s\\" + longest), "longest");
}

} // namespace
