// The viewer window under Wine: where it opens and what it remembers, paging
// by keys and by its menu, taps on the progress strip, its colours on the
// screen, and files and settings that are not what it expects.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/settings_key.h"
#include "pocketpc/device_files.h"
#include "tests/harness/client_pixels.h"
#include "tests/harness/raw_setting.h"
#include "tests/harness/screen_size.h"
#include "tests/viewer/held_file.h"
#include "tests/viewer/viewer_fixture.h"
#include "text/code_page_table.h"
#include "viewer/text_font_widths.h"

namespace {

using viewer_test::numberedLines;
using viewer_test::viewer;
using viewer_test::ViewerTest;

// numberedLines pads to three digits, so nine characters a line, line feed included, holds for up
// to 1000 lines. The tests below use at most 999, which lets them work out positions as a line
// number times this.
constexpr int kLine = 9;  // characters of a numbered line

// What a page of the viewer must always be: lines inside the text, contiguous,
// no more than a page, and pagePos the first line's start.
void expectSanePage(const ViewFileDialog& v, const char* what)
{
    // Called after page turns, taps and a screen turn, with the case's name to tell failures
    // apart. It reads the page without changing it, so it can be repeated between steps.
    const PageLayout& page = v.page;
    // The line count of a page can come out as zero or less when the font is taller than the
    // window; the page must then be empty, which the max expresses.
    EXPECT_LE(static_cast<int>(page.pageLines.size()), std::max(page.linesPerPage, 0)) << what;
    // A page without lines is expected at position 0, since there is no first line to take the
    // start from.
    int32_t next = page.pageLines.empty() ? 0 : page.pageLines.front().start;
    EXPECT_EQ(page.pagePos, next) << what;
    for (const LineSpan& line : page.pageLines) {
        EXPECT_EQ(line.start, next) << what;
        // An empty line still holds its line feed, so a span of length 0 would mean the layout
        // made no progress, and paging over it might never end.
        EXPECT_GT(line.length, 0) << what;
        next = line.end();
    }
    EXPECT_LE(next, page.textLength) << what;
}

TEST_F(ViewerTest, OpensAtTheRememberedPageAndCodePage)
{
    // 0xC6 is U+0416 in 1251 and U+00C6 in 1252.
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "\xC6 line\n";  // seven characters
    makeDir(L"\\d");
    makeFile(L"\\d\\ru.txt", text);
    makeFile(L"\\d\\new.txt", numberedLines(50));
    // The default differs from the code page in the file's record, so the first decoded character
    // tells which of the two was used: 1252 would give U+00C6.
    storeNumber(settings::kCodePage, 1252);
    storeHistory(0, L"ru.txt", 1251, 7 * 40 + 3);  // inside line 40: the page starts at the line

    std::wstring caption;
    view(L"\\d\\ru.txt", [&](HWND) {
        EXPECT_EQ(viewer().page.pagePos, 7 * 40);
        EXPECT_EQ(viewer().page.text[0], L'\x0416');
        caption = harness::windowText(appState.frameWindow);
    });
    EXPECT_EQ(caption, L"Pomli: ru.txt");
    // The file's code page becomes the default; its record stays in its slot.
    EXPECT_EQ(storedNumber(settings::kCodePage), 1251);
    // The start of the page was written back, 280, in place of the 283 stored before.
    EXPECT_EQ(historyPosition(0), 7 * 40);

    // A new file is remembered at once, in the next slot, with the default
    // code page, before any page is turned.
    view(L"\\d\\new.txt", [&](HWND) {
        EXPECT_EQ(historyName(1), L"new.txt");
        EXPECT_EQ(historyCodePage(1), 1251);
        // These checks run inside the callback, before nextPage. Once the window has closed, a
        // record made on opening could no longer be told from one made by the turn.
        EXPECT_EQ(historyPosition(1), 0);
        viewer().nextPage();
    });
    const int turned = historyPosition(1);
    EXPECT_GT(turned, 0);
    view(L"\\d\\new.txt", [&](HWND) { EXPECT_EQ(viewer().page.pagePos, turned); });

    // A position inside the file's bytes but past its decoded text (CR LF
    // pairs fold to LF) starts at the top, with a full page.
    std::string crlf;
    // 100 lines of 4 bytes make 400 bytes but only 300 characters once decoded. The stored 350
    // lies between the two, so a check against the file size alone would let it through.
    for (int i = 0; i < 100; ++i)
        crlf += "ab\r\n";
    makeFile(L"\\d\\crlf.txt", crlf);
    storeHistory(2, L"crlf.txt", 1252, 350);
    view(L"\\d\\crlf.txt", [&](HWND) {
        EXPECT_EQ(viewer().page.textLength, 300);
        EXPECT_EQ(viewer().page.pagePos, 0);
        EXPECT_EQ(static_cast<int>(viewer().page.pageLines.size()), viewer().page.linesPerPage);
    });
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerTest, PagingByKeysAndByTheViewerMenuRoundTrips)
{
    makeFile(L"\\long.txt", numberedLines(300));
    std::vector<int32_t> keys;
    std::vector<int32_t> menu;
    int32_t linesPerPage = 0;
    view(L"\\long.txt", [&](HWND dialog) {
        linesPerPage = viewer().page.linesPerPage;
        const int32_t first = viewer().page.pagePos;
        keys.push_back(first);
        dialogKey(dialog, VK_LEFT);  // nothing before the first page
        keys.push_back(viewer().page.pagePos);
        for (WORD key : {VK_RIGHT, VK_DOWN, VK_UP, VK_LEFT}) {
            dialogKey(dialog, key);
            keys.push_back(viewer().page.pagePos);
        }
        // The top bar's ok opens the viewer menu; its page items turn pages.
        ui.pickMenuItem(kCommandNextPage).pickMenuItem(kCommandPreviousPage).pickMenuItem(kCommandClose);
        for (int i = 0; i < 2; ++i) {
            pocketpc::pressTopBarOk();
            harness::pumpMessages(50);
            menu.push_back(viewer().page.pagePos);
        }
        pocketpc::pressTopBarOk();
        harness::pumpMessages(50);
        EXPECT_EQ(viewer().dialogWindow, nullptr);  // "Close" closed it
    });
    ASSERT_EQ(keys.size(), 6u);
    const int32_t perPage = linesPerPage * kLine;
    ASSERT_GT(perPage, 0);
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 0, perPage, 2 * perPage, perPage, 0}));
    EXPECT_EQ(menu, (std::vector<int32_t>{perPage, 0}));
    // The menu as the script saw it.
    int menus = 0;
    for (const harness::Seen& seen : ui.seen()) {
        if (seen.kind != harness::Seen::Kind::Menu)
            continue;
        ++menus;
        EXPECT_EQ(menuTexts(seen),
                  (std::vector<std::wstring>{L"Next Page", L"Previous Page", L"-", L"Tools", L"Close", L"Close Menu"}));
    }
    EXPECT_EQ(menus, 3);
}

// End shows the page holding the last character, Home the first page, and
// Page Down and Page Up turn pages as Down and Up do: all through the
// dialog's own loop, as a user's keys come.
TEST_F(ViewerTest, HomeEndAndThePageKeysReachEveryPage)
{
    makeFile(L"\\long.txt", numberedLines(300));
    makeFile(L"\\empty.txt", "");
    std::vector<int32_t> positions;
    int32_t lastPage = -1;
    view(L"\\long.txt", [&](HWND dialog) {
        ViewFileDialog& v = viewer();
        const int32_t perPage = v.page.linesPerPage * kLine;
        ASSERT_GT(perPage, 0);
        // As a tap on the strip's end: the page starts at the last line.
        lastPage = v.page.textLength - kLine;
        for (WORD key : {VK_END, VK_PRIOR, VK_HOME, VK_NEXT, VK_NEXT, VK_DOWN, VK_PRIOR, VK_END, VK_END}) {
            dialogKey(dialog, key);
            positions.push_back(v.page.pagePos);
            expectSanePage(v, "key");
        }
        EXPECT_EQ(v.page.pageLines.back().end(), v.page.textLength);
        EXPECT_EQ(v.currentBlock, v.totalBlocks);
        const int32_t at = perPage;
        EXPECT_EQ(positions, (std::vector<int32_t>{lastPage, lastPage - perPage, 0, at, 2 * at, 3 * at, 2 * at,
                                                   lastPage, lastPage}));
    });
    EXPECT_GT(lastPage, 0);
    // Nothing to reach in an empty text.
    view(L"\\empty.txt", [&](HWND dialog) {
        for (WORD key : {VK_END, VK_HOME, VK_NEXT, VK_PRIOR})
            dialogKey(dialog, key);
        EXPECT_TRUE(viewer().page.pageLines.empty());
    });
    EXPECT_TRUE(ui.finished()) << problems();
}

// The strip's last pixel stands for the text's last character, however long
// the text: a tap there shows the page that holds it, and the progress line
// then runs through that pixel.
TEST_F(ViewerTest, TapsOnTheStripEndsShowTheStartAndTheEnd)
{
    std::string log;
    char line[32];
    for (int i = 0; log.size() < 20u * 1024 * 1024; ++i) {
        snprintf(line, sizeof(line), "%08d log entry\n", i);
        log += line;
    }
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"999 lines", numberedLines(999)}, {"a 20 MB log", log}};
    for (const auto& c : cases) {
        makeFile(L"\\long.txt", c.text);
        view(L"\\long.txt", [&](HWND dialog) {
            ViewFileDialog& v = viewer();
            const PageRect strip = v.status.tapRect;
            const int y = (strip.top + strip.bottom) / 2;
            harness::tapAt(dialog, POINT{strip.right - 1, y});
            ASSERT_FALSE(v.page.pageLines.empty()) << c.what;
            EXPECT_EQ(v.page.pageLines.back().end(), v.page.textLength) << c.what;
            EXPECT_EQ(v.currentBlock, v.totalBlocks) << c.what;
            EXPECT_EQ(v.totalBlocks, (static_cast<int32_t>(c.text.size()) - 1) / 1024) << c.what;
            // The progress line is drawn through the strip's last pixel, on both rows.
            repaint(dialog);
            EXPECT_EQ(v.progressRightX, strip.right) << c.what;
            EXPECT_EQ(pixel(dialog, strip.right - 1, v.status.progressTop), RGB(0, 0, 0)) << c.what;
            EXPECT_EQ(pixel(dialog, strip.right - 1, v.status.progressBottom), RGB(0, 0, 0)) << c.what;
            harness::tapAt(dialog, POINT{strip.left, y});
            EXPECT_EQ(v.page.pagePos, 0) << c.what;
            EXPECT_EQ(v.currentBlock, 0) << c.what;
            repaint(dialog);
            // Past the part read, the strip's track.
            EXPECT_EQ(pixel(dialog, 40, v.status.progressTop), RGB(192, 192, 192)) << c.what;
        });
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerTest, TurningTheScreenLaysThePageOutAgain)
{
    makeFile(L"\\r.txt", std::string(3000, 'w') + "\n" + numberedLines(200));
    bool rotated = false;
    int width = 0, height = 0, wrapped = 0, linesPerPage = 0, statusLeft = 0;
    int32_t pageBefore = 0, pageAfter = 0;
    int clientWidthBack = 0, linesPerPageBack = 0, statusLeftBack = 0;
    view(L"\\r.txt", [&](HWND) {
        ViewFileDialog& v = viewer();
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
        v.nextPage();
        pageBefore = v.page.pagePos;
        rotated = harness::whileTurned([&] {
            wrapped = v.page.wrapWidth;
            linesPerPage = v.page.linesPerPage;
            statusLeft = v.status.statusRect.left;
            pageAfter = v.page.pagePos;
            expectSanePage(v, "turned");
        });
        // The screen turned back: the viewer laid out for it again.
        harness::pumpMessages(50);
        clientWidthBack = v.clientWidth;
        linesPerPageBack = v.page.linesPerPage;
        statusLeftBack = v.status.statusRect.left;
    });
    if (!rotated)
        GTEST_SKIP() << harness::kCannotTurn;
    EXPECT_EQ(wrapped, clientWidthBack - 6 + (height - width));
    EXPECT_LT(linesPerPage, linesPerPageBack);
    EXPECT_GT(statusLeft, statusLeftBack);
    // The page in the long first paragraph starts at or before where it was.
    EXPECT_LE(pageAfter, pageBefore);
    EXPECT_GT(pageAfter, 0);
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerTest, ColoursOfTheNormalAndTheBlackScreen)
{
    makeFile(L"\\c.txt", "MMMMMMMM MMMMMMMM\n");
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    // The black screen swaps both pairs: the selection takes the highlight text colour as its
    // background and the highlight colour for its letters.
    const struct {
        bool black;
        COLORREF background, text, selectedBackground, selectedText;
    } cases[] = {
        {false, RGB(255, 255, 255), RGB(0, 0, 0), highlight, highlightText},
        {true, RGB(0, 0, 0), RGB(255, 255, 255), highlightText, highlight},
    };
    for (const auto& c : cases) {
        // Stored before view, because the viewer is opened afresh for each case and has to find
        // the setting as it opens.
        storeNumber(settings::kBlackScreen, c.black ? 1 : 0);
        // Characters 9 .. 12 selected, as a search opens them.
        view(
            L"\\c.txt",
            [&](HWND dialog) {
                // The letters are at 0 to 7 and 9 to 16 with a space at 8. Characters 2, 10 and 14
                // are thus letters before, inside and after the selection, and all have ink to
                // count.
                const RECT plain = cellOf(dialog, 0, 2);
                const RECT selected = cellOf(dialog, 0, 10);
                const RECT after = cellOf(dialog, 0, 14);
                // The top row of a cell lies above the ink of a capital M, so this pixel shows the
                // background and not the letter.
                auto topOf = [&](const RECT& cell) { return pixel(dialog, (cell.left + cell.right) / 2, cell.top); };
                EXPECT_EQ(pixel(dialog, viewer().clientWidth - 2, 30), c.background) << c.black;
                EXPECT_EQ(topOf(plain), c.background) << c.black;
                // Glyph shapes depend on the installed font, so the test asks for some pixels of
                // the text colour and not for an exact number.
                EXPECT_GT(pixelsOf(dialog, plain, c.text), 0) << c.black;
                EXPECT_EQ(topOf(selected), c.selectedBackground) << c.black;
                EXPECT_GT(pixelsOf(dialog, selected, c.selectedText), 0) << c.black;
                // The highlight colour is only in the selection, either way round.
                EXPECT_GT(pixelsOf(dialog, selected, highlight), 0) << c.black;
                EXPECT_EQ(pixelsOf(dialog, plain, highlight), 0) << c.black;
                EXPECT_EQ(pixelsOf(dialog, after, highlight), 0) << c.black;
            },
            9, 12);
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

// On the first page of a long text the part read is a pixel or two: the
// whole track is drawn under it, light on the white screen and dark on the
// black one, so the strip can be seen and tapped.
TEST_F(ViewerTest, TheStripsTrackShowsOnTheFirstPage)
{
    makeFile(L"\\long.txt", numberedLines(20000));
    const struct {
        bool black;
        COLORREF background, read, track;
    } cases[] = {
        {false, RGB(255, 255, 255), RGB(0, 0, 0), RGB(192, 192, 192)},
        {true, RGB(0, 0, 0), RGB(255, 255, 255), RGB(96, 96, 96)},
    };
    for (const auto& c : cases) {
        harness::clearSettings();  // opens at the start again
        storeNumber(settings::kBlackScreen, c.black ? 1 : 0);
        view(L"\\long.txt", [&](HWND dialog) {
            ViewFileDialog& v = viewer();
            repaint(dialog);
            const std::vector<uint32_t> shown = harness::clientPixels(dialog);
            const auto at = [&](int x, int y) {
                const uint32_t p = shown[static_cast<size_t>(y) * static_cast<size_t>(v.clientWidth) + static_cast<size_t>(x)];
                return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            };
            const int read = v.progressRightX;
            ASSERT_LT(read, 10) << c.black;  // a pixel or two of a long text
            for (int y : {v.status.progressTop, v.status.progressBottom}) {
                for (int x = v.status.progressLeft; x < v.status.tapRect.right; ++x)
                    ASSERT_EQ(at(x, y), x < read ? c.read : c.track) << c.black << " x " << x << " y " << y;
                // Nothing past the strip's end, nor before its start.
                EXPECT_EQ(at(v.status.progressLeft - 1, y), c.background) << c.black;
                EXPECT_EQ(at(v.status.tapRect.right, y), c.background) << c.black;
            }
            // The row between the two lines stays the background.
            EXPECT_EQ(at(60, v.status.progressTop + 1), c.background) << c.black;
            // A page turn moves the part read over the track.
            dialogKey(dialog, VK_END);
            repaint(dialog);
            EXPECT_EQ(pixel(dialog, v.status.tapRect.right - 1, v.status.progressTop), c.read) << c.black;
            EXPECT_EQ(pixel(dialog, 60, v.status.progressBottom), c.read) << c.black;
        });
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

// The glyph the font has for a control character: its control picture, else
// the currency sign.
wchar_t standInOf(HWND window, HFONT font, wchar_t control)
{
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    const WCHAR candidates[2] = {static_cast<WCHAR>(0x2400 + control), 0x00A4};
    WORD glyphs[2] = {};
    GetGlyphIndicesW(dc, candidates, 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return glyphs[0] != 0xFFFF ? candidates[0] : glyphs[1] != 0xFFFF ? candidates[1] : L'?';
}

// One character drawn black on white in a width x height cell, as the viewer draws it.
std::vector<uint32_t> drawn(HFONT font, wchar_t ch, int width, int height)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    HGDIOBJ previousFont = SelectObject(memory, font);
    RECT all = {0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, OPAQUE);
    SetBkColor(memory, RGB(255, 255, 255));
    SetTextColor(memory, RGB(0, 0, 0));
    INT advance = width;
    ExtTextOutW(memory, 0, 0, 0, nullptr, &ch, 1, &advance);
    std::vector<uint32_t> pixels = harness::pixelsOf(memory, 0, 0, width, height);
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    SelectObject(memory, previousFont);
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Control characters are text: a lone CR ends a line and shows nothing, a
// tab is blank up to its stop (selected, it is highlighted all the way), and
// any other control character is a stand-in glyph the font has, never the
// missing-glyph box. Indices stay those of the text.
TEST_F(ViewerTest, ControlCharactersShowAsTextNotAsBoxes)
{
    storeNumber(settings::kCodePage, 1252);
    makeFile(L"\\mac.txt", "one\rtwo\rthree\r");
    makeFile(L"\\tab.txt", "a\tb\x01" "c\n");
    view(L"\\mac.txt", [&](HWND dialog) {
        ViewFileDialog& v = viewer();
        EXPECT_EQ(v.page.textLength, 14);
        ASSERT_EQ(v.page.pageLines.size(), 3u);
        EXPECT_EQ(v.page.pageLines[1].start, 4);
        EXPECT_EQ(v.page.pageLines[2].start, 8);
        // After "three" the line is blank: the CR that ends it draws nothing.
        repaint(dialog);
        const int after = cellOf(dialog, 2, 12).right;
        const int top = 3 + 2 * v.page.lineSpacing;
        EXPECT_EQ(pixelsOf(dialog, RECT{after, top, after + 30, top + v.page.lineSpacing}, RGB(0, 0, 0)), 0);
        // End reaches the last line, Home the first.
        dialogKey(dialog, VK_END);
        EXPECT_EQ(v.page.pagePos, 8);
    });
    // The tab selected, as a search opens it.
    view(
        L"\\tab.txt",
        [&](HWND dialog) {
            ViewFileDialog& v = viewer();
            ASSERT_EQ(v.page.pageLines.size(), 1u);
            EXPECT_EQ(v.page.text[3], L'\x0001');
            repaint(dialog);
            const int stop = v.page.tabStop;
            ASSERT_GT(stop, advance(dialog, L'a'));
            const int top = 3, bottom = 3 + v.page.lineSpacing;
            // The tab's cell runs from after "a" to the first stop, highlighted.
            const int tabLeft = 3 + advance(dialog, L'a');
            const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
            EXPECT_EQ(pixelsOf(dialog, RECT{tabLeft, top, 3 + stop, bottom}, highlight),
                      (3 + stop - tabLeft) * v.page.lineSpacing);
            // "b" at the stop, then U+0001 as the stand-in the font has.
            const int bLeft = 3 + stop;
            EXPECT_GT(pixelsOf(dialog, RECT{bLeft, top, bLeft + advance(dialog, L'b'), bottom}, RGB(0, 0, 0)), 0);
            const wchar_t standIn = standInOf(dialog, v.textFont, L'\x0001');
            ASSERT_NE(standIn, L'\x0001');
            const int left = bLeft + advance(dialog, L'b');
            const int width = advance(dialog, standIn);
            ASSERT_GT(width, 0);
            const std::vector<uint32_t> shown = harness::clientPixels(dialog);
            std::vector<uint32_t> cell;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < left + width; ++x)
                    cell.push_back(shown[static_cast<size_t>(y * v.clientWidth + x)] & 0xFFFFFF);
            EXPECT_TRUE(cell == drawn(v.textFont, standIn, width, v.page.lineSpacing));
            EXPECT_FALSE(cell == drawn(v.textFont, L'\x0001', width, v.page.lineSpacing));
        },
        1, 1);
    EXPECT_TRUE(ui.finished()) << problems();
}

// The text area of the page as a call of the text output per line draws it
// on the erased window: each line without its line end, opaque in the normal
// colours, every unit at the advance the layout measured (a tab blank up to
// its stop, a control character its stand-in). Rows 0 .. H - 11 of the client.
std::vector<uint32_t> pageLineByLine(HWND dialog, const ViewFileDialog& v)
{
    const int width = v.clientWidth, height = v.clientHeight - 11;
    void* bits = nullptr;
    HBITMAP bitmap = harness::topDownBitmap(width, height, &bits);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    const COLORREF paper = v.blackScreen ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const RECT all = {0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(v.blackScreen ? BLACK_BRUSH : WHITE_BRUSH)));
    HGDIOBJ previousFont = SelectObject(memory, v.textFont);
    SetBkMode(memory, OPAQUE);
    SetBkColor(memory, paper);
    SetTextColor(memory, v.blackScreen ? RGB(255, 255, 255) : RGB(0, 0, 0));
    TextFontWidths widths;
    widths.setFont(dialog, v.textFont);
    const PageLayout& page = v.page;
    for (size_t k = 0; k < page.pageLines.size(); ++k) {
        const LineSpan& line = page.pageLines[k];
        const int32_t last = page.lastVisibleChar(line);
        if (page.text[last] == L'\n' || page.text[last] == L'\r')
            continue;
        std::vector<wchar_t> shown;
        std::vector<INT> advances;
        int x = 3;
        for (int32_t i = line.start; i <= last; ++i) {
            const int advance = page.advanceAt(i, x - 3, widths.cache());
            advances.push_back(advance);
            shown.push_back(page.text[i] == L'\t' ? L' ' : widths.shownAs(page.text[i]));
            x += advance;
        }
        ExtTextOutW(memory, 3, 3 + static_cast<int>(k) * page.lineSpacing, 0, nullptr, shown.data(),
                    static_cast<UINT>(shown.size()), advances.data());
    }
    widths.setFont(nullptr, nullptr);
    GdiFlush();
    const auto* first = static_cast<const uint32_t*>(bits);
    std::vector<uint32_t> pixels(first, first + width * height);
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    SelectObject(memory, previousFont);
    SelectObject(memory, previousBitmap);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return pixels;
}

// The client's rows above the status strip, as the screen shows them.
std::vector<uint32_t> shownTextArea(HWND dialog, const ViewFileDialog& v)
{
    std::vector<uint32_t> pixels = harness::clientPixels(dialog);
    pixels.resize(static_cast<size_t>(v.clientWidth) * static_cast<size_t>(v.clientHeight - 11));
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// However the viewer hands its page to the text output, the screen shows
// what a call per line shows: for scripts drawn unit by unit and those that
// are reordered or shaped, glyphs that reach far below their line, glyphs
// from a linked font, tabs and control characters, in several faces and
// sizes, on both screens, as opened, turned and repainted.
TEST_F(ViewerTest, APageShowsWhatItsLinesDrawnOneByOneShow)
{
    auto repeated = [](const std::string& words, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += words;
        return text;
    };
    const struct {
        const char* what;
        std::string text;
    } texts[] = {
        {"cyrillic", repeated(u8"Съешь же ещё этих мягких французских булок, да выпей чаю. Щука, цапля — дуб!\r\n", 40)},
        {"latin, digits, tabs, controls",
         repeated(u8"The quick brown fox\tjumps over 13 lazy dogs;\x01 gjpqy {[()]} 100% \"done\"?\n\n", 40)},
        {"tall and deep glyphs", repeated(u8"│┃║╽▏▕█ ∫⌠⌡ ʝɟȷ ҩҿӌ ÅÉÎÕÜ ǺǾ ṨḜ ℚℤ ∑∏√ ‰„“ \n", 40)},
        {"combining marks stacked below", repeated(u8"a\u0326\u0326\u0326\u0326b c\u0316\u0317\u0318 d\u0301\u0301 ", 150)},
        {"linked glyphs", repeated(u8"中文 text 日本語のテキスト 한국어 mixed — 漢字かな交じり文\n", 40)},
        {"right to left across lines", repeated(u8"abc שלום עולם מה שלומך def مرحبا بالعالم ghi ", 150)},
    };
    const struct {
        const wchar_t* face;
        int size;
        bool black;
    } fonts[] = {{L"", 0, false}, {L"", 0, true}, {L"Tahoma", 9, false}, {L"DejaVu Sans", 14, true},
                 {L"DejaVu Serif", 24, false}};
    for (const auto& t : texts) {
        makeFile(L"\\page.txt", t.text);
        for (const auto& f : fonts) {
            harness::clearSettings();
            storeNumber(settings::kCodePage, kCodePageUtf8);
            SettingsStore::writeText(settings::kFontName, f.face);
            storeNumber(settings::kFontSize, f.size);
            storeNumber(settings::kBlackScreen, f.black ? 1 : 0);
            view(L"\\page.txt", [&](HWND dialog) {
                ViewFileDialog& v = viewer();
                ASSERT_GT(v.page.pageLines.size(), 3u) << t.what;
                for (int turn = 0; turn < 3; ++turn) {
                    const std::string what = std::string(t.what) + " " + std::string(f.face, f.face + wcslen(f.face)) +
                                             " " + std::to_string(f.size) + (f.black ? " black" : "") + " page " +
                                             std::to_string(turn);
                    const std::vector<uint32_t> expected = pageLineByLine(dialog, v);
                    // As the turn drew it, then as WM_PAINT draws it.
                    EXPECT_TRUE(shownTextArea(dialog, v) == expected) << what;
                    repaint(dialog);
                    EXPECT_TRUE(shownTextArea(dialog, v) == expected) << what << " repainted";
                    v.nextPage();
                }
            });
        }
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

// A number stored as bytes of another kind (an older build, a hand edit) is
// not stored, for the viewer as for the Tools dialog that shows it.
TEST_F(ViewerTest, SwitchesStoredAsAnotherKindAreOff)
{
    makeFile(L"\\k.txt", "MMMM MMMM\n");
    // The value has the size and bytes of a valid number, so nothing but the registry type sets it
    // apart from a switch that is on.
    const DWORD one = 1;
    harness::storeRawSetting(settings::kBlackScreen, REG_BINARY, &one, sizeof(one));
    harness::storeRawSetting(settings::kEnableSelection, REG_BINARY, &one, sizeof(one));
    view(L"\\k.txt", [&](HWND dialog) {
        EXPECT_FALSE(viewer().blackScreen);
        EXPECT_FALSE(viewer().selectionEnabled);
        EXPECT_EQ(pixel(dialog, viewer().clientWidth - 2, 30), RGB(255, 255, 255));
    });
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerTest, APageTurnIsOnTheScreenAsSoonAsItEnds)
{
    makeFile(L"\\turn.txt", numberedLines(999));
    for (const bool black : {false, true}) {
        storeNumber(settings::kBlackScreen, black ? 1 : 0);
        // Characters 9 .. 12 of the first page selected, so the turns back
        // draw the selection colours as well.
        view(
            L"\\turn.txt",
            [&](HWND dialog) {
                ViewFileDialog& v = viewer();
                // Emptying the line list leaves nextPage no last line to continue after, so it
                // lays out a page from the position just set.
                auto jumpTo = [&](int32_t position) {
                    v.page.pagePos = position;
                    v.page.pageLines.clear();
                    v.nextPage();
                };
                // The steps run in order, each from where the one before ended. The first three
                // stay in block 0, below character 1024; the jump to 8990 lands in block 8, and
                // the last one returns to block 0.
                const struct {
                    const char* what;
                    std::function<void()> turn;
                    bool newBlock;
                } turns[] = {
                    {"next", [&] { v.nextPage(); }, false},
                    {"next again", [&] { v.nextPage(); }, false},
                    {"previous", [&] { v.previousPage(); }, false},
                    {"to the end", [&] { jumpTo(v.page.textLength - 1); }, true},
                    {"back to the selection", [&] { jumpTo(0); }, true},
                };
                for (const auto& step : turns) {
                    const int32_t block = v.currentBlock;
                    const int strip = v.progressRightX;
                    step.turn();
                    // The strip must move even within a block, so its progress follows the
                    // position more finely than the block number does.
                    EXPECT_NE(strip, v.progressRightX) << step.what;
                    EXPECT_EQ(block != v.currentBlock, step.newBlock) << step.what;
                    // No paint message was taken: what is there was drawn by the turn.
                    EXPECT_FALSE(GetUpdateRect(dialog, nullptr, FALSE)) << step.what << " " << black;
                    // The pixels are taken before repaint. A full redraw must then give the same
                    // picture, which catches anything the turn left stale or drew differently from
                    // WM_PAINT.
                    const std::vector<uint32_t> turned = harness::clientPixels(dialog);
                    repaint(dialog);
                    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both pixel lists
                    // on a failure.
                    EXPECT_TRUE(turned == harness::clientPixels(dialog)) << step.what << " " << black;
                }
            },
            9, 12);
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerTest, ATurnBehindAnotherWindowIsPaintedWhenItIsSeen)
{
    makeFile(L"\\behind.txt", numberedLines(999));
    view(L"\\behind.txt", [&](HWND dialog) {
        ViewFileDialog& v = viewer();
        RECT inFront = {20, 40, 200, 160};
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&inFront), 2);
        HWND other = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, inFront.left,
                                     inFront.top, inFront.right - inFront.left, inFront.bottom - inFront.top, nullptr,
                                     nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        SetForegroundWindow(other);
        harness::pumpMessages(20);
        ASSERT_NE(GetForegroundWindow(), dialog);
        v.nextPage();
        EXPECT_TRUE(GetUpdateRect(dialog, nullptr, FALSE));  // left to WM_PAINT
        DestroyWindow(other);
        SetForegroundWindow(dialog);
        harness::pumpMessages(50);
        const std::vector<uint32_t> seen = harness::clientPixels(dialog);
        repaint(dialog);
        EXPECT_TRUE(seen == harness::clientPixels(dialog));
        EXPECT_GT(v.page.pagePos, 0);
        // Left to WM_PAINT once more, then turned in front before that paint
        // came: the turn draws the page and takes it out of what the paint
        // still has to draw.
        other = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, 0, 0, 10, 10,
                                nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(other);
        v.nextPage();
        DestroyWindow(other);
        SetForegroundWindow(dialog);
        ASSERT_EQ(GetForegroundWindow(), dialog);
        HRGN left = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetUpdateRgn(dialog, left, FALSE), NULLREGION);
        ASSERT_TRUE(PtInRegion(left, v.clientWidth / 2, v.clientHeight / 2));
        v.nextPage();
        GetUpdateRgn(dialog, left, FALSE);
        EXPECT_FALSE(PtInRegion(left, v.clientWidth / 2, v.clientHeight / 2));
        DeleteObject(left);
        harness::pumpMessages(50);
        const std::vector<uint32_t> turned = harness::clientPixels(dialog);
        repaint(dialog);
        EXPECT_TRUE(turned == harness::clientPixels(dialog));
    });
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerTest, OddFilesAndSettingsOpenAndPageSafely)
{
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>(i * 7));
    const struct {
        const char* what;
        std::string bytes;
        const wchar_t* fontName;
        int fontSize;
        int codePage;
        bool someText;
        bool someLines;
    } cases[] = {
        {"binary", binary, L"", 0, 1252, true, true},
        {"no line feed", std::string(200000, 'x'), L"", 0, 0, true, true},
        {"empty file", "", L"", 0, 0, false, false},
        {"face that does not exist", "abc def\n", L"No Such Face At All Here 1234567890", 0, 0, true, true},
        // Drawn at the largest size Tools shows (100), not at 1000 with no line on the page.
        {"font size 1000", numberedLines(5), L"", 1000, 0, true, true},
        {"font size -5", numberedLines(5), L"", -5, 0, true, true},
        {"code page Wine cannot convert", numberedLines(5), L"", 0, 20000, false, false},
        // Marks that decide the encoding, with little or nothing after them.
        {"UTF-8 mark only", "\xEF\xBB\xBF", L"", 0, 1252, false, false},
        {"UTF-8 mark and binary", "\xEF\xBB\xBF" + binary, L"", 0, 1252, true, true},
        {"UTF-16 mark and one byte", "\xFF\xFE" "A", L"", 0, 1252, true, true},
        {"UTF-16 of odd length", std::string("\xFE\xFF\0a\0\r\0\nb", 9), L"", 0, 1252, true, true},
    };
    for (const auto& c : cases) {
        makeFile(L"\\odd.txt", c.bytes);
        harness::clearSettings();
        storeText(settings::kFontName, c.fontName);
        storeNumber(settings::kFontSize, c.fontSize);
        storeNumber(settings::kCodePage, c.codePage);
        view(L"\\odd.txt", [&](HWND dialog) {
            ViewFileDialog& v = viewer();
            EXPECT_EQ(v.page.textLength > 0, c.someText) << c.what;
            EXPECT_EQ(!v.page.pageLines.empty(), c.someLines) << c.what;
            expectSanePage(v, c.what);
            for (WORD key : {VK_RIGHT, VK_RIGHT, VK_LEFT})
                dialogKey(dialog, key);
            expectSanePage(v, c.what);
            const PageRect strip = v.status.tapRect;
            harness::tapAt(dialog, POINT{strip.right - 1, strip.top + 5});
            expectSanePage(v, c.what);
            dialogKey(dialog, VK_LEFT);
            expectSanePage(v, c.what);
            repaint(dialog);
        });
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

// A file with a byte order mark and no record opens in the mark's
// encoding whatever the default, without the mark and without making the
// mark's encoding the next file's default; Tools offers that encoding. A
// record wins over the mark.
TEST_F(ViewerTest, AByteOrderMarkChoosesTheEncodingOfAFileWithoutARecord)
{
    // "Привет\r\nмир" in UTF-8 and in UTF-16 LE, each after its mark.
    const std::string utf8 = "\xEF\xBB\xBF\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n\xD0\xBC\xD0\xB8\xD1\x80";
    const std::wstring expected = L"\u041F\u0440\u0438\u0432\u0435\u0442\n\u043C\u0438\u0440";
    std::string utf16 = "\xFF\xFE";
    for (wchar_t unit : std::wstring(L"\u041F\u0440\u0438\u0432\u0435\u0442\r\n\u043C\u0438\u0440")) {
        utf16.push_back(static_cast<char>(unit & 0xFF));
        utf16.push_back(static_cast<char>(unit >> 8));
    }
    makeFile(L"\\m8.txt", utf8);
    makeFile(L"\\m16.txt", utf16);
    makeFile(L"\\old.txt", utf8);
    storeNumber(settings::kCodePage, 1252);
    storeHistory(0, L"old.txt", 1251, 0);
    struct Case {
        const wchar_t* path;
        int slot;
        int codePage;
    };
    for (const Case& c : {Case{L"\\m8.txt", 1, kCodePageUtf8}, Case{L"\\m16.txt", 2, kCodePageUtf16Le}}) {
        std::wstring shown;
        std::wstring offered;
        view(c.path, [&](HWND dialog) {
            shown.assign(viewer().page.text, static_cast<size_t>(viewer().page.textLength));
            ui.onDialog([&](HWND tools) {
                HWND list = ToolsDialog::shown()->codePageList;
                wchar_t item[64] = L"";
                SendMessageW(list, CB_GETLBTEXT, SendMessageW(list, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(item));
                offered = item;
                PostMessageW(tools, WM_COMMAND, kCommandCancel, 0);
            });
            viewerCommand(dialog, kCommandTools);
            // Cancelled: the text is as it was.
            EXPECT_EQ(viewer().page.textLength, static_cast<int>(expected.size()));
        });
        EXPECT_TRUE(shown == expected) << c.slot;
        EXPECT_EQ(offered, CodePageTable::itemText(itemForCodePage(c.codePage) - 1)) << c.slot;
        EXPECT_EQ(historyCodePage(c.slot), c.codePage);
        EXPECT_EQ(storedNumber(settings::kCodePage), 1252) << c.slot;
        // Opened again, the record holds the mark's encoding: still not the default.
        view(c.path, [&](HWND) { EXPECT_EQ(viewer().page.text[0], L'\u041F'); });
        EXPECT_EQ(storedNumber(settings::kCodePage), 1252) << c.slot;
    }
    // The record says 1251: the mark's bytes are text of that code page.
    view(L"\\old.txt", [&](HWND) {
        EXPECT_EQ(viewer().page.text[0], L'\u043F');
        EXPECT_EQ(viewer().page.textLength, static_cast<int>(utf8.size()) - 1);
    });
    EXPECT_EQ(storedNumber(settings::kCodePage), 1251);
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerTest, AVanishedFileShowsAnEmptyPageAndWritesNoHistory)
{
    // Slot 0 is taken by another file, so a record for the missing one would go to slot 1, where
    // its absence can be checked, and the other record must stay as it was.
    storeHistory(0, L"other.txt", 1251, 77);
    std::wstring caption;
    view(L"\\gone.txt", [&](HWND) {
        EXPECT_EQ(viewer().page.textLength, 0);
        EXPECT_TRUE(viewer().page.pageLines.empty());
        // Turning an empty page must neither fail nor write a record.
        viewer().nextPage();
        caption = harness::windowText(appState.frameWindow);
    });
    EXPECT_EQ(caption, L"Pomli: gone.txt");
    EXPECT_EQ(historyName(1), L"");
    EXPECT_EQ(historyName(0), L"other.txt");
    EXPECT_EQ(historyPosition(0), 77);
    EXPECT_TRUE(ui.finished()) << problems();
}

// Every value of the settings key, as kind and bytes.
std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>> settingsBytes()
{
    std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>> values;
    SettingsKey key;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256, type = 0, size = 0;
        if (RegEnumValueW(key.handle(), i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::vector<BYTE> bytes(size);
        RegQueryValueExW(key.handle(), name, nullptr, nullptr, bytes.data(), &size);
        values[name] = {type, bytes};
    }
    return values;
}

// A file another program holds open without sharing can't be read: View
// says why, as Open does, and shows nothing, so neither the file's
// remembered page nor any other setting changes (a full history would have
// dropped its oldest record for the file). Let go, the file opens where the
// user left it.
TEST_F(ViewerTest, AFileHeldByAnotherProgramIsNotShownAndKeepsItsHistory)
{
    makeFile(L"\\held.txt", numberedLines(400));
    const struct {
        const char* what;
        bool full;  // the history is full of other names, else it holds the file's record
    } cases[] = {{"remembered", false}, {"full history", true}};
    for (const auto& c : cases) {
        harness::clearSettings();
        storeNumber(settings::kCodePage, 1252);
        if (c.full) {
            for (int slot = 0; slot < 2048; ++slot)
                storeHistory(slot, L"other" + std::to_wstring(slot) + L".txt", 1251, slot);
        } else {
            storeHistory(0, L"held.txt", 1251, 100 * kLine);
        }
        if (!appState.frameWindow)
            start();
        tap(0);  // the row is selected: the double tap changes no setting on its way
        const std::wstring captionBefore = caption();
        const auto before = settingsBytes();
        {
            viewer_test::HeldFile holder(toSystemPath(L"\\held.txt"));
            ASSERT_TRUE(holder.held()) << c.what;
            ui.answerMessageBox(IDOK);
            doubleTap(0);
            harness::pumpMessages();
        }
        ASSERT_FALSE(ui.seen().empty()) << c.what;
        const harness::Seen& box = ui.seen().back();
        EXPECT_EQ(box.kind, harness::Seen::Kind::MessageBox) << c.what;
        EXPECT_EQ(box.caption, L"Error") << c.what;
        EXPECT_EQ(box.text, harness::systemText(ERROR_SHARING_VIOLATION)) << c.what;
        EXPECT_EQ(box.style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR)) << c.what;
        EXPECT_EQ(ViewFileDialog::shown(), nullptr) << c.what;
        EXPECT_EQ(caption(), captionBefore) << c.what;
        EXPECT_TRUE(settingsBytes() == before) << c.what;
        if (!c.full)
            view(L"\\held.txt", [&](HWND) { EXPECT_EQ(viewer().page.pagePos, 100 * kLine) << c.what; });
    }
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(ViewerTest, AFileOfTwoGigabytesIsRefused)
{
    // Sparse: the size is what counts.
    const std::wstring path = L"\\\\?\\" + harness::deviceDrive() + L"\\huge.txt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = 0x80000000LL;
    ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);
    start();
    ui.answerMessageBox(IDOK);
    openViewer(appState.frameWindow, L"\\huge.txt");
    harness::pumpMessages();
    ASSERT_EQ(ui.seen().size(), 1u);
    EXPECT_EQ(ui.seen()[0].caption, L"Error");
    EXPECT_EQ(ui.seen()[0].text, L"Not enough memory!");
    EXPECT_EQ(ui.seen()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(ViewFileDialog::shown(), nullptr);
    EXPECT_EQ(historyName(0), L"");
    EXPECT_TRUE(ui.finished()) << problems();
}

} // namespace
