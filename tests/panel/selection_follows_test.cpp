// The selection stays on the entries the user chose while the rows move: a
// column sort, a new entry, a rename, a delete, a copy and a move, through
// the real list, its header, its keys and its dialogs.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "fileops/file_name_dialog.h"
#include "tests/fileops/tree_items.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::PanelTest;
using panel_test::Rows;
using Ints = std::vector<int>;

void tapHeader(int column)
{
    HWND header = reinterpret_cast<HWND>(SendMessageW(PanelTest::list(), LVM_GETHEADER, 0, 0));
    RECT bounds = {};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&bounds));
    harness::focusWindow(PanelTest::list());
    harness::tapAt(header, POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
}

class SelectionFollowsTest : public PanelTest {
protected:
    // \s: the parent entry, the directories d1 and d2, and files f100 .. f139
    // (".txt") whose sizes fall as their names rise, so that a Size sort
    // turns the files round.
    void makeLongDir()
    {
        makeDir(L"\\s");
        makeDir(L"\\s\\d1");
        makeDir(L"\\s\\d2");
        makeDir(L"\\t");
        for (int i = 0; i < 40; ++i)
            makeFile(L"\\s\\f" + std::to_wstring(100 + i) + L".txt", std::string(static_cast<size_t>(200 - i), 'x'));
        storeText(settings::kPath, L"\\s");
    }

    static int rowOf(const std::wstring& nameAndExt)
    {
        const Rows shown = rows();
        for (size_t row = 0; row < shown.size(); ++row)
            if (shown[row] == nameAndExt)
                return static_cast<int>(row);
        return -1;
    }

    static bool inView(int row)
    {
        const int top = static_cast<int>(SendMessageW(list(), LVM_GETTOPINDEX, 0, 0));
        const int page = static_cast<int>(SendMessageW(list(), LVM_GETCOUNTPERPAGE, 0, 0));
        return row >= top && row < top + page;
    }

    // The selection as the user and the next start see it.
    void expectChosen(const Ints& rowsSelected, int mark, const std::wstring& stored)
    {
        EXPECT_EQ(selected(), rowsSelected);
        EXPECT_EQ(selectionMark(), mark);
        EXPECT_TRUE(inView(mark)) << "row " << mark;
        EXPECT_EQ(appState.fileList->contents().selection, mark);
        EXPECT_EQ(appState.fileList->contents().selectedName, stored);
        EXPECT_EQ(storedText(settings::kSelectedFileName), stored);
    }

    // New File, New Dir or Rename through the name dialog, with this name.
    void nameWith(UINT commandId, const std::wstring& name)
    {
        ui.onDialog([name](HWND dialog) {
            FileNameDialog& shown = *FileNameDialog::shown();
            SetWindowTextW(shown.edit, name.c_str());
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            if (shown.edit)
                PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        command(commandId);
    }
};

TEST_F(SelectionFollowsTest, ASortKeepsTheChosenEntriesSelectedAndInView)
{
    makeLongDir();
    start();
    tap(3);                   // f100.txt
    tapWith(VK_CONTROL, 5);   // and f102.txt, which has the mark
    ASSERT_EQ(selected(), (Ints{3, 5}));
    const std::wstring statusBefore = status();

    tapHeader(2);  // Size, smallest first: the files turn round, f100 last
    ASSERT_EQ(rows()[3], L"f139|txt");
    expectChosen({rowOf(L"f102|txt"), rowOf(L"f100|txt")}, rowOf(L"f102|txt"), L"f102");
    EXPECT_EQ(rowOf(L"f100|txt"), 42);
    EXPECT_EQ(status(), statusBefore);

    tapHeader(2);  // and back
    expectChosen({3, 5}, 5, L"f102");

    // The parent entry stays first, and selected.
    tap(0);
    tapHeader(0);
    tapHeader(0);  // Name descending
    EXPECT_EQ(rows()[1], L"d2|");
    expectChosen({0}, 0, L"..");
}

TEST_F(SelectionFollowsTest, NewAndRenamedEntriesTakeTheirPlaceSelected)
{
    makeLongDir();
    start();
    tap(rowCount() - 1);  // f139.txt: the list shows its end

    nameWith(kCommandNewFile, L"a.txt");
    EXPECT_EQ(rowOf(L"a|txt"), 3);
    expectChosen({3}, 3, L"a");
    nameWith(kCommandNewDir, L"d15");
    EXPECT_EQ(rowOf(L"d15|"), 2);
    expectChosen({2}, 2, L"d15");

    // Under a column sort a new entry joins that order: 0 bytes, smallest first.
    tapHeader(2);
    tap(rowCount() - 1);
    nameWith(kCommandNewFile, L"zero.txt");
    EXPECT_EQ(rowOf(L"zero|txt"), 5) << "after a.txt, also empty";
    expectChosen({5}, 5, L"zero");

    // A renamed entry moves to its new place in the order the list shows.
    command(kCommandRefresh);
    const int first = rowOf(L"f100|txt");
    tap(first);
    nameWith(kCommandRename, L"g.txt");
    const int placed = rowCount() - 2;  // between f139.txt and zero.txt
    EXPECT_EQ(rows()[placed], L"g|txt");
    EXPECT_EQ(rowOf(L"f100|txt"), -1);
    expectChosen({placed}, placed, L"g");
    // A directory stays among the directories.
    tap(1);
    nameWith(kCommandRename, L"zz");
    EXPECT_EQ(rows()[3], L"zz|");
    expectChosen({3}, 3, L"zz");
}

TEST_F(SelectionFollowsTest, DeleteSelectsTheFollowingEntryOrTheOneBeforeAtTheEnd)
{
    makeLongDir();
    start();
    // Del on a row in the middle: the entry after it.
    tap(10);
    const std::wstring gone = rows()[10];
    const std::wstring next = rows()[11];
    ui.answerMessageBox(IDOK);
    key(VK_DELETE);
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_EQ(ui.seen()[0].caption, L"Confirm");
    EXPECT_EQ(ui.seen()[0].text, L"Delete f107.txt?");
    EXPECT_EQ(rowOf(gone), -1);
    EXPECT_EQ(rows()[10], next);
    expectChosen({10}, 10, L"f108");

    // Several rows, the last among them: the one before them all.
    const int last = rowCount() - 1;
    tap(last - 1);
    tapWith(VK_SHIFT, last);
    ui.answerMessageBox(IDOK);
    key(VK_DELETE);
    EXPECT_EQ(ui.seen().back().text, L"Delete selected files/dirs?");
    EXPECT_EQ(rows().back(), L"f137|txt");
    expectChosen({rowCount() - 1}, rowCount() - 1, L"f137");

    // Cancel changes nothing.
    ui.answerMessageBox(IDCANCEL);
    key(VK_DELETE);
    EXPECT_TRUE(exists(L"\\s\\f137.txt"));
    expectChosen({rowCount() - 1}, rowCount() - 1, L"f137");
}

TEST_F(SelectionFollowsTest, CopyElsewhereKeepsTheSelectionAndMoveSelectsTheNext)
{
    makeLongDir();
    start();
    tap(5);
    tapWith(VK_CONTROL, 7);
    tree_test::answerWithTopLevel(ui, L"t");
    command(kCommandCopy);
    EXPECT_TRUE(exists(L"\\t\\f102.txt"));
    EXPECT_TRUE(exists(L"\\t\\f104.txt"));
    expectChosen({5, 7}, 7, L"f104");

    tap(6);
    tree_test::answerWithTopLevel(ui, L"t");
    command(kCommandMove);
    EXPECT_FALSE(exists(L"\\s\\f103.txt"));
    EXPECT_TRUE(exists(L"\\t\\f103.txt"));
    EXPECT_EQ(rows()[6], L"f104|txt");
    expectChosen({6}, 6, L"f104");
}

} // namespace
