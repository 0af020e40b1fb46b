// The list's keys through the real input path: letters find entries by
// their beginnings, Backspace goes up, Ctrl+A selects every entry but the
// parent entry; and "Select..." picks entries by a mask.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "panel/mask_dialog.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/fileops/typed_text.h"
#include "tests/harness/when_shown.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::PanelTest;
using panel_test::Rows;
using Ints = std::vector<int>;

class ListKeysTest : public PanelTest {
protected:
    // \k: the parent entry, Inbox, Projects, then files of Latin and
    // Cyrillic names.
    void makeKeysDir()
    {
        makeDir(L"\\k");
        makeDir(L"\\k\\Inbox");
        makeDir(L"\\k\\Projects");
        for (const wchar_t* name : {L"apple.txt", L"Banana.txt", L"berry.doc", L"plan.txt", L"notes.txt",
                                    L"\x0416\x0443\x0440\x043D\x0430\x043B.txt",    // Журнал
                                    L"\x0436\x0438\x0437\x043D\x044C.txt"})          // жизнь
            makeFile(std::wstring(L"\\k\\") + name, "x");
        storeText(settings::kPath, L"\\k");
    }

    // Letters typed at the list, all within a moment.
    static void typeAtList(const std::wstring& text)
    {
        harness::focusWindow(list());
        typed::typeText(text);
    }

    // Lets the typed text run out.
    static void pause() { harness::pumpInput(1150); }

    static std::wstring selectedName() { return appState.fileList->contents().selectedName; }

    // "Select..." with a mask put into its field; OK as from the dialog's own
    // button. With answered, the box that follows (the prompt's refusal, or
    // the list's "nothing matches") is answered OK; a prompt still open is
    // closed.
    void selectByMask(const std::wstring& mask, bool answered = false)
    {
        ui.onDialog([mask](HWND dialog) {
            MaskDialog& shown = *MaskDialog::shown();
            SetWindowTextW(shown.edit, mask.c_str());
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            if (shown.edit)
                PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        if (answered)
            ui.answerMessageBox(IDOK);
        command(kCommandSelectByMask);
    }
};

TEST_F(ListKeysTest, LettersFindTheNextEntryByItsBeginning)
{
    makeKeysDir();
    start();
    ASSERT_EQ(rows(), (Rows{L"..|", L"Inbox|", L"Projects|", L"apple|txt", L"Banana|txt", L"berry|doc",
                            L"notes|txt", L"plan|txt", L"\x0416\x0443\x0440\x043D\x0430\x043B|txt",
                            L"\x0436\x0438\x0437\x043D\x044C|txt"}));
    const struct {
        const wchar_t* typed;
        bool pauseFirst;  // more than a second after the last letter
        int row;
        const wchar_t* name;
    } steps[] = {
        {L"b", true, 4, L"Banana"},       // case aside
        {L"b", false, 5, L"berry"},       // the same letter again: the next one
        {L"b", false, 4, L"Banana"},      // and round
        {L"p", true, 7, L"plan"},         // from the row after the selected one
        {L"p", true, 2, L"Projects"},     // wrapping at the end
        {L"r", false, 2, L"Projects"},    // "pr": the found row still fits
        {L"l", true, 2, L"Projects"},     // a new beginning after a second; no "l": it stays
        {L"pl", true, 7, L"plan"},
        {L"no", true, 6, L"notes"},
        {L"nx", true, 6, L"notes"},       // nothing begins so: the selection stays
        {L"\x0436", true, 8, L"\x0416\x0443\x0440\x043D\x0430\x043B"},      // ж finds Журнал, its capital
        {L"\x0436", false, 9, L"\x0436\x0438\x0437\x043D\x044C"},           // and then жизнь
        {L"\x0416\x0443", true, 8, L"\x0416\x0443\x0440\x043D\x0430\x043B"},
        {L".", true, 8, L"\x0416\x0443\x0440\x043D\x0430\x043B"},  // ".." is never found
    };
    tap(6);  // notes.txt
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(1, static_cast<char>(step.typed[0])));
        if (step.pauseFirst)
            pause();
        typeAtList(step.typed);
        EXPECT_EQ(selected(), (Ints{step.row}));
        EXPECT_EQ(selectionMark(), step.row);
        EXPECT_EQ(selectedName(), step.name);
    }
    EXPECT_EQ(storedText(settings::kSelectedFileName), L"\x0416\x0443\x0440\x043D\x0430\x043B");
    EXPECT_EQ(status(), L"Dirs:2 Files:7 Selected:1/1B");
}

TEST_F(ListKeysTest, ALetterFindsARowOutOfViewAndScrollsToIt)
{
    makeDir(L"\\many");
    for (int i = 0; i < 60; ++i)
        makeFile(L"\\many\\a" + std::to_wstring(100 + i));
    makeFile(L"\\many\\zulu");
    storeText(settings::kPath, L"\\many");
    start();
    typeAtList(L"z");
    const int last = rowCount() - 1;
    EXPECT_EQ(selected(), (Ints{last}));
    const int top = static_cast<int>(SendMessageW(list(), LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(SendMessageW(list(), LVM_GETCOUNTPERPAGE, 0, 0));
    EXPECT_GE(last, top);
    EXPECT_LT(last, top + page);
    // A multiple selection gives way to the one row found.
    selectRows({1, 2, 3});
    pause();
    typeAtList(L"a");
    EXPECT_EQ(selected(), (Ints{2})) << "the next a after the mark";
}

TEST_F(ListKeysTest, BackspaceGoesUpAndCtrlASelectsAllButTheParent)
{
    makeKeysDir();
    makeFile(L"\\k\\Inbox\\mail.txt", "hello");
    makeFile(L"\\k\\Inbox\\more.txt", "hi");
    storeText(settings::kPath, L"\\k\\Inbox");
    start();
    key('A', true);
    EXPECT_EQ(selected(), (Ints{1, 2}));
    EXPECT_EQ(selectionMark(), 1);
    EXPECT_EQ(status(), L"Dirs:0 Files:2 Selected:2/7B");

    key(VK_BACK);
    EXPECT_EQ(appState.fileList->contents().currentPath, L"\\k");
    EXPECT_EQ(selected(), (Ints{1}));
    EXPECT_EQ(selectedName(), L"Inbox");
    key(VK_BACK);
    EXPECT_EQ(appState.fileList->contents().currentPath, L"");
    EXPECT_EQ(rows(), (Rows{L"k|"}));
    key(VK_BACK);  // the root has nothing above
    EXPECT_EQ(appState.fileList->contents().currentPath, L"");
    // At the root there is no parent entry to leave out.
    key('A', true);
    EXPECT_EQ(selected(), (Ints{0}));
    // Neither key typed a letter: nothing was searched for.
    doubleTap(0);
    tap(3);
    key('A', true);
    EXPECT_EQ(selected(), (Ints{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(selectionMark(), 3) << "the mark stays on its row";
    EXPECT_EQ(status(), L"Dirs:2 Files:7 Selected:?");
}

TEST_F(ListKeysTest, SelectByMaskPicksTheMatchingEntries)
{
    makeKeysDir();
    start();
    // From the Enter key's menu, typed with keys, and the title bar's OK
    // asks nothing: selecting changes nothing on the disk.
    std::wstring offered;
    ui.pickMenuItem(kCommandSelectByMask);
    ui.onDialog([&offered](HWND dialog) {
        harness::whenShown(dialog, [&offered, dialog] {
            MaskDialog& shown = *MaskDialog::shown();
            offered = harness::windowText(shown.edit);
            harness::focusWindow(shown.edit);
            typed::selectAllWithKeys();
            typed::typeText(L"*.TXT");
            pocketpc::pressTopBarOk();
            if (MaskDialog::shown())
                PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
    });
    key(VK_RETURN);
    harness::pumpMessages(20);
    EXPECT_TRUE(ui.finished()) << ui.problems();
    EXPECT_EQ(offered, L"*.*");
    EXPECT_EQ(selected(), (Ints{3, 4, 6, 7, 8, 9}));
    EXPECT_EQ(selectionMark(), 3);
    EXPECT_EQ(selectedName(), L"apple");
    EXPECT_EQ(status(), L"Dirs:2 Files:7 Selected:6/6B");

    const struct {
        const wchar_t* mask;
        Ints rows;
    } cases[] = {
        {L"?ote*", {6}},
        {L"*an*", {4, 7}},
        {L"p*", {2, 7}},               // directories too
        {L"*.*", {1, 2, 3, 4, 5, 6, 7, 8, 9}},  // also the names without a dot; never ".."
        {L"\x0436*", {8, 9}},          // Cyrillic, case aside
        {L"b?rr?.doc", {5}},
    };
    for (const auto& c : cases) {
        selectByMask(c.mask);
        EXPECT_EQ(selected(), c.rows) << std::wstring(c.mask).size();
        EXPECT_EQ(selectionMark(), c.rows.front());
    }
    EXPECT_TRUE(ui.finished()) << ui.problems();
}

TEST_F(ListKeysTest, AMaskThatCanNameNothingSelectsNothingAndSaysSo)
{
    makeKeysDir();
    start();
    tap(4);
    const struct {
        std::wstring mask;
        const wchar_t* text;
    } refused[] = {
        {L"", L"The mask is empty: nothing was selected."},
        {L"   ", L"The mask is empty: nothing was selected."},
        {std::wstring(300, L'*'), L"The mask is longer than 260 characters: nothing was selected."},
        {L"k\\*.txt", L"A mask cannot hold \\ / : \" < > |: nothing was selected."},
        {L"a:b", L"A mask cannot hold \\ / : \" < > |: nothing was selected."},
    };
    for (const auto& c : refused) {
        selectByMask(c.mask, true);
        ASSERT_FALSE(ui.seen().empty());
        EXPECT_EQ(ui.seen().back().caption, L"Error");
        EXPECT_EQ(ui.seen().back().text, c.text);
        EXPECT_EQ(selected(), (Ints{4})) << c.mask.size();
    }
    // A mask that matches nothing says so too, and leaves the selection.
    selectByMask(L"*.xyz", true);
    EXPECT_EQ(ui.seen().back().caption, L"Result");
    EXPECT_EQ(ui.seen().back().text, L"No entry matches \"*.xyz\": nothing was selected.");
    EXPECT_EQ(selected(), (Ints{4}));
    EXPECT_EQ(selectedName(), L"Banana");
    // Cancel changes nothing.
    ui.onDialog([](HWND dialog) { SendMessageW(dialog, WM_COMMAND, kCommandCancel, 0); });
    command(kCommandSelectByMask);
    EXPECT_EQ(selected(), (Ints{4}));
    EXPECT_TRUE(ui.finished()) << ui.problems();
}

} // namespace
