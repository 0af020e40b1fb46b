// The dialog base through a real dialog on the empty template under Wine: the
// screen it fills, its menu bar and measures, the OK flow, Cancel, rotation,
// repeated shows, the input panel and the frame's caption.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "app/frame_window.h"
#include "common/messages.h"
#include "pocketpc/pocketpc_shell.h"
#include "dialogs/controls.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/sample_dialog.h"
#include "tests/harness/when_shown.h"
#include "tests/harness/device_test.h"
#include "tests/harness/screen_size.h"
#include "tests/harness/user_input.h"

namespace {

using harness::Seen;

// In screen coordinates. The rectangle starts at zero, so a window that no longer exists gives an
// empty one.
RECT windowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

using harness::menuBarButton;

// All tests share the one SampleDialog instance, so whatever a test changes in its parameters
// would reach the next test if SetUp did not put them back. The record of a show is reset by the
// dialog itself on WM_INITDIALOG.
class DefaultDialogTest : public harness::DeviceTest {
protected:
    void SetUp() override
    {
        harness::DeviceTest::SetUp();
        SampleDialog& dialog = SampleDialog::instance();
        dialog.title = L"Sample";
        dialog.menuBarId = 0;
        dialog.textEntry = false;
        dialog.actionSucceeds = true;
        dialog.failure = ERROR_ACCESS_DENIED;
    }

    static SampleDialog& sample() { return SampleDialog::instance(); }

    // Shows the sample dialog and runs during() once it is active; the
    // message boxes that follow get these answers, in order.
    void showWith(const std::function<void(HWND)>& during, std::vector<int> answers = {}, HWND owner = nullptr)
    {
        // Everything has to be queued before show(), which is modal and returns only when the
        // dialog has closed. For the same reason during() must see to it that the dialog closes,
        // or the test hangs here. Blocking also keeps the test's locals alive for callbacks that
        // capture them by reference.
        ui.onDialog(during);
        for (int answer : answers)
            ui.answerMessageBox(answer);
        SampleDialog::show(owner);
    }
};

// Measures are taken inside the callback and compared afterwards, because the windows are gone
// once the show has returned.
TEST_F(DefaultDialogTest, FillsTheScreenBetweenTheTopBarAndItsMenuBar)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    RECT rect = {}, bar = {}, edit = {};
    bool ok = false;
    HWND menuBar = nullptr;
    TEXTMETRICW font = {};
    showWith([&](HWND dialog) {
        rect = windowRect(dialog);
        menuBar = sample().menuBar;
        bar = windowRect(menuBar);
        edit = windowRect(sample().edit);
        ok = pocketpc::topBarShowsOk();
        HDC dc = GetDC(dialog);
        // A fresh DC holds the system font, so the edit's own font must be selected before its
        // metrics are read.
        HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(sample().edit, WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc, &font);
        SelectObject(dc, previous);
        ReleaseDC(dialog, dc);
        // Posted rather than sent, so that the callback finishes before the dialog handles the
        // close.
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(rect.right, width);
    // The dialog ends exactly where the menu bar begins, with no gap or overlap.
    EXPECT_EQ(rect.bottom, bar.top);
    EXPECT_EQ(bar.bottom, height);
    EXPECT_TRUE(ok) << "the top bar offers ok";

    // The measures of the font the dialog's controls draw in, and the client
    // size of the last layout.
    const SampleDialog& d = sample();
    EXPECT_EQ(d.charWidth, font.tmAveCharWidth);
    EXPECT_EQ(d.lineHeight, font.tmHeight + font.tmExternalLeading);
    // Whole-number arithmetic: a line of 13 gives 91 / 4 = 22 for the row and 20 for the control.
    EXPECT_EQ(d.rowHeight, d.lineHeight * 7 / 4);
    EXPECT_EQ(d.controlHeight, d.rowHeight - 2);
    EXPECT_EQ(d.margin, 2 * d.charWidth);
    EXPECT_GT(d.charWidth, 0);
    // The client area is as wide as the window, so the dialog has no side borders.
    EXPECT_EQ(d.clientWidth, rect.right - rect.left);
    // One layout is enough for the whole show; a second one would mean the dialog was sized again
    // after it was prepared.
    EXPECT_EQ(d.layouts, 1);
    // The derived layout placed its control with those measures.
    EXPECT_EQ(edit.left - rect.left, d.margin);
    EXPECT_EQ(edit.right - edit.left, d.clientWidth - 2 * d.margin);
    EXPECT_EQ(edit.bottom - edit.top, d.rowHeight);
    // Closing destroyed the menu bar with the dialog.
    EXPECT_FALSE(IsWindow(menuBar));
    // The handle must be cleared as well as the window destroyed, as the instance lives on to the
    // next show.
    EXPECT_EQ(sample().menuBar, nullptr);
}

// The face and height of the font a window draws in; "(system)" when it has
// none of its own.
std::wstring faceOf(HWND window, int* height = nullptr)
{
    // WM_GETFONT answers null for a window that was never given a font. In that case the height is
    // left untouched, so the caller's starting value stays.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW description = {};
    if (!font || !GetObjectW(font, sizeof(description), &description))
        return L"(system)";
    if (height)
        *height = description.lfHeight;
    return description.lfFaceName;
}

// Compares the font each control was given with Tahoma at eight points, then checks through a
// label's DC that this font is what really gets drawn.
TEST_F(DefaultDialogTest, TheDialogAndEveryControlDrawInTheDevicesDialogFace)
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // 8 * 96 / 72 is 10.67, which MulDiv rounds to 11 where plain division would give 10. The
    // minus sign asks for a character height without internal leading.
    const int eightPoint = -MulDiv(8, pixelsPerInch, 72);  // 11 pixels at 96 dpi

    // The sample's edit exists before the dialog is prepared; these are made
    // after it, as the properties dialog makes its controls.
    const struct {
        const wchar_t* className;
        DWORD styles;
    } later[] = {
        {L"STATIC", kLabelStyle}, {L"EDIT", kEditStyle}, {L"EDIT", kReadOnlyEditStyle},
        {L"BUTTON", kCheckBoxStyle}, {L"COMBOBOX", CBS_DROPDOWN | CBS_HASSTRINGS},
        {L"COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS},
    };
    std::vector<std::wstring> faces;
    std::vector<int> heights;
    TEXTMETRICW shown = {};
    showWith([&](HWND dialog) {
        // The sample's edit is entry 0, so entry 1 is the STATIC label whose DC is examined below.
        std::vector<HWND> controls{sample().edit};
        for (const auto& c : later)
            controls.push_back(createControl(dialog, c.className, L"Aa", c.styles, 0, 0, 100, 60));
        for (HWND control : controls) {
            int height = 0;
            faces.push_back(faceOf(control, &height));
            heights.push_back(height);
        }
        // What a label draws with, as the screen shows it.
        HDC dc = GetDC(controls[1]);
        HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(controls[1], WM_GETFONT, 0, 0)));
        wchar_t face[LF_FACESIZE] = L"";
        // WM_GETFONT tells only which font was asked for; the DC is asked for the face it has
        // selected.
        GetTextFaceW(dc, LF_FACESIZE, face);
        GetTextMetricsW(dc, &shown);
        SelectObject(dc, previous);
        ReleaseDC(controls[1], dc);
        faces.push_back(face);
        // Keeps the two lists the same length. The label's drawn height is checked on its own
        // below, from its text metrics.
        heights.push_back(eightPoint);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    // The sample's edit, the six controls made later and the face from the DC make eight. The
    // check also keeps the loop from passing over an empty list.
    ASSERT_EQ(faces.size(), 2 + std::size(later));
    for (size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i], L"Tahoma") << i;
        EXPECT_EQ(heights[i], eightPoint) << i;
    }
    // The face is the real one, not another put in its place.
    EXPECT_EQ(shown.tmHeight - shown.tmInternalLeading, -eightPoint);
    // The dialog's measures come from that face.
    EXPECT_EQ(sample().charWidth, shown.tmAveCharWidth);
}

// Runs the two ways an OK can arrive against an action that succeeds or fails. The top bar's ok
// must ask first, and a refusal must leave the action undone yet still close the dialog; a failing
// action must show an error and keep the dialog open.
TEST_F(DefaultDialogTest, OkAsksWhenItComesFromTheTopBarThenActs)
{
    const struct {
        const char* name;
        bool fromTopBar;       // the top bar's ok (code 0), else IDOK with a code
        int confirmAnswer;     // 0: no question expected
        bool succeeds;
        int actions;
        bool staysOpen;
    } cases[] = {
        {"confirmed", true, IDOK, true, 1, false},
        {"cancelled", true, IDCANCEL, true, 0, false},
        {"without question", false, 0, true, 1, false},
        {"failing", false, 0, false, 1, true},
        {"confirmed and failing", true, IDOK, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sample().actionSucceeds = c.succeeds;
        // The record of dialogs and boxes grows over all cases, so each case counts from where the
        // last one ended.
        const size_t before = ui.seen().size();
        std::vector<int> answers;
        if (c.confirmAnswer)
            answers.push_back(c.confirmAnswer);
        // A failing action brings up an error box that also needs an answer, but only if the
        // action ran at all.
        if (!c.succeeds && c.confirmAnswer != IDCANCEL)
            answers.push_back(IDOK);
        bool openAfter = false;
        showWith([&](HWND dialog) {
            if (c.fromTopBar)
                pocketpc::pressTopBarOk();
            else
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            // The dialog procedure counts WM_CLOSE from zero in each show, so no close by now
            // means the OK left the dialog open. It then has to be closed here, or the show would
            // never return.
            openAfter = sample().closes == 0;
            if (openAfter)
                PostMessageW(dialog, WM_CLOSE, 0, 0);
        }, answers);
        EXPECT_EQ(sample().actions, c.actions);
        EXPECT_EQ(openAfter, c.staysOpen);
        size_t at = before + 1;  // the dialog itself comes first
        if (c.confirmAnswer) {
            // Stops the case before the indexing below could run past the end of the record.
            ASSERT_GT(ui.seen().size(), at);
            EXPECT_EQ(ui.seen()[at].caption, L"Confirm");
            EXPECT_EQ(ui.seen()[at].text, L"");
            EXPECT_EQ(ui.seen()[at].buttons, (std::vector<int>{IDOK, IDCANCEL}));
            ++at;
        }
        if (!c.succeeds) {
            ASSERT_GT(ui.seen().size(), at);
            EXPECT_EQ(ui.seen()[at].caption, L"Error");
            SetLastError(ERROR_ACCESS_DENIED);
            wchar_t* text = nullptr;
            // The expected wording comes from the system at run time, as it depends on the
            // system's language.
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, ERROR_ACCESS_DENIED, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
            // Comparing six characters leaves out line ends and anything else that may follow the
            // message's start.
            EXPECT_EQ(ui.seen()[at].text.substr(0, 6), std::wstring(text ? text : L"").substr(0, 6));
            // The buffer was allocated by FormatMessageW and has to be released with LocalFree. It
            // stays null if the lookup fails.
            if (text)
                LocalFree(text);
            ++at;
        }
        // Catches a box too many: a cancelled question, for instance, leaves just the dialog and
        // the question, before + 2.
        EXPECT_EQ(ui.seen().size(), at);
    }
}

// The count of characters shows that the subclass saw the keys, and the text in the edit shows
// that it handed them on.
TEST_F(DefaultDialogTest, ASubclassedControlSeesTheKeysAndPassesThemOn)
{
    std::wstring typed;
    HWND original = nullptr;
    showWith([&](HWND dialog) {
        // Key presses go to the window with the focus, so they wait until the dialog is on the
        // screen.
        harness::whenShown(dialog, [&, dialog] {
            original = static_cast<HWND>(GetPropW(sample().edit, L"_Original_Proc_"));
            // These are virtual key codes, which for letters equal the capitals. Without Shift
            // they arrive as small letters, hence the expected "ok".
            harness::pressKey('O');
            harness::pressKey('K');
            // The keys reach the edit through the message queue, so it has to be pumped before the
            // text can be read; the limit ends the wait if they never arrive.
            harness::pumpUntil([] { return harness::windowText(sample().edit).size() == 2; }, 2000);
            typed = harness::windowText(sample().edit);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
    });
    EXPECT_NE(original, nullptr);
    EXPECT_EQ(typed, L"ok");
    EXPECT_EQ(sample().charsSeen, 2);
}

// The tap on Cancel is all that closes this dialog; no WM_CLOSE is posted as in other tests.
TEST_F(DefaultDialogTest, TheMenuBarsCancelClosesWithoutActing)
{
    HWND menuBar = nullptr;
    showWith([&](HWND dialog) {
        menuBar = sample().menuBar;
        harness::whenShown(dialog, [menuBar] { harness::tapScreen(menuBarButton(menuBar, kCommandCancel)); });
    });
    EXPECT_EQ(sample().actions, 0);
    EXPECT_FALSE(IsWindow(sample().window));
    EXPECT_FALSE(IsWindow(menuBar));
}

// The screen's size is read before the turn, so the expected values swap it: a 240 x 320 screen
// becomes 320 wide and 240 high.
TEST_F(DefaultDialogTest, RotationLaysTheOpenDialogOutAgainWithTheSameMeasures)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    bool rotated = false;
    RECT rect = {}, edit = {};
    int charWidth = 0, layoutsBefore = 0, layoutsAfter = 0;
    showWith([&](HWND dialog) {
        harness::whenShown(dialog, [&, dialog] {
            charWidth = sample().charWidth;
            layoutsBefore = sample().layouts;
            // The rectangles must be taken while the screen is still turned. The result is false
            // where the screen cannot turn, and the checks are then skipped.
            rotated = harness::whileTurned([&] {
                rect = windowRect(dialog);
                edit = windowRect(sample().edit);
                layoutsAfter = sample().layouts;
            });
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
    });
    if (!rotated)
        GTEST_SKIP() << harness::kCannotTurn;
    EXPECT_EQ(rect.right - rect.left, height);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(rect.bottom, width - pocketpc::menuBarHeight());
    EXPECT_EQ(edit.right - edit.left, height - 2 * sample().margin);
    EXPECT_GT(layoutsAfter, layoutsBefore);
    // The font has not changed, so a new layout must not change the measures.
    EXPECT_EQ(sample().charWidth, charWidth);
}

TEST_F(DefaultDialogTest, EachShowMakesNewControlsAndTakesItsParametersAfresh)
{
    HWND firstWindow = nullptr, firstEdit = nullptr;
    std::wstring firstTitle, secondTitle;
    showWith([&](HWND dialog) {
        firstWindow = dialog;
        firstEdit = sample().edit;
        firstTitle = pocketpc::topBarCaption();
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    // Copied now, because the second show works on the same instance and writes its measures there
    // again.
    const int firstMargin = sample().margin;
    sample().title = L"Second";
    HWND secondEdit = nullptr;
    bool firstGone = true;
    showWith([&](HWND dialog) {
        secondEdit = sample().edit;
        firstGone = !IsWindow(firstEdit) || firstEdit != secondEdit;
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_NE(secondEdit, nullptr);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_EQ(sample().margin, firstMargin);
    // 1 and not 2, as the count starts over with each show.
    EXPECT_EQ(sample().layouts, 1);
}

TEST_F(DefaultDialogTest, WithoutAMenuBarItFillsTheScreenBelowTheTopBarAndStillCloses)
{
    sample().menuBarId = 0xFFF0;  // no such menu bar description
    RECT rect = {};
    // Starts as a value that is not null, so the null expected below can only come from the
    // callback.
    HWND bar = reinterpret_cast<HWND>(1);
    showWith([&](HWND dialog) {
        rect = windowRect(dialog);
        bar = sample().menuBar;
        // The top bar's ok brings the question, which the single IDOK answers; the action then
        // runs and the dialog closes by itself.
        pocketpc::pressTopBarOk();
    }, {IDOK});
    EXPECT_EQ(bar, nullptr);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(sample().actions, 1);
    EXPECT_FALSE(IsWindow(sample().window));
}

TEST_F(DefaultDialogTest, TheInputPanelIsUpWhileATextDialogShows)
{
    for (bool textEntry : {true, false}) {
        sample().textEntry = textEntry;
        // Puts the panel in the opposite state first, so the state seen during the show is the
        // dialog's doing.
        SipShowIM(textEntry ? SIPF_OFF : SIPF_ON);
        // Starts as the wrong answer, so the check fails if the callback never runs.
        bool shown = !textEntry;
        HWND focus = nullptr;
        showWith([&](HWND dialog) {
            shown = pocketpc::sipIsShown();
            focus = GetFocus();
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(shown, textEntry);
        EXPECT_EQ(focus, sample().edit) << "the main control has the focus";
        // The panel is down after either kind of dialog, also after the text dialog that raised
        // it.
        EXPECT_FALSE(pocketpc::sipIsShown());
    }
}

TEST_F(DefaultDialogTest, TheFrameTakesItsCaptionBackAfterTheDialog)
{
    // The real main window is needed here, since it is the owner whose caption the dialog changes.
    ASSERT_TRUE(initInstance(GetModuleHandleW(nullptr), SW_SHOW));
    harness::pumpMessages();
    ASSERT_NE(appState.fileList, nullptr);
    std::wstring during;
    showWith(
        [&](HWND dialog) {
            during = harness::windowText(appState.frameWindow);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        },
        {}, appState.frameWindow);
    // Lets the frame handle the messages left by the closing dialog before its caption is read.
    harness::pumpMessages();
    EXPECT_EQ(during, L"Pomli: Sample");
    EXPECT_EQ(harness::windowText(appState.frameWindow), L"Pomli");
}

} // namespace
