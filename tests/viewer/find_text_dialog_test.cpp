// The find-text prompt as the viewer shows it, over the real frame under Wine:
// what it offers from the stored settings, what typing and confirming store,
// the ways of leaving it that store nothing, the input panel and rotation.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <initializer_list>
#include <string>

#include "pocketpc/pocketpc_shell.h"
#include "viewer/find_text_dialog.h"
#include "tests/harness/raw_setting.h"
#include "tests/harness/screen_size.h"
#include "tests/harness/user_input.h"
#include "tests/harness/when_shown.h"
#include "tests/panel/panel_fixture.h"

namespace {

// The prompt that shows; only while it shows.
FindTextDialog& prompt() { return *FindTextDialog::shown(); }

using harness::menuBarButton;

using harness::isChecked;

// The text stored as "Find_Text", read with room to spare.
std::wstring storedFindText() { return SettingsStore::readText(settings::kFindText, 400); }

// Asks for neither kind nor data, so a value of whatever kind counts as present. This tells a
// stored empty text from no value at all, which reading the text alone would not prove.
bool valueExists(const wchar_t* name)
{
    SettingsKey key;
    return RegQueryValueExW(key.handle(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// What the prompt showed once it was on the screen.
struct Shown {
    // Copies taken while the prompt is up. They stay usable after the show has returned, when
    // prompt() has no dialog left to refer to.
    std::wstring label, text, box, caption;
    bool checked = false;
    int limit = 0;
    bool panelUp = false;
    bool focusInField = false;
};

// Each test drives the prompt from inside its own message loop: showPrompt does not return until
// the dialog has ended, so typing, tapping and leaving are handed in as work, and the stored
// settings are checked afterwards.
class FindTextDialogTest : public panel_test::PanelTest {
protected:
    void SetUp() override
    {
        panel_test::PanelTest::SetUp();
        start();
    }

    // Shows the prompt over the frame; once it is on the screen, reads it
    // into shown and runs work. The message boxes that follow get these
    // answers. Returns what show returned.
    std::optional<FindTextChoice> showPrompt(Shown& shown, const std::function<void(HWND)>& work, std::initializer_list<int> answers = {})
    {
        // Registered before the show, which blocks until the prompt ends. The work is copied into
        // the handlers, but shown is held by reference, so the caller's object must outlive the
        // show.
        ui.onDialog([&shown, work](HWND dialog) {
            harness::whenShown(dialog, [&shown, work, dialog] {
                FindTextDialog& d = prompt();
                shown.label = harness::windowText(d.textLabel);
                shown.text = harness::windowText(d.textEdit);
                shown.box = harness::windowText(d.matchCaseBox);
                shown.checked = isChecked(d.matchCaseBox);
                shown.caption = caption();
                shown.limit = static_cast<int>(SendMessageW(d.textEdit, EM_GETLIMITTEXT, 0, 0));
                shown.panelUp = pocketpc::sipIsShown();
                shown.focusInField = GetFocus() == d.textEdit;
                // Runs last, so that shown holds what the prompt offered before the work typed or
                // tapped anything.
                work(dialog);
            });
        });
        // Queued ahead of the show for the same reason: nothing after the next call runs while a
        // message box is waiting.
        for (int answer : answers)
            ui.answerMessageBox(answer);
        return FindTextDialog::show(appState.frameWindow);
    }

    // Shows the prompt and closes it at once: what it offers now.
    Shown offered()
    {
        Shown shown;
        // Posted, not sent, so the work returns first and the dialog's loop then handles the
        // close.
        showPrompt(shown, [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); });
        return shown;
    }

    // Types text into the focused field key by key.
    static void type(const std::wstring& text)
    {
        // The key code of a letter is its capital, so 'a' (0x61) is pressed as 0x41. Other
        // characters pass unchanged, which suits digits and the space, whose key codes equal their
        // characters; punctuation would press some other key.
        for (wchar_t c : text)
            harness::pressKey(static_cast<WORD>(c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c));
    }
};

// A text of 64 characters is offered whole, while one of 65 is not cut to fit but dropped for an
// empty field. The box is ticked for a stored 1, and not for 2 or -1.
TEST_F(FindTextDialogTest, OffersTheStoredTextAndBoxOnlyWhenTheyFit)
{
    const std::wstring sixtyFour(64, L'x');
    const std::wstring sixtyFive(65, L'y');
    const struct {
        const char* what;
        std::function<void()> store;
        std::wstring text;
        bool checked;
    } cases[] = {
        {"first run", [] {}, L"", false},
        {"64 characters, case 1",
         [&] {
             SettingsStore::writeText(settings::kFindText, sixtyFour);
             SettingsStore::writeDword(settings::kMatchCase, 1);
         },
         sixtyFour, true},
        {"65 characters, case 2",
         [&] {
             SettingsStore::writeText(settings::kFindText, sixtyFive);
             SettingsStore::writeDword(settings::kMatchCase, 2);
         },
         L"", false},
        // The bytes of a number 1 and of a text, stored under other kinds.
        {"values of other kinds",
         [] {
             // The same four bytes a stored number 1 would have. A reader that looked at the data
             // and ignored its kind would tick the box and offer "abc".
             const DWORD one = 1;
             harness::storeRawSetting(settings::kMatchCase, REG_BINARY, &one, sizeof(one));
             const wchar_t text[] = L"abc";
             harness::storeRawSetting(settings::kFindText, REG_BINARY, text, sizeof(text));
         },
         L"", false},
        {"a number as the text",
         [] {
             // In memory this is 42 00 41 00, the wide characters "BA". Taken as text without a
             // look at its kind it would show up in the field.
             const DWORD number = 0x00410042;
             harness::storeRawSetting(settings::kFindText, REG_DWORD, &number, sizeof(number));
             SettingsStore::writeDword(settings::kMatchCase, -1);
         },
         L"", false},
    };
    for (const auto& c : cases) {
        // Each case starts with no values, or what the one before stored would still be offered;
        // the first-run case depends on it too.
        harness::clearSettings();
        c.store();
        const Shown shown = offered();
        EXPECT_EQ(shown.text, c.text) << c.what;
        EXPECT_EQ(shown.checked, c.checked) << c.what;
        EXPECT_EQ(shown.label, L"Find text:");
        EXPECT_EQ(shown.box, L"Match case");
        EXPECT_EQ(shown.caption, L"Pomli: Find");
        EXPECT_EQ(shown.limit, 64);
        EXPECT_TRUE(shown.focusInField) << c.what;
    }
    EXPECT_EQ(caption(), L"Pomli") << "the frame's title comes back";
}

TEST_F(FindTextDialogTest, TypedTextAndTheTappedBoxAreStoredAndOfferedAgain)
{
    // 66 keys: the field takes the first 64 and refuses the rest.
    std::wstring keys;
    // The letters run through the alphabet and start again: key 63 is 'l' (63 % 26 = 11), the last
    // one kept, and the refused keys 64 and 65 are 'm' and 'n'. A field that dropped the wrong end
    // would therefore show it.
    for (int i = 0; i < 66; ++i)
        keys += static_cast<wchar_t>(L'a' + i % 26);
    Shown first;
    std::wstring typed;
    bool panelUpWhileTyping = false;
    const std::optional<FindTextChoice> confirmed = showPrompt(first, [&](HWND) {
        type(keys);
        typed = harness::windowText(prompt().textEdit);
        panelUpWhileTyping = pocketpc::sipIsShown();
        harness::tapScreen(harness::centreOf(prompt().matchCaseBox));
        // The tap has to take effect before OK is pressed, or the prompt could be confirmed with
        // the box still clear.
        harness::pumpUntil([] { return isChecked(prompt().matchCaseBox); }, 2000);
        pocketpc::pressTopBarOk();
    }, {IDOK});
    EXPECT_TRUE(first.panelUp);
    EXPECT_TRUE(panelUpWhileTyping);
    EXPECT_EQ(typed, keys.substr(0, 64));
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->text, keys.substr(0, 64)) << "the caller gets what was confirmed";
    EXPECT_TRUE(confirmed->matchCase);
    EXPECT_FALSE(pocketpc::sipIsShown()) << "the panel goes down with the prompt";
    ASSERT_EQ(ui.seen().back().caption, L"Confirm");
    EXPECT_EQ(ui.seen().back().text, L"");
    EXPECT_EQ(storedFindText(), keys.substr(0, 64));
    EXPECT_EQ(SettingsStore::readDword(settings::kMatchCase), 1);

    // The settings are not cleared in between, so this second prompt offers what the first one
    // stored.
    const Shown again = offered();
    EXPECT_EQ(again.text, keys.substr(0, 64));
    EXPECT_TRUE(again.checked);
}

TEST_F(FindTextDialogTest, LeavingWithoutConfirmingStoresNothingAfterAnEarlierConfirm)
{
    FindTextDialog::closeIfOpen();  // nothing open: nothing happens
    SettingsStore::writeText(settings::kFindText, L"kept");
    SettingsStore::writeDword(settings::kMatchCase, 0);
    const struct {
        const char* what;
        bool confirmQuestion;  // the top bar's OK, answered Cancel
        std::function<void(HWND)> leave;
    } endings[] = {
        {"Cancel to Confirm", true, [](HWND) { pocketpc::pressTopBarOk(); }},
        {"the menu bar's Cancel", false,
         [](HWND) { harness::tapScreen(menuBarButton(prompt().menuBar, kCommandCancel)); }},
        {"the viewer closing", false, [](HWND) { FindTextDialog::closeIfOpen(); }},
    };
    // Every ending follows a confirmed show, so a choice left over from that show would come back
    // here as a result and fail the test.
    for (const auto& ending : endings) {
        // An earlier show confirmed without the question.
        Shown shown;
        ASSERT_TRUE(showPrompt(shown, [](HWND dialog) {
            // The high word 1 is what WM_COMMAND carries for an accelerator key. Confirmed this
            // way the prompt asks no question, so no answer is queued.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
        })) << ending.what;
        ASSERT_EQ(storedFindText(), L"kept");

        bool closed = false;
        const std::optional<FindTextChoice> result = showPrompt(shown, [&](HWND dialog) {
            // Both the field and the box now differ from what is stored, so a store made by
            // mistake on leaving would be seen below.
            type(L"other");
            SendMessageW(prompt().matchCaseBox, BM_SETCHECK, BST_CHECKED, 0);
            ending.leave(dialog);
            // Ended, the dialog is hidden until its loop returns after this work.
            closed = harness::pumpUntil([dialog] { return !IsWindowVisible(dialog); }, 2000);
        }, ending.confirmQuestion ? std::initializer_list<int>{IDCANCEL} : std::initializer_list<int>{});
        EXPECT_TRUE(closed) << ending.what;
        EXPECT_FALSE(result) << ending.what;
        EXPECT_EQ(FindTextDialog::shown(), nullptr) << ending.what;
        EXPECT_EQ(storedFindText(), L"kept") << ending.what;
        EXPECT_EQ(SettingsStore::readDword(settings::kMatchCase), 0) << ending.what;
        EXPECT_FALSE(pocketpc::sipIsShown()) << ending.what;
    }
}

TEST_F(FindTextDialogTest, AnEmptyFieldConfirmedStoresTheEmptyText)
{
    SettingsStore::writeText(settings::kFindText, L"abc");
    SettingsStore::writeDword(settings::kMatchCase, 1);
    Shown shown;
    const std::optional<FindTextChoice> confirmed = showPrompt(shown, [](HWND dialog) {
        // Puts the caret behind "abc" and drops any selection, so that three Backspaces remove
        // exactly the three characters.
        harness::pressKey(VK_END);
        for (int i = 0; i < 3; ++i)
            harness::pressKey(VK_BACK);
        harness::tapScreen(harness::centreOf(prompt().matchCaseBox));
        harness::pumpUntil([] { return !isChecked(prompt().matchCaseBox); }, 2000);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
    });
    EXPECT_EQ(shown.text, L"abc");
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->text, L"");
    EXPECT_FALSE(confirmed->matchCase);
    EXPECT_TRUE(valueExists(settings::kFindText));
    EXPECT_EQ(storedFindText(), L"");
    EXPECT_EQ(SettingsStore::readDword(settings::kMatchCase), 0);
}

TEST_F(FindTextDialogTest, TurningTheScreenLaysTheThreeControlsOutToTheNewWidth)
{
    // Read before the turn: the upright height is the width the turned dialog must have.
    const int height = GetSystemMetrics(SM_CYSCREEN);
    struct Placed {
        RECT client, label, edit, box;
    } upright = {}, turned = {};
    auto place = [](HWND dialog, Placed& placed) {
        const FindTextDialog& d = prompt();
        GetClientRect(dialog, &placed.client);
        RECT* rects[] = {&placed.label, &placed.edit, &placed.box};
        HWND controls[] = {d.textLabel, d.textEdit, d.matchCaseBox};
        for (int i = 0; i < 3; ++i) {
            GetWindowRect(controls[i], rects[i]);
            // The window rectangles come in screen coordinates. Each is mapped as two points, its
            // corners, into the dialog's client area, where the expected layout is reckoned.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(rects[i]), 2);
        }
    };
    bool rotated = false;
    bool focusAfterTurn = false;
    DialogMetrics measures;
    Shown shown;
    showPrompt(shown, [&](HWND dialog) {
        // Copied while the prompt exists, as the layout is checked after it has gone. The same
        // measures serve both orientations; the client width alone differs.
        measures = prompt().metrics();
        place(dialog, upright);
        rotated = harness::whileTurned([&] {
            place(dialog, turned);
            focusAfterTurn = GetFocus() == prompt().textEdit;
        });
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    // Skipped here and not inside the work, so that the prompt has already been closed when the
    // test ends.
    if (!rotated)
        GTEST_SKIP() << harness::kCannotTurn;
    EXPECT_EQ(turned.client.right, height);
    EXPECT_TRUE(focusAfterTurn);
    const DialogMetrics& d = measures;
    for (const Placed* placed : {&upright, &turned}) {
        // The controls span the client width less a margin on each side: with a width of 240 and a
        // margin of 4, w is 232 and the right edge lies at 236.
        const int w = placed->client.right - 2 * d.margin;
        const RECT label = {d.margin, d.margin, d.margin + w, d.margin + d.controlHeight};
        const int editTop = d.margin + d.controlHeight;
        const RECT edit = {d.margin, editTop, d.margin + w, editTop + d.rowHeight};
        // The box starts one and a quarter rows below the field's top. Multiplying first keeps the
        // quarter in whole numbers: a row of 22 gives 110 / 4 = 27, a gap of 5 under the field.
        const int boxTop = editTop + d.rowHeight * 5 / 4;
        const RECT box = {d.margin, boxTop, d.margin + w, boxTop + d.rowHeight};
        EXPECT_TRUE(EqualRect(&placed->label, &label)) << placed->client.right;
        EXPECT_TRUE(EqualRect(&placed->edit, &edit)) << placed->client.right;
        EXPECT_TRUE(EqualRect(&placed->box, &box)) << placed->client.right;
    }
}

} // namespace
