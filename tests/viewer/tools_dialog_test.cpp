// The viewer's Tools dialog over the real frame under Wine: what it offers
// from the stored settings (also ones that do not fit), what the user's
// choices store, the endings that store nothing, the font list's order and
// the layout on both screens.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "pocketpc/pocketpc_shell.h"
#include "tests/harness/raw_setting.h"
#include "tests/harness/screen_size.h"
#include "tests/harness/user_input.h"
#include "tests/harness/when_shown.h"
#include "tests/panel/panel_fixture.h"
#include "text/code_page_table.h"
#include "viewer/tools_dialog.h"
#include "viewer/tools_rules.h"

namespace {

// The dialog that shows; only while it shows.
ToolsDialog& tools() { return *ToolsDialog::shown(); }

using harness::menuBarButton;

using harness::isChecked;

// The length is asked first because CB_GETLBTEXT writes without a bound: 299 units and the
// terminator just fit. An index the list does not have leaves the buffer as it began, so the
// result is empty.
std::wstring itemText(HWND list, int item)
{
    wchar_t text[300] = L"";
    if (SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0) >= 300)
        return L"(too long)";
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    return text;
}

// Returns the texts in the list's own order, which the sorting test compares with the order of
// enumeration.
std::vector<std::wstring> items(HWND list)
{
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item)
        texts.push_back(itemText(list, item));
    return texts;
}

// The selected item's text, or "(none)".
std::wstring selectedText(HWND list)
{
    // A box with an edit field can show a text that is no item of its list; nothing is selected
    // then and this gives CB_ERR.
    const int item = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    return item == CB_ERR ? L"(none)" : itemText(list, item);
}

// What the lists show for none stored: the system's code page and the
// system font's face, as the viewer uses them then.
std::wstring systemCodePageItem() { return CodePageTable::itemText(itemForCodePage(static_cast<int>(GetACP())) - 1); }

std::wstring systemFaceName()
{
    LOGFONTW description = {};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
    return description.lfFaceName;
}

// The first character a box shows: a drop-down list draws its item from the
// start; a box with an edit field shows it from where the field is scrolled.
int firstShownCharacter(HWND box)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    // If this call fails, info.hwndItem is still null and the box counts as unscrolled.
    GetComboBoxInfo(box, &info);
    if (!info.hwndItem || info.hwndItem == box)
        return 0;
    // For a single-line edit field this message returns the index of the first visible character,
    // not a line.
    return static_cast<int>(SendMessageW(info.hwndItem, EM_GETFIRSTVISIBLELINE, 0, 0));
}

int storedNumber(const wchar_t* name) { return SettingsStore::readDword(name); }
std::wstring storedName() { return SettingsStore::readText(settings::kFontName, 300); }

// The five settings as stored, for comparing before and after.
struct Stored {
    // 0 here and an empty fontName stand for none stored.
    int codePage;
    std::wstring fontName;
    int fontSize, blackScreen, selection;
    bool operator==(const Stored& o) const
    {
        return codePage == o.codePage && fontName == o.fontName && fontSize == o.fontSize &&
               blackScreen == o.blackScreen && selection == o.selection;
    }
};

// The values follow the order of Stored's fields. Four of them are plain ints, so changing one
// order without the other would still compile and compare the wrong settings.
Stored stored()
{
    return {storedNumber(settings::kCodePage), storedName(), storedNumber(settings::kFontSize),
            storedNumber(settings::kBlackScreen), storedNumber(settings::kEnableSelection)};
}

// What the dialog offered once it was on the screen: the code page item
// selected, the face the font box shows, the size.
struct Offered {
    // The two flags have defaults so that rows of a case table can leave them out, as in {cp,
    // face, L"20"}.
    std::wstring codePage, font, size;
    bool black = false, selection = false;
};

// Works only while the dialog shows, since tools() dereferences the shown dialog. The font is read
// as the box's text and not as its selected item, because a stored face that no family has appears
// only as text.
Offered read()
{
    const ToolsDialog& d = tools();
    return {selectedText(d.codePageList), harness::windowText(d.fontList), harness::windowText(d.sizeField),
            isChecked(d.blackScreenBox), isChecked(d.selectionBox)};
}

// Each test does its work in a callback that runs while ToolsDialog::show is still waiting. The
// callback acts on the controls and copies what it sees into locals; the checks on those come
// after show has returned. A callback has to end the dialog itself, by confirming, cancelling or
// closing, or show would not come back.
class ToolsDialogTest : public panel_test::PanelTest {
protected:
    void SetUp() override
    {
        panel_test::PanelTest::SetUp();
        start();
    }

    // Shows the dialog over the frame and runs work once it is on the
    // screen; the message boxes that follow get these answers. Returns
    // what show returned.
    bool showTools(const std::function<void(HWND)>& work, std::initializer_list<int> answers = {})
    {
        // The handler and the answers are queued before show is called, because show does not
        // return until the dialog has ended. The inner lambda holds its own copy of work, as it
        // runs later than the handler that sets it up.
        ui.onDialog([work](HWND dialog) { harness::whenShown(dialog, [work, dialog] { work(dialog); }); });
        for (int answer : answers)
            ui.answerMessageBox(answer);
        return ToolsDialog::show(appState.frameWindow).has_value();
    }

    // Opens the dialog only to read it. WM_CLOSE is posted, not sent, so it is handled after the
    // callback has returned rather than in the middle of it.
    Offered offered()
    {
        Offered seen;
        showTools([&seen](HWND dialog) {
            seen = read();
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        return seen;
    }

    // Confirms without the question (an OK whose notification code is not 0).
    static void confirmNow(HWND dialog) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0); }

    // Keys go to the window with the focus, so the control is given it once before the presses.
    static void press(HWND control, WORD key, int times)
    {
        harness::focusWindow(control);
        for (int i = 0; i < times; ++i)
            harness::pressKey(key);
    }

    // The state before the tap is kept so that the wait can tell when the box has flipped. If it
    // has not within 2000 ms, the helper returns all the same and the caller's checks on the
    // settings show it.
    static void tapBox(HWND box)
    {
        const bool before = isChecked(box);
        harness::tapScreen(harness::centreOf(box));
        harness::pumpUntil([box, before] { return isChecked(box) != before; }, 2000);
    }
};

TEST_F(ToolsDialogTest, TheFirstRunOffersTheDefaultsAndConfirmingStoresThem)
{
    // These locals carry what the callback sees past the end of the dialog, when its controls can
    // no longer be read. panelUp and focusOnCodePages start as the opposite of what is expected,
    // and low and high as 0, so a callback that never ran would fail the checks.
    Offered seen;
    std::wstring titleDuring, labels, boxes, firstFont;
    DWORD codePageStyle = 0, fontStyle = 0;
    int sizeLimit = 0, low = 0, high = 0;
    bool panelUp = true, focusOnCodePages = false;
    const bool confirmed = showTools([&](HWND) {
        const ToolsDialog& d = tools();
        seen = read();
        titleDuring = caption();
        labels = harness::windowText(d.codePageLabel) + L"|" + harness::windowText(d.fontLabel) + L"|" +
                 harness::windowText(d.sizeLabel);
        boxes = harness::windowText(d.blackScreenBox) + L"|" + harness::windowText(d.selectionBox);
        firstFont = itemText(d.fontList, 0);
        codePageStyle = static_cast<DWORD>(GetWindowLongW(d.codePageList, GWL_STYLE));
        fontStyle = static_cast<DWORD>(GetWindowLongW(d.fontList, GWL_STYLE));
        sizeLimit = static_cast<int>(SendMessageW(d.sizeField, EM_GETLIMITTEXT, 0, 0));
        // The range comes back through the two pointers; a message that went unanswered would
        // leave both at 0.
        SendMessageW(d.sizeArrows, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        panelUp = pocketpc::sipIsShown();
        HWND focus = GetFocus();
        // A combo box may hand the focus to a child window of its own, so either one counts.
        focusOnCodePages = focus == d.codePageList || IsChild(d.codePageList, focus);
        // The OK button brings up the confirming question, which the IDOK queued below answers.
        pocketpc::pressTopBarOk();
    }, {IDOK});

    EXPECT_EQ(titleDuring, L"Pomli: Tools");
    EXPECT_EQ(labels, L"Code page:|Font:|Size:");
    EXPECT_EQ(boxes, L"Black screen|Enable selection");
    // None stored: the lists show what the viewer then uses.
    EXPECT_EQ(seen.codePage, systemCodePageItem());
    EXPECT_EQ(firstFont, L"") << "the system font's own face sorts first";
    EXPECT_EQ(seen.font, systemFaceName());
    EXPECT_EQ(seen.size, L"20");
    EXPECT_FALSE(seen.black);
    EXPECT_FALSE(seen.selection);
    // The code pages in a drop-down list, the faces in a drop-down with an
    // edit field that sorts. (Wine's combo box drops WS_BORDER from the
    // style it reads back.)
    EXPECT_EQ(codePageStyle & 0xFFFF, 0x0203u);
    // 0x0302 is CBS_DROPDOWN (2), CBS_SORT (0x100) and CBS_HASSTRINGS (0x200). The mask leaves out
    // the general window styles in the high half.
    EXPECT_EQ(fontStyle & 0xFFFF, 0x0302u);
    EXPECT_EQ(sizeLimit, 3);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 100);
    EXPECT_FALSE(panelUp);
    EXPECT_TRUE(focusOnCodePages);

    // Confirmed unchanged, they stay "none": the viewer follows the system.
    EXPECT_TRUE(confirmed);
    ASSERT_EQ(ui.seen().back().caption, L"Confirm");
    // The lists showed the system's code page and face, yet 0 and an empty name are stored.
    // Storing the shown values instead would pin the viewer to them if the system's changed. Only
    // the size is written as the 20 that was shown.
    EXPECT_EQ(stored(), (Stored{0, L"", 20, 0, 0}));
    EXPECT_EQ(caption(), L"Pomli");
}

TEST_F(ToolsDialogTest, TheUsersChoicesAreStoredAndOfferedAgain)
{
    std::wstring codePage, font;
    const bool confirmed = showTools([&](HWND) {
        const ToolsDialog& d = tools();
        // Home makes the starting item known whatever the system's code page is. List items are
        // one ahead of the table's rows, the first item being the empty one, so three steps down
        // from item 0 reach item 3, which is row 2.
        press(d.codePageList, VK_HOME, 1);
        press(d.codePageList, VK_DOWN, 3);
        // Which face this reaches depends on the fonts present, so the test reads the selection
        // below instead of expecting a name.
        press(d.fontList, VK_DOWN, 2);
        // From the default 20, five presses give 25.
        press(d.sizeField, VK_UP, 5);
        tapBox(d.blackScreenBox);
        tapBox(d.selectionBox);
        codePage = selectedText(d.codePageList);
        font = selectedText(d.fontList);
        pocketpc::pressTopBarOk();
    }, {IDOK});
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(codePage, CodePageTable::itemText(2));
    ASSERT_NE(font, L"(none)");
    EXPECT_EQ(stored(), (Stored{CodePageTable::codePage(2), font, 25, 1, 1}));

    // A second show proves that the stored values are also read back, not just written.
    const Offered again = offered();
    EXPECT_EQ(again.codePage, codePage);
    EXPECT_EQ(again.font, font);
    EXPECT_EQ(again.size, L"25");
    EXPECT_TRUE(again.black);
    EXPECT_TRUE(again.selection);
}

TEST_F(ToolsDialogTest, TheArrowsAndTheFieldKeepTheSizeInRange)
{
    // Both rows press more often than the range allows: from 99 three steps up would be 102 but
    // must stop at 100, and from 2 three steps down must stop at 1 and not wrap round.
    const struct {
        int stored;
        WORD key;
        int presses;
        const wchar_t* shown;
        int kept;
    } arrows[] = {
        {99, VK_UP, 3, L"100", 100},
        {2, VK_DOWN, 3, L"1", 1},
    };
    for (const auto& c : arrows) {
        SettingsStore::writeDword(settings::kFontSize, c.stored);
        std::wstring shown;
        showTools([&](HWND dialog) {
            press(tools().sizeField, c.key, c.presses);
            shown = harness::windowText(tools().sizeField);
            confirmNow(dialog);
        });
        EXPECT_EQ(shown, c.shown) << c.stored;
        EXPECT_EQ(storedNumber(settings::kFontSize), c.kept) << c.stored;
    }

    // Typed over: three digits at most; a number outside the arrows' range
    // is not taken, and the size from before is stored.
    const struct {
        const wchar_t* keys;
        const wchar_t* shown;
        int kept;
    } typed[] = {
        {L"1234", L"123", 30},
        {L"0", L"0", 30},
        {L"42", L"42", 42},
    };
    for (const auto& c : typed) {
        // Stored anew for each row, since confirming the row before may have left another size.
        SettingsStore::writeDword(settings::kFontSize, 30);
        std::wstring shown;
        showTools([&](HWND dialog) {
            harness::focusWindow(tools().sizeField);
            // From the end of the field three backspaces empty it, as it holds three digits at
            // most.
            harness::pressKey(VK_END);
            for (int i = 0; i < 3; ++i)
                harness::pressKey(VK_BACK);
            // The virtual key codes of the digits equal their character codes, so each character
            // can be pressed as it is.
            for (const wchar_t* key = c.keys; *key; ++key)
                harness::pressKey(static_cast<WORD>(*key));
            shown = harness::windowText(tools().sizeField);
            confirmNow(dialog);
        });
        EXPECT_EQ(shown, c.shown) << c.keys;
        // 123 and 0 stay visible in the field but lie outside 1 to 100, so the stored 30 remains;
        // 42 is taken.
        EXPECT_EQ(storedNumber(settings::kFontSize), c.kept) << c.keys;
    }
}

TEST_F(ToolsDialogTest, LeavingWithoutConfirmingStoresNothing)
{
    ToolsDialog::closeIfOpen();  // nothing open: nothing happens
    // Mostly values other than the defaults, so that a leaving path that wrote defaults would be
    // noticed as well as one that wrote the user's changes.
    SettingsStore::writeDword(settings::kCodePage, 1251);
    SettingsStore::writeText(settings::kFontName, L"");
    SettingsStore::writeDword(settings::kFontSize, 12);
    SettingsStore::writeDword(settings::kBlackScreen, 1);
    SettingsStore::writeDword(settings::kEnableSelection, 0);
    const Stored before = stored();
    // Each ending is a function because it has to run inside the dialog's callback, after the
    // changes. confirmQuestion tells whether a message box follows and needs an answer queued.
    const struct {
        const char* what;
        bool confirmQuestion;
        std::function<void()> leave;
    } endings[] = {
        {"Cancel to Confirm", true, [] { pocketpc::pressTopBarOk(); }},
        {"the menu bar's Cancel", false,
         [] { harness::tapScreen(menuBarButton(tools().menuBar, kCommandCancel)); }},
        {"the viewer closing", false, [] { ToolsDialog::closeIfOpen(); }},
    };
    for (const auto& ending : endings) {
        // An earlier show confirmed, unchanged.
        ASSERT_TRUE(showTools(confirmNow)) << ending.what;
        // Confirming without a change must keep the settings, so a difference found further down
        // can only come from the show that was left.
        ASSERT_TRUE(stored() == before) << ending.what;

        bool closed = false;
        const bool result = showTools([&](HWND dialog) {
            const ToolsDialog& d = tools();
            // All five settings are changed, so whichever one an ending stored by mistake would
            // differ from before.
            press(d.codePageList, VK_DOWN, 1);
            press(d.fontList, VK_DOWN, 1);
            press(d.sizeField, VK_UP, 1);
            tapBox(d.blackScreenBox);
            tapBox(d.selectionBox);
            ending.leave();
            // Ended, the dialog is hidden until its loop returns after this work.
            closed = harness::pumpUntil([dialog] { return !IsWindowVisible(dialog); }, 2000);
        }, ending.confirmQuestion ? std::initializer_list<int>{IDCANCEL} : std::initializer_list<int>{});
        EXPECT_TRUE(closed) << ending.what;
        // An ending without confirmation makes show return no value, which showTools gives as
        // false.
        EXPECT_FALSE(result) << ending.what;
        EXPECT_TRUE(stored() == before) << ending.what;
    }
}

TEST_F(ToolsDialogTest, TheBoxesShowTheCurrentChoiceFromItsStart)
{
    // The longest face the display has, and the code page item whose number
    // a box scrolled to its end would hide.
    std::wstring longestFace;
    // The faces differ from system to system, so a first show finds the longest one; of several
    // equally long, the first in the list is kept.
    showTools([&longestFace](HWND dialog) {
        for (const std::wstring& face : items(tools().fontList))
            if (face.size() > longestFace.size())
                longestFace = face;
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    const struct {
        const char* what;
        int codePage;
        std::wstring face;
        std::wstring shownCodePage, shownFace;
    } cases[] = {
        {"none stored", 0, L"", systemCodePageItem(), systemFaceName()},
        {"a long item and face", 850, longestFace, CodePageTable::itemText(itemForCodePage(850) - 1), longestFace},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that nothing confirmed in the one before is left; the settings
        // not written here then fall back to their defaults.
        harness::clearSettings();
        SettingsStore::writeDword(settings::kCodePage, c.codePage);
        SettingsStore::writeText(settings::kFontName, c.face);
        std::wstring codePageText, faceText;
        int codePageStart = -1, faceStart = -1;
        showTools([&](HWND dialog) {
            const ToolsDialog& d = tools();
            // What each box shows (its own text), also once it has the focus.
            codePageText = harness::windowText(d.codePageList);
            faceText = harness::windowText(d.fontList);
            // The code page list has the focus when the dialog opens. Moving it away and back
            // makes the list really receive it, which is when a box could scroll or select its
            // text.
            harness::focusWindow(d.fontList);
            harness::focusWindow(d.codePageList);
            codePageStart = firstShownCharacter(d.codePageList);
            harness::focusWindow(d.fontList);
            // Waits up to 500 ms for the field to be back at its start, which may take further
            // messages. The result of the wait is not used: the position read next is what the
            // test checks.
            harness::pumpUntil([&d] { return firstShownCharacter(d.fontList) == 0; }, 500);
            faceStart = firstShownCharacter(d.fontList);
            confirmNow(dialog);
        });
        EXPECT_EQ(codePageText, c.shownCodePage) << c.what;
        EXPECT_EQ(faceText, c.shownFace) << c.what;
        EXPECT_EQ(codePageStart, 0) << c.what;
        EXPECT_EQ(faceStart, 0) << c.what;
        // Confirmed unchanged, what was stored stays.
        EXPECT_EQ(storedNumber(settings::kCodePage), c.codePage) << c.what;
        // The boxes showed the system's face for an empty name, but confirming must not turn that
        // into a stored face.
        EXPECT_EQ(storedName(), c.face) << c.what;
    }
}

TEST_F(ToolsDialogTest, ACodePageTypedIntoTheBoxIsNeverShownButIgnored)
{
    // Whatever the keys do, the box shows an item of the list, and that
    // item's code page is what confirming stores.
    for (const wchar_t* keys : {L"932", L"xyz"}) {
        harness::clearSettings();
        // Begins from a code page with a row in the table, so an item is selected before the first
        // key.
        SettingsStore::writeDword(settings::kCodePage, 1251);
        std::wstring shown, selected;
        showTools([&](HWND dialog) {
            const ToolsDialog& d = tools();
            harness::focusWindow(d.codePageList);
            // Virtual key codes of letters are those of the capitals, hence towupper; digits pass
            // through it unchanged.
            for (const wchar_t* key = keys; *key; ++key)
                harness::pressKey(static_cast<WORD>(towupper(*key)));
            shown = harness::windowText(d.codePageList);
            selected = selectedText(d.codePageList);
            confirmNow(dialog);
        });
        // Were the typed text shown, the box's own text would differ from that of its selected
        // item.
        EXPECT_EQ(shown, selected);
        ASSERT_NE(selected, L"(none)");
        // itemForCodePage counts from 1 for the table's rows, so the row is one less. A result of
        // 0 stands for the empty item, whose text is the empty string.
        const int item = itemForCodePage(storedNumber(settings::kCodePage));
        EXPECT_EQ(item > 0 ? CodePageTable::itemText(item - 1) : std::wstring(), selected);
    }
}

TEST_F(ToolsDialogTest, EachFaceIsOfferedOnceAndNoVerticalForms)
{
    std::vector<std::wstring> listed;
    showTools([&listed](HWND dialog) {
        listed = items(tools().fontList);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    // With only an entry or two, the checks below would prove next to nothing.
    ASSERT_GT(listed.size(), 2u);
    // The list sorts by its own rules; sorting a copy by plain comparison guarantees that equal
    // names end up side by side, where adjacent_find sees them.
    std::vector<std::wstring> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
    // The message is built only when the check fails, so twice is not dereferenced when it is the
    // end iterator.
    EXPECT_TRUE(twice == sorted.end()) << "listed twice: " << std::string(twice->begin(), twice->end());
    // A leading @ marks the vertical form of a face. substr on the empty first entry gives an
    // empty string, so that entry passes.
    for (const std::wstring& face : listed)
        EXPECT_NE(face.substr(0, 1), L"@") << std::string(face.begin(), face.end());
}

TEST_F(ToolsDialogTest, AStoredFaceIsFoundInTheSortedListWhateverTheEnumerationOrder)
{
    std::vector<std::wstring> listed;
    showTools([&listed](HWND dialog) {
        listed = items(tools().fontList);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    const std::vector<std::wstring>& enumerated = ToolsDialog::fontNames;
    ASSERT_GT(enumerated.size(), 2u) << "the display enumerates no font families";
    // Equal counts show that the list holds as many entries as were enumerated, so places in the
    // two can be compared.
    ASSERT_EQ(listed.size(), enumerated.size());
    EXPECT_EQ(enumerated[0], L"");
    EXPECT_EQ(listed[0], L"");

    // Faces whose place in the sorted list is not their place in the
    // enumeration: a selection by enumeration or insertion index misses them.
    std::vector<std::wstring> moved;
    // Starts at 1 because the empty name is first in both. A face enumerated at place 5 but listed
    // at place 2 is taken; three such faces are enough. They are copied, so the shows below cannot
    // change them through fontNames.
    for (size_t i = 1; i < enumerated.size() && moved.size() < 3; ++i) {
        const auto at = std::find(listed.begin(), listed.end(), enumerated[i]);
        if (at != listed.end() && static_cast<size_t>(at - listed.begin()) != i)
            moved.push_back(enumerated[i]);
    }
    if (moved.empty())
        GTEST_SKIP() << "the display enumerates its families in sorted order";
    for (const std::wstring& face : moved) {
        SettingsStore::writeText(settings::kFontName, face);
        std::wstring selected;
        showTools([&selected](HWND dialog) {
            selected = selectedText(tools().fontList);
            confirmNow(dialog);
        });
        // Compares the selected item and not merely the text in the box, so the face has to be
        // found in the list itself.
        EXPECT_EQ(selected, face);
        EXPECT_EQ(storedName(), face);
    }
}

TEST_F(ToolsDialogTest, StoredValuesThatDoNotFitAreOfferedAsDefaultsOrKept)
{
    // The face names the display has, to build a name that differs only in case.
    std::vector<std::wstring> faces;
    showTools([&faces](HWND dialog) {
        faces = items(tools().fontList);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    std::wstring otherCase;
    // Looks for the first face that changes when lowered and whose lowered form is not a face of
    // its own. The empty name is unchanged by lowering and is passed over.
    for (const std::wstring& face : faces) {
        std::wstring lowered = face;
        CharLowerBuffW(&lowered[0], static_cast<DWORD>(lowered.size()));
        if (lowered != face && std::find(faces.begin(), faces.end(), lowered) == faces.end()) {
            otherCase = lowered;
            break;
        }
    }
    // Without such a name the row about another case would test nothing, so the test stops here.
    ASSERT_FALSE(otherCase.empty());

    const std::wstring cp = systemCodePageItem();
    const std::wstring face = systemFaceName();
    // The raw values are declared outside the table because its lambdas capture them by reference
    // and run later, in the loop.
    const DWORD one = 1;
    const DWORD cp1251 = 1251;
    const wchar_t textOne[] = L"1";
    const DWORD ba = 0x00410042;  // the units "BA" read as a text
    // offered and after differ on purpose. With nothing usable stored, the lists show the system's
    // code page and face, but confirming writes 0 and an empty name. A size that is too large is
    // cut to 100, while 0 and -5 give the default 20. A face that no family has is kept as
    // written, and 709 stays though Wine cannot convert it. 12345 has no row, so the box shows the
    // empty item and confirming stores 0.
    const struct {
        const char* what;
        std::function<void()> store;
        Offered offered;
        Stored after;  // once confirmed unchanged
    } cases[] = {
        {"size 0", [] { SettingsStore::writeDword(settings::kFontSize, 0); },
         {cp, face, L"20"}, {0, L"", 20, 0, 0}},
        {"size 1000", [] { SettingsStore::writeDword(settings::kFontSize, 1000); },
         {cp, face, L"100"}, {0, L"", 100, 0, 0}},
        {"size -5", [] { SettingsStore::writeDword(settings::kFontSize, -5); },
         {cp, face, L"20"}, {0, L"", 20, 0, 0}},
        {"size as a text", [&] { harness::storeRawSetting(settings::kFontSize, REG_SZ, textOne, sizeof(textOne)); },
         {cp, face, L"20"}, {0, L"", 20, 0, 0}},
        {"a face no family has", [] { SettingsStore::writeText(settings::kFontName, L"No Such Face"); },
         {cp, L"No Such Face", L"20"}, {0, L"No Such Face", 20, 0, 0}},
        {"a face in another case", [&] { SettingsStore::writeText(settings::kFontName, otherCase); },
         {cp, otherCase, L"20"}, {0, otherCase, 20, 0, 0}},
        {"a face as a number", [&] { harness::storeRawSetting(settings::kFontName, REG_DWORD, &ba, sizeof(ba)); },
         {cp, face, L"20"}, {0, L"", 20, 0, 0}},
        {"a code page Wine cannot convert", [] { SettingsStore::writeDword(settings::kCodePage, 709); },
         {CodePageTable::itemText(itemForCodePage(709) - 1), face, L"20"}, {709, L"", 20, 0, 0}},
        {"a code page of no row", [] { SettingsStore::writeDword(settings::kCodePage, 12345); },
         {L"", face, L"20"}, {0, L"", 20, 0, 0}},
        {"a code page as bytes",
         [&] { harness::storeRawSetting(settings::kCodePage, REG_BINARY, &cp1251, sizeof(cp1251)); },
         {cp, face, L"20"}, {0, L"", 20, 0, 0}},
        {"flags as bytes and as 2",
         [&] {
             harness::storeRawSetting(settings::kBlackScreen, REG_BINARY, &one, sizeof(one));
             // A flag of 2 is offered as unchecked and comes back as 0, so a number other than 0
             // is not enough to check the box.
             SettingsStore::writeDword(settings::kEnableSelection, 2);
         },
         {cp, face, L"20", false, false}, {0, L"", 20, 0, 0}},
    };
    for (const auto& c : cases) {
        harness::clearSettings();
        // Runs after the clearing, so each case has just its own odd value in the store.
        c.store();
        Offered seen;
        const bool confirmed = showTools([&seen](HWND dialog) {
            seen = read();
            confirmNow(dialog);
        });
        EXPECT_TRUE(confirmed) << c.what;
        EXPECT_EQ(seen.codePage, c.offered.codePage) << c.what;
        EXPECT_EQ(seen.font, c.offered.font) << c.what;
        EXPECT_EQ(seen.size, c.offered.size) << c.what;
        EXPECT_EQ(seen.black, c.offered.black) << c.what;
        EXPECT_EQ(seen.selection, c.offered.selection) << c.what;
        // Compares all five settings, so a bad value in one must not disturb the others either.
        EXPECT_TRUE(stored() == c.after) << c.what;
    }
}

TEST_F(ToolsDialogTest, TheControlsFollowTheScreenAndTheArrowsTheirField)
{
    // Read before the screen is turned: the height now is the width the dialog should have then.
    const int height = GetSystemMetrics(SM_CYSCREEN);
    struct Placed {
        int clientWidth = 0;
        std::vector<RECT> controls;  // in the order of ToolsLayout, then the arrows
        bool focusOnCodePages = false;
    } upright, turned;
    // Records the dialog as it stands at the moment of the call; it runs once upright and once
    // while the screen is turned. The vector is cleared first, so calling it again replaces the
    // old places.
    auto place = [](HWND dialog, Placed& placed) {
        const ToolsDialog& d = tools();
        RECT client = {};
        GetClientRect(dialog, &client);
        placed.clientWidth = client.right;
        placed.controls.clear();
        // The order has to match places further down, where index 5 is the size field and index 8
        // the arrows.
        for (HWND control : {d.codePageLabel, d.codePageList, d.fontLabel, d.sizeLabel, d.fontList, d.sizeField,
                             d.blackScreenBox, d.selectionBox, d.sizeArrows}) {
            RECT rect = {};
            GetWindowRect(control, &rect);
            // Turns screen coordinates into the dialog's client coordinates, which the layout
            // uses. The RECT is passed as its two corner points.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
            placed.controls.push_back(rect);
        }
        HWND focus = GetFocus();
        placed.focusOnCodePages = focus == d.codePageList || IsChild(d.codePageList, focus);
    };
    bool rotated = false;
    DialogMetrics metrics;
    showTools([&](HWND dialog) {
        // Copied while the dialog shows, because the expected layout is worked out after it has
        // closed.
        metrics = tools().metrics();
        place(dialog, upright);
        rotated = harness::whileTurned([&] { place(dialog, turned); });
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });

    for (const Placed* placed : {&upright, &turned}) {
        if (placed == &turned && !rotated)
            continue;
        // The expected places are worked out from the client width actually found, so the same
        // loop serves both screens.
        const ToolsLayout l = toolsLayout(metrics, placed->clientWidth);
        const ControlPlace places[] = {l.codePageLabel, l.codePageList, l.fontLabel, l.sizeLabel,
                                       l.fontList, l.sizeField, l.blackScreenBox, l.selectionBox};
        ASSERT_EQ(placed->controls.size(), 9u);
        // Covers the eight controls that have a place in the layout; the arrows have none and are
        // checked against the size field below.
        for (size_t i = 0; i < 8; ++i) {
            const RECT& r = placed->controls[i];
            const ControlPlace& p = places[i];
            EXPECT_EQ(r.left, p.x) << placed->clientWidth << " control " << i;
            EXPECT_EQ(r.top, p.y) << placed->clientWidth << " control " << i;
            // The arrows take the right end of the size field's place.
            if (i != 5)
                EXPECT_EQ(r.right - r.left, p.width) << placed->clientWidth << " control " << i;
            // A combo box keeps its closed height; the place's is the dropped part's.
            if (i != 1 && i != 4)
                EXPECT_EQ(r.bottom - r.top, p.height) << placed->clientWidth << " control " << i;
        }
        const RECT& field = placed->controls[5];
        const RECT& arrows = placed->controls[8];
        // The arrows lie over the field's border (2 pixels) at the right end
        // of its place, and the field gives them its width.
        const int placeRight = l.sizeField.x + l.sizeField.width;
        // The border of 2 pixels is the tolerance: with the field's right edge at 100, the arrows
        // may begin anywhere from 98 to 100. Beginning further left they would cover the digits,
        // further right they would leave a gap.
        EXPECT_GE(arrows.left, field.right - 2) << placed->clientWidth;
        EXPECT_LE(arrows.left, field.right) << placed->clientWidth;
        EXPECT_GE(arrows.right, placeRight - 2) << placed->clientWidth;
        EXPECT_LE(arrows.right, placeRight) << placed->clientWidth;
        EXPECT_EQ(arrows.top, field.top) << placed->clientWidth;
        EXPECT_TRUE(placed->focusOnCodePages) << placed->clientWidth;
    }
    // Skipped only here at the end, so the upright checks have run even where the screen cannot be
    // turned.
    if (!rotated)
        GTEST_SKIP() << harness::kCannotTurn;
    EXPECT_EQ(turned.clientWidth, height);
}

} // namespace
