// The viewer's stylus selection, copy to the real clipboard and text search
// under Wine, with the pen and the commands as the user gives them.
#include <gtest/gtest.h>

#include <memory>

#include "tests/viewer/viewer_fixture.h"

namespace {

using viewer_test::viewer;
using viewer_test::ViewerTest;

const char kWords[] = "alpha beta gamma\nsecond line here\n";

class ViewerSelectionTest : public ViewerTest {
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        storeNumber(settings::kEnableSelection, 1);
    }

    // The pen brought to a screen point, put down there and moved a pixel
    // right, as a hand starts a drag.
    static void penDownOn(POINT down)
    {
        harness::penMove(down);
        harness::pumpInput(30);
        harness::penDown(down);
        harness::pumpInput(30);
        harness::penMove(POINT{down.x + 1, down.y});
        harness::pumpInput(30);
    }

    // A drag with the pen over the characters of line 0, from the first to
    // each of the others in turn, then the pen is lifted there. The pen
    // starts moving on the first character, as a hand does.
    static void drag(HWND dialog, int32_t from, const std::vector<int32_t>& over)
    {
        penDownOn(onScreen(dialog, centre(cellOf(dialog, 0, from))));
        for (int32_t to : over) {
            harness::penMove(onScreen(dialog, centre(cellOf(dialog, 0, to))));
            harness::pumpInput(30);
        }
        const int32_t last = over.empty() ? from : over.back();
        harness::penUp(onScreen(dialog, centre(cellOf(dialog, 0, last))));
        harness::pumpInput(60);
    }

    // The characters of line 0 that show the selection colour on the screen.
    static std::vector<int32_t> highlightedOnLine0(HWND dialog) { return highlightedOn(dialog, {0}); }

    // The same for the characters of several page lines but their final LFs.
    static std::vector<int32_t> highlightedOn(HWND dialog, const std::vector<int>& lines)
    {
        std::vector<int32_t> lit;
        for (const int k : lines) {
            const LineSpan& line = viewer().page.pageLines[static_cast<size_t>(k)];
            for (int32_t i = line.start; i < viewer().page.lastVisibleChar(line) + 1; ++i)
                if (pixelsOf(dialog, cellOf(dialog, k, i), GetSysColor(COLOR_HIGHLIGHT)) > 0)
                    lit.push_back(i);
        }
        return lit;
    }

    // The page line that holds character index.
    static int lineOf(int32_t index)
    {
        const std::vector<LineSpan>& lines = viewer().page.pageLines;
        for (size_t k = 0; k < lines.size(); ++k)
            if (index < lines[k].end())
                return static_cast<int>(k);
        return -1;
    }

    // A drag from the middle of character from to a client point, where the
    // pen is lifted (the selection's menu follows).
    static void dragTo(HWND dialog, int32_t from, POINT to)
    {
        penDownOn(onScreen(dialog, centre(cellOf(dialog, lineOf(from), from))));
        harness::penMove(onScreen(dialog, to));
        harness::pumpInput(30);
        harness::penUp(onScreen(dialog, to));
        harness::pumpInput(60);
    }
    // The same to the middle of character to.
    static void dragTo(HWND dialog, int32_t from, int32_t to) { dragTo(dialog, from, centre(cellOf(dialog, lineOf(to), to))); }

    static std::vector<int32_t> range(int32_t first, int32_t last)
    {
        std::vector<int32_t> r;
        for (int32_t i = first; i <= last; ++i)
            r.push_back(i);
        return r;
    }

    static int menusSeen(const harness::UiScript& script)
    {
        int count = 0;
        for (const harness::Seen& seen : script.seen())
            count += seen.kind == harness::Seen::Kind::Menu;
        return count;
    }

    static std::wstring clipboardText()
    {
        std::wstring text = L"<none>";
        if (!OpenClipboard(nullptr))
            return L"<not opened>";
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = chars;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return text;
    }

    static void putOnClipboard(const std::wstring& text)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
    }

    // Another top-level window of the test, to take activation from the viewer.
    static HWND otherWindow()
    {
        static HWND window = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                             GetModuleHandleW(nullptr), nullptr);
        return window;
    }

    static void deactivate(HWND dialog)
    {
        ShowWindow(otherWindow(), SW_SHOW);
        SetForegroundWindow(otherWindow());
        SetActiveWindow(otherWindow());
        harness::pumpMessages(50);
        ShowWindow(otherWindow(), SW_HIDE);
        SetForegroundWindow(dialog);
        harness::pumpMessages(50);
    }
};

TEST_F(ViewerSelectionTest, DragsSelectAndRedrawOnlyWhatChanges)
{
    makeFile(L"\\w.txt", kWords);
    std::vector<std::vector<int32_t>> lit;
    view(L"\\w.txt", [&](HWND dialog) {
        // A drag can't start on the space at 5; from 6 it runs forward to 12,
        // back to 8, then behind the anchor to 2, then forward over it to 9.
        ui.dismissMenu();
        harness::penDown(onScreen(dialog, centre(cellOf(dialog, 0, 5))));
        harness::pumpInput(30);
        for (int32_t to : {5, 6, 12, 8, 2, 9}) {
            harness::penMove(onScreen(dialog, centre(cellOf(dialog, 0, to))));
            harness::pumpInput(30);
            lit.push_back(highlightedOnLine0(dialog));
        }
        // Past the end of the line: up to its last visible character.
        harness::penMove(onScreen(dialog, POINT{viewer().clientWidth - 10, centre(cellOf(dialog, 0, 0)).y}));
        harness::pumpInput(30);
        lit.push_back(highlightedOnLine0(dialog));
        // Over the text's end, below the last line: nothing changes.
        harness::penMove(onScreen(dialog, POINT{20, viewer().clientHeight - 30}));
        harness::pumpInput(30);
        lit.push_back(highlightedOnLine0(dialog));
        harness::penUp(onScreen(dialog, POINT{20, viewer().clientHeight - 30}));
        harness::pumpInput(60);
        EXPECT_EQ(viewer().selAnchor, 6);
        EXPECT_EQ(viewer().selEnd, 15);
    });
    const std::vector<std::vector<int32_t>> expected = {
        {}, range(6, 6), range(6, 12), range(6, 8), range(2, 6), range(6, 9), range(6, 15), range(6, 15),
    };
    EXPECT_EQ(lit, expected);
    ASSERT_EQ(menusSeen(ui), 1);
    EXPECT_EQ(menuTexts(ui.seen().back()), (std::vector<std::wstring>{L"Copy"}));
    EXPECT_TRUE(ui.finished()) << problems();
}

// A quick stroke: the first report of the moving pen comes characters away
// from where it went down, and the selection still starts under the pen.
TEST_F(ViewerSelectionTest, AQuickDragStartsAtTheCharacterThePenWentDownOn)
{
    makeFile(L"\\w.txt", kWords);
    std::vector<int32_t> lit;
    view(L"\\w.txt", [&](HWND dialog) {
        ui.dismissMenu();
        harness::penDown(onScreen(dialog, centre(cellOf(dialog, 0, 7))));
        harness::pumpInput(30);
        harness::penMove(onScreen(dialog, centre(cellOf(dialog, 0, 13))));
        harness::pumpInput(30);
        lit = highlightedOnLine0(dialog);
        harness::penUp(onScreen(dialog, centre(cellOf(dialog, 0, 13))));
        harness::pumpInput(60);
        EXPECT_EQ(viewer().selAnchor, 7);
        EXPECT_EQ(viewer().selEnd, 13);
    });
    EXPECT_EQ(lit, range(7, 13));
    EXPECT_TRUE(ui.finished()) << problems();
}

// Off a line's ends a drag holds on to the line's nearer end: left of its
// first character (x 0 to 2) that character, right of its last that one.
TEST_F(ViewerSelectionTest, ADragOffALinesEndsStopsAtItsFirstOrLastCharacter)
{
    // Line 0 is 0 .. 15 and its LF, line 1 17 .. 32 and its LF.
    makeFile(L"\\w.txt", kWords);
    const struct {
        const char* what;
        int32_t anchor;
        int line;  // where the pen is lifted: this line, at x
        int x;     // -1: right of the line's last character
        int32_t end;
    } cases[] = {
        {"left of line 0", 12, 0, 0, 0},
        {"its margin's last pixel", 12, 0, 2, 0},
        {"from the text's last character to before its first", 32, 0, 1, 0},
        {"left of the next line", 3, 1, 0, 17},
        {"right of the next line", 3, 1, -1, 32},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> lit;
        view(L"\\w.txt", [&](HWND dialog) {
            const int y = centre(cellOf(dialog, c.line, 17 * c.line)).y;
            ui.dismissMenu();
            dragTo(dialog, c.anchor, POINT{c.x >= 0 ? c.x : viewer().clientWidth - 10, y});
            EXPECT_EQ(viewer().selAnchor, c.anchor) << c.what;
            EXPECT_EQ(viewer().selEnd, c.end) << c.what;
            lit = highlightedOn(dialog, {0, 1});
        });
        std::vector<int32_t> expected;
        for (int32_t i = std::min(c.anchor, c.end); i <= std::max(c.anchor, c.end); ++i)
            if (i != 16)  // line 0's LF is not drawn
                expected.push_back(i);
        EXPECT_EQ(lit, expected) << c.what;
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

// Confirming Tools lays the text out again: a selection stays as the pen
// drew it, in either direction.
TEST_F(ViewerSelectionTest, ASelectionDrawnEitherWayStaysThroughTools)
{
    makeFile(L"\\w.txt", kWords);
    const struct {
        const char* what;
        int32_t anchor, end;
    } cases[] = {{"rightward", 8, 12}, {"leftward", 12, 8}, {"leftward from the text's last character", 32, 2}};
    for (const auto& c : cases) {
        std::vector<int32_t> drawn, reloaded;
        int32_t anchor = -1, end = -1;
        view(L"\\w.txt", [&](HWND dialog) {
            ui.dismissMenu();
            dragTo(dialog, c.anchor, c.end);
            drawn = highlightedOn(dialog, {0, 1});
            ui.onDialog([](HWND tools) { SendMessageW(tools, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0); });
            viewerCommand(dialog, kCommandTools);
            repaint(dialog);
            anchor = viewer().selAnchor;
            end = viewer().selEnd;
            reloaded = highlightedOn(dialog, {0, 1});
        });
        EXPECT_EQ(anchor, c.anchor) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_FALSE(drawn.empty()) << c.what;
        EXPECT_EQ(reloaded, drawn) << c.what;
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerSelectionTest, ATapClearsTheSelectionAndShowsNoMenu)
{
    makeFile(L"\\w.txt", kWords);
    std::vector<int32_t> before, after;
    // Opened with "beta" selected as a search shows it.
    view(
        L"\\w.txt",
        [&](HWND dialog) {
            before = highlightedOnLine0(dialog);
            harness::tapAt(dialog, centre(cellOf(dialog, 0, 12)));
            harness::pumpInput(60);
            after = highlightedOnLine0(dialog);
            EXPECT_EQ(viewer().selAnchor, -1);
        },
        6, 9);
    EXPECT_EQ(before, range(6, 9));
    EXPECT_EQ(after, std::vector<int32_t>());
    EXPECT_EQ(menusSeen(ui), 0);
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerSelectionTest, WithSelectionOffThePenSelectsNothing)
{
    storeNumber(settings::kEnableSelection, 0);
    makeFile(L"\\w.txt", kWords);
    view(L"\\w.txt", [&](HWND dialog) {
        drag(dialog, 0, {3});
        EXPECT_EQ(viewer().selAnchor, -1);
        EXPECT_EQ(highlightedOnLine0(dialog), std::vector<int32_t>());
    });
    EXPECT_EQ(menusSeen(ui), 0);
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerSelectionTest, CopyReachesTheClipboardWhenTheViewerIsDeactivated)
{
    makeFile(L"\\w.txt", kWords);
    // Held: another window has the clipboard open, so the viewer's copy fails
    // with the system's reason and is dropped.
    for (bool held : {false, true}) {
        putOnClipboard(L"before");
        std::wstring whileOpen;
        view(L"\\w.txt", [&](HWND dialog) {
            ui.pickMenuItem(kCommandCopy);
            drag(dialog, 12, {8});  // "ta ga" backwards: 8 .. 12
            EXPECT_EQ(viewer().copyStart, 12);
            EXPECT_EQ(viewer().selAnchor, -1);
            EXPECT_EQ(highlightedOnLine0(dialog), std::vector<int32_t>());
            whileOpen = clipboardText();
            if (held) {
                ui.answerMessageBox(IDOK);
                ASSERT_TRUE(OpenClipboard(otherWindow()));
            }
            deactivate(dialog);
            if (held)
                CloseClipboard();
            EXPECT_EQ(viewer().copyStart, -1);
        });
        EXPECT_EQ(whileOpen, L"before") << held;  // nothing is placed before the deactivation
        EXPECT_EQ(clipboardText(), held ? L"before" : L"ta ga") << held;
    }
    const harness::Seen& error = ui.seen().back();
    EXPECT_EQ(error.kind, harness::Seen::Kind::MessageBox);
    EXPECT_EQ(error.caption, L"Error");
    EXPECT_TRUE(ui.finished()) << problems();
}

class ViewerFindTest : public ViewerSelectionTest {
protected:
    // "one" at 0, 8 and 18.
    static constexpr const char kOnes[] = "one two one three one\n";

    // Prompts shown since the test began.
    int prompts = 0;

    // The next find-text prompt: the text typed into its field and confirmed
    // (its OK with a notification code, which skips the "Confirm" question).
    void answerPrompt(const std::wstring& text)
    {
        ui.onDialog([this, text](HWND prompt) {
            ++prompts;
            SetWindowTextW(FindTextDialog::shown()->textEdit, text.c_str());
            SendMessageW(prompt, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
        });
    }
    // The next prompt: what its field shows, then closed without storing.
    void cancelPrompt(std::wstring* shown)
    {
        ui.onDialog([this, shown](HWND prompt) {
            ++prompts;
            *shown = harness::windowText(FindTextDialog::shown()->textEdit);
            PostMessageW(prompt, WM_CLOSE, 0, 0);
        });
    }
};

TEST_F(ViewerFindTest, FindAndFindNextAndPreviousWrapAround)
{
    makeFile(L"\\o.txt", kOnes);
    std::vector<int32_t> found;
    std::vector<bool> enabled;
    view(L"\\o.txt", [&](HWND dialog) {
        enabled.push_back(buttonEnabled(dialog, kCommandFindNext));
        answerPrompt(L"ONE");
        viewerCommand(dialog, kCommandFind);
        found.push_back(viewer().selAnchor);
        enabled.push_back(buttonEnabled(dialog, kCommandFindNext));
        enabled.push_back(buttonEnabled(dialog, kCommandFindPrevious));
        for (UINT command : {kCommandFindNext, kCommandFindNext, kCommandFindNext, kCommandFindPrevious,
                             kCommandFindPrevious}) {
            viewerCommand(dialog, command);
            found.push_back(viewer().selAnchor);
        }
        EXPECT_EQ(viewer().selEnd, viewer().selAnchor + 2);
        // With case: "ONE" is nowhere; both buttons go off and stay off.
        storeNumber(settings::kMatchCase, 1);
        viewerCommand(dialog, kCommandFindNext);
        enabled.push_back(buttonEnabled(dialog, kCommandFindNext));
        enabled.push_back(buttonEnabled(dialog, kCommandFindPrevious));
    });
    // Find starts after index 0, so 0 comes after the later ones.
    EXPECT_EQ(found, (std::vector<int32_t>{8, 18, 0, 8, 0, 18}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerFindTest, NothingFoundAsksToFindAgain)
{
    makeFile(L"\\o.txt", kOnes);
    makeFile(L"\\empty.txt", "");
    // Each prompt gets the next text; after each text that finds nothing the
    // next answer goes to "Nothing is found! Find again?".
    const struct {
        const wchar_t* path;
        std::vector<std::wstring> texts;
        std::vector<int> answers;
        int32_t selected;
    } cases[] = {
        {L"\\o.txt", {L"zzz", L"three"}, {IDYES}, 12},
        {L"\\o.txt", {L"zzz"}, {IDNO}, -1},
        {L"\\empty.txt", {L"one"}, {IDNO}, -1},
        // An empty find text finds nothing and asks nothing.
        {L"\\o.txt", {L""}, {}, -1},
    };
    for (const auto& c : cases) {
        prompts = 0;
        const size_t seenBefore = ui.seen().size();
        view(c.path, [&](HWND dialog) {
            for (size_t i = 0; i < c.texts.size(); ++i) {
                answerPrompt(c.texts[i]);
                if (i < c.answers.size())
                    ui.answerMessageBox(c.answers[i]);
            }
            viewerCommand(dialog, kCommandFind);
            EXPECT_EQ(viewer().selAnchor, c.selected);
            EXPECT_EQ(buttonEnabled(dialog, kCommandFindNext), c.selected != -1);
            viewerCommand(dialog, kCommandFindNext);  // no message either way
        });
        EXPECT_EQ(prompts, static_cast<int>(c.texts.size()));
        size_t boxes = 0;
        for (size_t i = seenBefore; i < ui.seen().size(); ++i) {
            const harness::Seen& seen = ui.seen()[i];
            if (seen.kind != harness::Seen::Kind::MessageBox)
                continue;
            ++boxes;
            EXPECT_EQ(seen.caption, L"Result");
            EXPECT_EQ(seen.text, L"Nothing is found! Find again?");
            EXPECT_EQ(seen.style & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
        }
        EXPECT_EQ(boxes, c.answers.size());
    }
    // A stored find text longer than the 64 characters a prompt can hold
    // reads as empty: find next finds nothing and says nothing.
    SettingsStore::writeText(settings::kFindText, std::wstring(70, L'o'));
    view(L"\\o.txt", [&](HWND dialog) {
        viewerCommand(dialog, kCommandFindNext);
        EXPECT_EQ(viewer().selAnchor, -1);
        EXPECT_FALSE(buttonEnabled(dialog, kCommandFindNext));
    });
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerFindTest, FindOffersTheCopiedTextOnlyWhenItDiffers)
{
    makeFile(L"\\o.txt", kOnes);
    const struct {
        const wchar_t* stored;
        bool asked;
        int answer;
        const wchar_t* searched;
    } cases[] = {
        {L"one", true, IDYES, L"three"},
        {L"one", true, IDNO, L"one"},
        {L"three", false, 0, L"three"},
        {L"THREE", true, IDNO, L"THREE"},  // case counts
    };
    for (const auto& c : cases) {
        SettingsStore::writeText(settings::kFindText, c.stored);
        std::wstring searched;
        const size_t seenBefore = ui.seen().size();
        view(L"\\o.txt", [&](HWND dialog) {
            ui.pickMenuItem(kCommandCopy);
            drag(dialog, 12, {16});  // "three"
            if (c.asked)
                ui.answerMessageBox(c.answer);
            cancelPrompt(&searched);
            viewerCommand(dialog, kCommandFind);
        });
        EXPECT_EQ(searched, c.searched) << c.stored;
        bool asked = false;
        for (size_t i = seenBefore; i < ui.seen().size(); ++i)
            if (ui.seen()[i].kind == harness::Seen::Kind::MessageBox) {
                asked = true;
                EXPECT_EQ(ui.seen()[i].text, L"Find the copied text?");
                EXPECT_EQ(ui.seen()[i].caption, L"Result");
            }
        EXPECT_EQ(asked, c.asked) << c.stored;
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

// The prompt's field holds one line of 64 characters: only that much of a
// copy is offered, so the stored find text is never one it cannot show.
TEST_F(ViewerFindTest, FindOffersOnlyWhatThePromptCanHold)
{
    // A paragraph of 100 characters over several page lines, then two short lines.
    std::string letters;
    for (int i = 0; i < 10; ++i)
        letters += "abcdefghij";
    makeFile(L"\\f.txt", letters + "\nfirst line\nsecond\n");
    const std::wstring wide(letters.begin(), letters.end());
    const std::wstring first64 = wide.substr(0, 64);
    const struct {
        const char* what;
        int32_t from, to;
        std::wstring stored;
        int answer;  // 0: not asked
        std::wstring offered;
    } cases[] = {
        {"83 characters", 0, 82, L"Line 150", IDYES, first64},
        {"64 characters", 0, 63, L"Line 150", IDYES, first64},
        {"65 characters", 0, 64, L"Line 150", IDYES, first64},
        {"65 characters, declined", 0, 64, L"Line 150", IDNO, L"Line 150"},
        {"65 characters whose first 64 are stored", 0, 64, first64, 0, first64},
        {"a line break", 101, 114, L"Line 150", IDYES, L"first line"},
    };
    for (const auto& c : cases) {
        SettingsStore::writeText(settings::kFindText, c.stored);
        std::wstring shown = L"<no prompt>";
        const size_t seenBefore = ui.seen().size();
        view(L"\\f.txt", [&](HWND dialog) {
            ui.pickMenuItem(kCommandCopy);
            dragTo(dialog, c.from, c.to);
            ASSERT_EQ(viewer().copyStart, c.from) << c.what;
            if (c.answer)
                ui.answerMessageBox(c.answer);
            cancelPrompt(&shown);
            viewerCommand(dialog, kCommandFind);
        });
        EXPECT_EQ(shown, c.offered) << c.what;
        EXPECT_EQ(SettingsStore::readText(settings::kFindText, 400), c.offered) << c.what;
        int questions = 0;
        for (size_t i = seenBefore; i < ui.seen().size(); ++i)
            questions += ui.seen()[i].kind == harness::Seen::Kind::MessageBox;
        EXPECT_EQ(questions, c.answer ? 1 : 0) << c.what;
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerFindTest, OpenedWithAFoundRange)
{
    makeFile(L"\\o.txt", kOnes);
    const struct {
        int first, last;
        int32_t anchor, end;
        bool buttons;
        int32_t next;
    } cases[] = {
        {8, 10, 8, 10, true, 18},       // the match, and find next goes on after it
        {18, 40, 18, 21, true, 0},      // a range running past the text is cut at its end
        {500, 502, -1, -1, false, -1},  // a range outside the text is dropped
    };
    for (const auto& c : cases) {
        harness::clearSettings();
        SettingsStore::writeText(settings::kFindText, L"one");
        std::vector<int32_t> seen;
        view(
            L"\\o.txt",
            [&](HWND dialog) {
                EXPECT_EQ(viewer().selAnchor, c.anchor);
                EXPECT_EQ(viewer().selEnd, c.end);
                EXPECT_EQ(buttonEnabled(dialog, kCommandFindNext), c.buttons);
                EXPECT_EQ(buttonEnabled(dialog, kCommandFindPrevious), c.buttons);
                if (c.buttons) {
                    // The menu bar's own button, tapped.
                    HWND bar = SHFindMenuBar(dialog);
                    HWND toolbar = FindWindowExW(bar, nullptr, TOOLBARCLASSNAMEW, nullptr);
                    RECT button = {};
                    SendMessageW(toolbar, TB_GETITEMRECT, SendMessageW(toolbar, TB_COMMANDTOINDEX, kCommandFindNext, 0),
                                 reinterpret_cast<LPARAM>(&button));
                    harness::tapScreen(harness::screenPoint(toolbar, button));
                    harness::pumpInput(60);
                    EXPECT_EQ(viewer().selAnchor, c.next);
                }
            },
            c.first, c.last);
        // Nothing of the history was written.
        EXPECT_EQ(historyName(0), L"") << c.first;
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerFindTest, ToolsReloadsKeepsThePageAndTurnsSelectionOff)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\xC6 one line\n";  // 11 characters
    makeFile(L"\\t.txt", text);
    storeNumber(settings::kCodePage, 1252);
    SettingsStore::writeText(settings::kFindText, L"one");
    // The Tools dialog as the user answers it: another code page, white on
    // black, stylus selection off, confirmed.
    int shown = 0;
    auto answerTools = [&] {
        ui.onDialog([&](HWND tools) {
            ++shown;
            ToolsDialog& dialog = *ToolsDialog::shown();
            const LRESULT item = SendMessageW(dialog.codePageList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(L"1251 ANSI MS Windows Cyrillic"));
            EXPECT_NE(item, CB_ERR);
            SendMessageW(dialog.codePageList, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
            SendMessageW(dialog.blackScreenBox, BM_SETCHECK, BST_CHECKED, 0);
            SendMessageW(dialog.selectionBox, BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageW(tools, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
        });
    };
    view(L"\\t.txt", [&](HWND dialog) {
        viewer().nextPage();
        viewer().nextPage();
        const int32_t page = viewer().page.pagePos;
        ASSERT_GT(page, 0);
        viewer().findPos = page;
        viewerCommand(dialog, kCommandFindNext);  // "one" on this page, selected
        ASSERT_EQ(viewer().selAnchor, page + 2);
        ASSERT_EQ(viewer().page.pagePos, page);
        EXPECT_EQ(viewer().page.text[0], L'\x00C6');
        answerTools();
        viewerCommand(dialog, kCommandTools);
        // The frame names the file again once the Tools dialog has gone.
        EXPECT_EQ(harness::windowText(appState.frameWindow), L"Pomli: t.txt");
        EXPECT_EQ(viewer().page.pagePos, page);
        EXPECT_EQ(viewer().page.text[0], L'\x0416');
        EXPECT_EQ(viewer().selAnchor, -1);
        EXPECT_FALSE(viewer().selectionEnabled);
        repaint(dialog);
        EXPECT_EQ(pixel(dialog, viewer().clientWidth - 2, 30), RGB(0, 0, 0));
        EXPECT_EQ(pixelsOf(dialog, RECT{0, 0, viewer().clientWidth, 40}, GetSysColor(COLOR_HIGHLIGHT)), 0);
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(historyCodePage(0), 1251);
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerFindTest, ClosingTheViewerClosesTheOpenPrompt)
{
    makeFile(L"\\o.txt", kOnes);
    HWND promptWindow = nullptr;
    // What the viewer holds once the command has returned, its show not yet ended.
    HWND viewerWindow = reinterpret_cast<HWND>(1);
    const wchar_t* viewerText = L"";
    view(L"\\o.txt", [&](HWND dialog) {
        // A close request reaches the viewer while its prompt is open, as the
        // find files dialog sends one when it closes itself.
        ui.onDialog([&, dialog](HWND prompt) {
            promptWindow = prompt;
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        viewerCommand(dialog, kCommandFind);
        viewerWindow = viewer().dialogWindow;
        viewerText = viewer().page.text;
    });
    EXPECT_NE(promptWindow, nullptr);
    EXPECT_FALSE(IsWindow(promptWindow));
    EXPECT_EQ(FindTextDialog::shown(), nullptr);
    EXPECT_EQ(viewerWindow, nullptr);
    EXPECT_EQ(viewerText, nullptr);
    EXPECT_EQ(ViewFileDialog::shown(), nullptr);
    EXPECT_TRUE(ui.finished()) << problems();
}

} // namespace
