// Open, View, Size and Delete through the real list, with the script
// answering the boxes.
#include <gtest/gtest.h>

#include "common/settings_names.h"
#include "resources/resource_ids.h"
#include "tests/fileops/host_links.h"
#include "tests/harness/host_files.h"
#include "tests/panel/panel_fixture.h"
#include "viewer/view_file_dialog.h"

namespace {

using harness::Seen;
using panel_test::PanelTest;
using panel_test::Rows;

using harness::inTrash;
using harness::systemText;

class PanelCommandsTest : public PanelTest {
protected:
    // Links go before the device is emptied, whose deletions would follow them.
    void TearDown() override
    {
        links.removeAll();
        PanelTest::TearDown();
    }

    // A link at a device path to another one.
    void link(const std::wstring& path, const std::wstring& target)
    {
        const std::wstring drive = harness::deviceDrive();
        ASSERT_TRUE(links.make(drive + path, drive + target)) << "the host made no link";
    }

    host::Links links;
};

TEST_F(PanelCommandsTest, SizeOfAFileADirectoryTreeAndAVanishedFile)
{
    makeDir(L"\\z");
    makeFile(L"\\z\\a.bin", std::string(1536, 'a'));
    makeDir(L"\\z\\tree");
    makeDir(L"\\z\\tree\\deep");
    makeDir(L"\\z\\tree\\deep\\deeper");
    makeFile(L"\\z\\tree\\one", std::string(1000, '1'));
    makeFile(L"\\z\\tree\\deep\\two", std::string(2000, '2'));
    makeFile(L"\\z\\tree\\deep\\deeper\\three", std::string(3000, '3'));
    makeDir(L"\\z\\void");
    makeFile(L"\\z\\gone.txt", "soon gone");
    storeText(settings::kPath, L"\\z");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"tree|", L"void|", L"a|bin", L"gone|txt"}));

    ui.answerMessageBox(IDOK).answerMessageBox(IDOK).answerMessageBox(IDOK).answerMessageBox(IDOK);
    tap(3);
    command(kCommandSize);
    tap(1);
    command(kCommandSize);
    tap(2);
    command(kCommandSize);
    tap(4);
    ASSERT_TRUE(DeleteFileW(L"\\z\\gone.txt"));
    command(kCommandSize);

    ASSERT_EQ(ui.seen().size(), 4u);
    EXPECT_EQ(ui.seen()[0].caption, L"Size");
    EXPECT_EQ(ui.seen()[0].text, L"Size of \"a.bin\": 1.5K.");
    EXPECT_EQ(ui.seen()[0].style, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(ui.seen()[1].text, L"Size of \"tree\": 5.86K.");
    EXPECT_EQ(ui.seen()[2].text, L"Size of \"void\": 0B.");
    EXPECT_EQ(ui.seen()[3].text, L"Size of \"gone.txt\": 0B.");
    EXPECT_EQ(cell(3, 2), L"1.5K");
    EXPECT_EQ(cell(1, 2), L"5.86K");
    EXPECT_EQ(cell(4, 2), L"0B");

    // A sized directory counts with its total; a refresh forgets it.
    selectRows({1, 3});
    EXPECT_EQ(status(), L"Dirs:2 Files:2 Selected:2/7.36K");
    command(kCommandRefresh);
    EXPECT_EQ(cell(1, 2), L"DIR");
}

TEST_F(PanelCommandsTest, SizeDoesNotFollowLinksInsideTheTree)
{
    makeDir(L"\\l");
    makeDir(L"\\l\\tree");
    makeFile(L"\\l\\tree\\f", std::string(2048, 'f'));
    // A link back to the tree's own parent would make the walk endless.
    link(L"\\l\\tree\\loop", L"\\l");
    storeText(settings::kPath, L"\\l");
    start();
    ui.answerMessageBox(IDOK);
    tap(1);
    command(kCommandSize);
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_EQ(ui.seen()[0].text, L"Size of \"tree\": 2K.");
}

TEST_F(PanelCommandsTest, DeleteAsksAndMovesToTheTrash)
{
    makeDir(L"\\d");
    makeFile(L"\\d\\a.txt", "a");
    makeFile(L"\\d\\keep.txt", "k");
    makeDir(L"\\d\\tree");
    makeFile(L"\\d\\tree\\inner.txt", "i");
    storeText(settings::kPath, L"\\d");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"tree|", L"a|txt", L"keep|txt"}));

    ui.answerMessageBox(IDCANCEL);
    tap(2);
    command(kCommandDelete);
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_EQ(ui.seen()[0].caption, L"Confirm");
    EXPECT_EQ(ui.seen()[0].text, L"Delete a.txt?");
    EXPECT_EQ(ui.seen()[0].buttons, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_TRUE(exists(L"\\d\\a.txt"));
    EXPECT_EQ(rowCount(), 4);

    ui.answerMessageBox(IDOK);
    command(kCommandDelete);
    EXPECT_FALSE(exists(L"\\d\\a.txt"));
    EXPECT_TRUE(inTrash(L"a.txt"));
    EXPECT_EQ(rows(), (Rows{L"..|", L"tree|", L"keep|txt"}));
    EXPECT_EQ(selected(), (std::vector<int>{2}));  // the entry that followed it
    EXPECT_EQ(appState.fileList->contents().selectedName, L"keep");

    // A directory goes whole, and the shell asked nothing of its own.
    ui.answerMessageBox(IDOK);
    tap(1);
    command(kCommandDelete);
    EXPECT_EQ(ui.seen().back().text, L"Delete tree?");
    EXPECT_FALSE(exists(L"\\d\\tree"));
    EXPECT_TRUE(inTrash(L"tree"));
    EXPECT_EQ(rows(), (Rows{L"..|", L"keep|txt"}));
    EXPECT_EQ(ui.seen().size(), 3u);
}

TEST_F(PanelCommandsTest, DeleteSeveralRowsLeavesTheParentEntry)
{
    makeDir(L"\\m");
    makeFile(L"\\m\\x1");
    makeFile(L"\\m\\x2");
    makeFile(L"\\m\\x3");
    storeText(settings::kPath, L"\\m");
    start();
    ui.answerMessageBox(IDOK);
    selectRows({0, 1, 3});
    command(kCommandDelete);
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_EQ(ui.seen()[0].text, L"Delete selected files/dirs?");
    EXPECT_FALSE(exists(L"\\m\\x1"));
    EXPECT_TRUE(exists(L"\\m\\x2"));
    EXPECT_FALSE(exists(L"\\m\\x3"));
    EXPECT_EQ(rows(), (Rows{L"..|", L"x2|"}));
    // The parent entry was selected and stays so; x2 was never selected.
    EXPECT_EQ(selected(), (std::vector<int>{0}));
}

TEST_F(PanelCommandsTest, ReadOnlyFileDeepInATreeBlocksTheWholeTree)
{
    makeDir(L"\\r");
    makeFile(L"\\r\\first.txt");
    makeDir(L"\\r\\tree");
    makeFile(L"\\r\\tree\\a.txt");
    makeDir(L"\\r\\tree\\x");
    makeDir(L"\\r\\tree\\x\\y");
    makeFile(L"\\r\\tree\\x\\y\\locked.txt");
    makeFile(L"\\r\\tree\\x\\y\\z.txt");
    setAttributes(L"\\r\\tree\\x\\y\\locked.txt", FILE_ATTRIBUTE_READONLY);
    makeFile(L"\\r\\zlast.txt");
    storeText(settings::kPath, L"\\r");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"tree|", L"first|txt", L"zlast|txt"}));
    ui.answerMessageBox(IDOK).answerMessageBox(IDOK);
    selectRows({1, 2, 3});
    command(kCommandDelete);
    ASSERT_EQ(ui.seen().size(), 2u);
    EXPECT_EQ(ui.seen()[1].caption, L"Error");
    EXPECT_EQ(ui.seen()[1].text, L"Cannot delete a read-only file or directory.\n\\r\\tree\\x\\y\\locked.txt");
    EXPECT_EQ(ui.seen()[1].style, static_cast<UINT>(MB_ICONERROR));
    // Nothing of the tree, and nothing after it, was touched.
    EXPECT_TRUE(exists(L"\\r\\tree\\a.txt"));
    EXPECT_TRUE(exists(L"\\r\\tree\\x\\y\\z.txt"));
    EXPECT_TRUE(exists(L"\\r\\first.txt"));
    EXPECT_TRUE(exists(L"\\r\\zlast.txt"));
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PanelCommandsTest, DeletingATreeLeavesWhatALinkInsideItPointsTo)
{
    makeDir(L"\\outside");
    makeFile(L"\\outside\\keep.txt", "keep");
    setAttributes(L"\\outside\\keep.txt", FILE_ATTRIBUTE_READONLY);
    makeDir(L"\\t");
    makeDir(L"\\t\\tree");
    makeFile(L"\\t\\tree\\mine.txt");
    link(L"\\t\\tree\\link", L"\\outside");
    storeText(settings::kPath, L"\\t");
    start();
    ui.answerMessageBox(IDOK);
    tap(1);
    command(kCommandDelete);
    ASSERT_EQ(ui.seen().size(), 1u);  // the read-only file behind the link blocks nothing
    EXPECT_FALSE(exists(L"\\t\\tree"));
    EXPECT_EQ(readFile(L"\\outside\\keep.txt"), "keep");
    setAttributes(L"\\outside\\keep.txt", 0);
}

TEST_F(PanelCommandsTest, DeletingALinkRemovesTheLinkAloneAndNothingItPointsTo)
{
    makeDir(L"\\outside");
    makeFile(L"\\outside\\keep.txt", "keep");
    // The link goes alone, so a read-only file behind it blocks nothing.
    makeFile(L"\\outside\\locked.txt");
    setAttributes(L"\\outside\\locked.txt", FILE_ATTRIBUTE_READONLY);
    makeFile(L"\\outfile.txt", "out");
    makeDir(L"\\c");
    link(L"\\c\\Storage Card", L"\\outside");
    link(L"\\c\\note.txt", L"\\outfile.txt");
    storeText(settings::kPath, L"\\c");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"Storage Card|", L"note|txt"}));
    ui.answerMessageBox(IDOK).answerMessageBox(IDOK);
    tap(1);
    command(kCommandDelete);
    EXPECT_EQ(rows(), (Rows{L"..|", L"note|txt"}));
    tap(1);
    command(kCommandDelete);
    EXPECT_EQ(rows(), (Rows{L"..|"}));
    ASSERT_EQ(ui.seen().size(), 2u);
    EXPECT_EQ(ui.seen()[0].text, L"Delete Storage Card?");
    // The links are gone while what they pointed to stays where it was.
    EXPECT_FALSE(exists(L"\\c\\Storage Card"));
    EXPECT_FALSE(exists(L"\\c\\note.txt"));
    EXPECT_EQ(readFile(L"\\outside\\keep.txt"), "keep");
    EXPECT_TRUE(exists(L"\\outside\\locked.txt"));
    EXPECT_EQ(readFile(L"\\outfile.txt"), "out");
    EXPECT_FALSE(inTrash(L"Storage Card"));
    EXPECT_FALSE(inTrash(L"note.txt"));
}

TEST_F(PanelCommandsTest, FailingSecondRowStopsTheWalkAndIsReportedOnce)
{
    makeDir(L"\\f");
    makeFile(L"\\f\\one");
    makeFile(L"\\f\\two");
    makeFile(L"\\f\\three");
    storeText(settings::kPath, L"\\f");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"one|", L"three|", L"two|"}));
    ASSERT_TRUE(DeleteFileW(L"\\f\\three"));  // vanishes behind the list
    ui.answerMessageBox(IDOK).answerMessageBox(IDOK);
    selectRows({1, 2, 3});
    command(kCommandDelete);
    ASSERT_EQ(ui.seen().size(), 2u);
    EXPECT_EQ(ui.seen()[1].caption, L"Error");
    EXPECT_EQ(ui.seen()[1].text, systemText(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(exists(L"\\f\\one"));
    EXPECT_TRUE(exists(L"\\f\\two"));
    EXPECT_EQ(rows(), (Rows{L"..|", L"three|", L"two|"}));
    // The rows that stay keep their selection, at their new numbers.
    EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
}

TEST_F(PanelCommandsTest, DeleteNamesAndRemovesOnlyTheSelectedRow)
{
    makeDir(L"\\s");
    makeFile(L"\\s\\marked.txt");
    makeFile(L"\\s\\picked.txt");
    storeText(settings::kPath, L"\\s");
    start();
    // The selection mark can rest on a row that is no longer selected (a
    // row unselected again with Ctrl and the stylus).
    selectRows({2});
    SendMessageW(list(), LVM_SETSELECTIONMARK, 0, 1);
    appState.fileList->selectionChanged();
    ui.answerMessageBox(IDOK);
    command(kCommandDelete);
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_EQ(ui.seen()[0].text, L"Delete picked.txt?");
    EXPECT_TRUE(exists(L"\\s\\marked.txt"));
    EXPECT_FALSE(exists(L"\\s\\picked.txt"));
}

TEST_F(PanelCommandsTest, LongestNamesAtTheRootAndBelow)
{
    // 255 units: the longest name the host's file system takes (the device's
    // 259 cannot be made here); below \\deep its path is past MAX_PATH.
    const std::wstring name = std::wstring(251, L'q') + L".txt";
    makeDir(L"\\deep");
    makeLongFile(L"\\" + name, "root");
    makeLongFile(L"\\deep\\" + name, "deep");
    start();
    ASSERT_EQ(rows(), (Rows{L"deep|", std::wstring(251, L'q') + L"|txt"}));
    ui.answerMessageBox(IDOK);
    tap(1);
    command(kCommandSize);
    EXPECT_EQ(ui.seen().back().text, L"Size of \"" + name + L"\": 4B.");

    doubleTap(0);
    ASSERT_EQ(rowCount(), 2);
    ui.answerMessageBox(IDOK);
    tap(1);
    command(kCommandSize);
    EXPECT_EQ(ui.seen().back().text, L"Size of \"" + name + L"\": 4B.");

    // The shell cannot take a path this long, so it cannot go to the trash:
    // the user is asked before it is deleted for good; No keeps it listed.
    const std::wstring question = L"\\deep\\" + name
                                  + L"\ncannot be sent to the trash: its path is too long. Delete it for good?";
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        const size_t mark = ui.seen().size();
        tap(1);
        ui.answerMessageBox(IDOK).answerMessageBox(answer);
        command(kCommandDelete);
        ASSERT_EQ(ui.seen().size(), mark + 2);
        EXPECT_EQ(ui.seen()[mark].text, L"Delete " + name + L"?");
        EXPECT_EQ(ui.seen()[mark + 1].caption, L"Confirm");
        EXPECT_EQ(ui.seen()[mark + 1].text, question);
        EXPECT_EQ(longExists(L"\\deep\\" + name), answer == IDNO);
        EXPECT_EQ(rowCount(), answer == IDNO ? 2 : 1);
    }
}

TEST_F(PanelCommandsTest, NamesEndingInADotReachThemselvesNotTheirNeighbours)
{
    // The plain path calls would turn "notes." into "notes" and "box." into "box".
    makeFile(L"\\notes", "ab");
    makeLongFile(L"\\notes.", "12345");
    makeDir(L"\\box");
    makeFile(L"\\box\\plain.txt");
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + harness::deviceDrive() + L"\\box.").c_str(), nullptr));
    makeLongFile(L"\\box.\\dotted.txt", "x");
    start();
    ASSERT_EQ(rows(), (Rows{L"box|", L"box.|", L"notes|", L"notes|"}));

    ui.answerMessageBox(IDOK);
    tap(3);
    command(kCommandSize);
    EXPECT_EQ(ui.seen().back().text, L"Size of \"notes.\": 5B.");

    ui.answerMessageBox(IDOK);
    command(kCommandDelete);
    EXPECT_EQ(ui.seen().back().text, L"Delete notes.?");
    EXPECT_FALSE(longExists(L"\\notes."));
    EXPECT_TRUE(exists(L"\\notes"));
    EXPECT_EQ(readFile(L"\\notes"), "ab");

    doubleTap(1);
    EXPECT_EQ(rows(), (Rows{L"..|", L"dotted|txt"}));
}

TEST_F(PanelCommandsTest, OpenRunsThroughTheShellOrWalksDirectories)
{
    makeDir(L"\\o");
    makeDir(L"\\o\\sub");
    makeOpenMarker(L"\\o\\run.exe");
    storeText(settings::kPath, L"\\o");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"sub|", L"run|exe"}));
    tap(2);
    command(kCommandOpen);
    EXPECT_TRUE(harness::pumpUntil([&] { return exists(L"\\o\\run.exe.ran"); }, 15000));

    tap(1);
    command(kCommandOpen);
    EXPECT_EQ(appState.fileList->contents().currentPath, L"\\o\\sub");
    command(kCommandOpen);  // the parent entry: up again, sub selected
    EXPECT_EQ(appState.fileList->contents().currentPath, L"\\o");
    EXPECT_EQ(appState.fileList->contents().selectedName, L"sub");
}

TEST_F(PanelCommandsTest, DoubleTapViewsTextFilesAndOpensOthers)
{
    makeDir(L"\\v");
    makeFile(L"\\v\\Notes.TXT", "text");
    makeOpenMarker(L"\\v\\run.exe");
    storeText(settings::kPath, L"\\v");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"Notes|txt", L"run|exe"}));
    // The viewer opens on the file, owned by the frame (through the list),
    // with the file's name in the frame's title.
    HWND viewerOwner = nullptr;
    std::wstring titleWhileOpen;
    std::wstring viewedPath;
    ui.onDialog([&](HWND viewer) {
        viewerOwner = GetWindow(viewer, GW_OWNER);
        titleWhileOpen = harness::windowText(appState.frameWindow);
        if (const ViewFileDialog* shown = ViewFileDialog::shown())
            viewedPath = shown->filePath;
        PostMessageW(viewer, WM_CLOSE, 0, 0);
    });
    doubleTap(1);
    EXPECT_EQ(viewerOwner, appState.frameWindow);
    EXPECT_EQ(titleWhileOpen, L"Pomli: Notes.TXT");
    EXPECT_EQ(viewedPath, L"\\v\\Notes.TXT");
    doubleTap(2);
    EXPECT_TRUE(harness::pumpUntil([&] { return exists(L"\\v\\run.exe.ran"); }, 15000));
    EXPECT_TRUE(ui.finished()) << std::string(ui.problems().begin(), ui.problems().end());
}

// A file the platform has no program for opens in the viewer, by a double
// tap and by Open, instead of the platform's box; another failure of Open
// shows the system's text.
TEST_F(PanelCommandsTest, AFileWithNoProgramOpensInTheViewer)
{
    makeDir(L"\\n");
    makeFile(L"\\n\\README", "read me");
    makeFile(L"\\n\\gone.bin", "x");
    makeFile(L"\\n\\system.log", "log line");
    storeText(settings::kPath, L"\\n");
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"gone|bin", L"README|", L"system|log"}));
    std::vector<std::wstring> viewed;
    const auto viewerShows = [&] {
        ui.onDialog([&](HWND viewer) {
            if (const ViewFileDialog* shown = ViewFileDialog::shown())
                viewed.push_back(shown->filePath);
            PostMessageW(viewer, WM_CLOSE, 0, 0);
        });
    };
    viewerShows();
    doubleTap(3);
    viewerShows();
    tap(2);
    command(kCommandOpen);
    EXPECT_EQ(viewed, (std::vector<std::wstring>{L"\\n\\system.log", L"\\n\\README"}));

    // Gone behind the list: the shell's reason, in the program's own box.
    DeleteFileW(L"\\n\\gone.bin");
    ui.answerMessageBox(IDOK);
    tap(1);
    command(kCommandOpen);
    ASSERT_EQ(ui.seen().size(), 3u);
    EXPECT_EQ(ui.seen()[2].caption, L"Error");
    EXPECT_FALSE(ui.seen()[2].text.empty());
    EXPECT_EQ(viewed.size(), 2u);
    const std::wstring problems = ui.problems();
    EXPECT_TRUE(ui.finished()) << std::string(problems.begin(), problems.end());
}

} // namespace
