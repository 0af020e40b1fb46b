// The program on a VGA screen (480 x 640 at 192 dots per inch): the frame,
// the list, the viewer and a dialog drawn at twice their QVGA size, and the
// column widths kept in QVGA pixels. (A desktop of its own can be turned
// away from its size but not back: the rotate key is tested on the QVGA one.)
#include <gtest/gtest.h>

#include "common/settings_key.h"
#include "fileops/file_name_dialog.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/screen_scale_rules.h"
#include "resources/resource_ids.h"
#include "tests/app/screen_ink.h"
#include "tests/harness/own_screen.h"
#include "tests/harness/shown_dialog.h"
#include "tests/viewer/viewer_fixture.h"

namespace {

const harness::OwnScreen vgaScreen(480, 640, 192);

using screen_test::inkHeight;
using screen_test::referenceInk;
using viewer_test::viewer;

// Within a pixel or two of twice the QVGA measure: fonts round their
// heights to whole pixels at either size.
void expectTwice(int vga, int qvga, const char* what)
{
    EXPECT_GE(vga, 2 * qvga - 2) << what << ": " << vga << " against " << qvga << " at QVGA";
    EXPECT_LE(vga, 2 * qvga + 2) << what << ": " << vga << " against " << qvga << " at QVGA";
}

int heightOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

class VgaScreenTest : public viewer_test::ViewerTest {
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        ASSERT_EQ(pocketpc::takeScreenDpi(), 192);
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 480);
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 640);
    }
};

TEST_F(VgaScreenTest, TheListsRowsTextAndMenuBarAreTwiceTheirQvgaSize)
{
    makeFile(L"\\HHH");
    makeFile(L"\\zz.txt");
    start();
    harness::pumpMessages(100);
    EXPECT_EQ(heightOf(appState.menuBar), 2 * 26);

    // The row is as tall as its icon and text; its name "HHH" shows in the
    // list's font at twice the QVGA size.
    RECT row = {};
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(list(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
    EXPECT_GE(row.bottom - row.top, 2 * 16);
    int named = 0;
    while (named < rowCount() && cell(named, 0) != L"HHH")
        ++named;
    ASSERT_LT(named, rowCount());
    RECT label = {};
    label.top = 0;
    label.left = LVIR_LABEL;
    ASSERT_TRUE(SendMessageW(list(), LVM_GETSUBITEMRECT, named, reinterpret_cast<LPARAM>(&label)));
    RECT client = {};
    GetClientRect(list(), &client);
    const std::vector<uint32_t> pixels = harness::clientPixels(list());
    RECT icon = {};
    icon.left = LVIR_ICON;
    ASSERT_TRUE(SendMessageW(list(), LVM_GETITEMRECT, named, reinterpret_cast<LPARAM>(&icon)));
    EXPECT_GE(icon.bottom - icon.top, 2 * 16);
    label.left = std::max(label.left, icon.right + 1);
    label.right = std::min(label.left + 60, client.right);
    // Inside the row's edges, where a focus rectangle may run.
    InflateRect(&label, 0, -2);
    expectTwice(inkHeight(pixels, client.right, label), referenceInk(L"Tahoma", -11, L"HHH"), "the row's H");

    // The highlight of the selected row 0 spans the whole row's height.
    const int x = (row.left + row.right) / 2;
    const uint32_t highlight = pixels[static_cast<size_t>((row.top + row.bottom) / 2 * client.right + x)];
    int band = 0;
    for (int y = row.top; y < row.bottom; ++y)
        band += pixels[static_cast<size_t>(y * client.right + x)] == highlight ? 1 : 0;
    EXPECT_EQ(band, row.bottom - row.top);
}

TEST_F(VgaScreenTest, TheViewersTextAndStripAreTwiceTheirQvgaSize)
{
    makeFile(L"\\m.txt", "HHHH HHHH\nHHHH\n");
    SettingsStore::writeText(settings::kFontName, L"Tahoma");
    SettingsStore::writeDword(settings::kFontSize, 12);
    int ink = 0, stripHeight = 0, textLeft = 0;
    view(L"\\m.txt", [&](HWND window) {
        const ViewFileDialog& v = viewer();
        stripHeight = v.status.statusRect.bottom - v.status.statusRect.top;
        textLeft = v.status.progressLeft;
        RECT client = {};
        GetClientRect(window, &client);
        const std::vector<uint32_t> pixels = harness::clientPixels(window);
        const RECT firstLine = {0, 0, client.right / 2, v.page.lineSpacing + 6};
        ink = inkHeight(pixels, client.right, firstLine);
    });
    expectTwice(ink, referenceInk(L"Tahoma", 12, L"HHHH"), "the page's H");
    EXPECT_EQ(stripHeight, 2 * 11);
    EXPECT_EQ(textLeft, 2 * 3);
}

TEST_F(VgaScreenTest, ADialogsTextAndRowsAreTwiceTheirQvgaSize)
{
    start();
    DialogMetrics measures;
    int labelInk = 0, editHeight = 0;
    std::wstring caption;
    ui.onDialog([&](HWND dialog) {
        harness::whenShown(dialog, [&, dialog] {
            FileNameDialog& d = harness::shownDialog<FileNameDialog>("name dialog");
            measures = d.metrics();
            editHeight = heightOf(d.edit);
            RECT label = {};
            GetClientRect(d.label, &label);
            labelInk = inkHeight(harness::clientPixels(d.label), label.right, label);
            caption = harness::windowText(d.label);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
    });
    command(kCommandNewDir);

    HDC screen = GetDC(nullptr);
    LOGFONTW qvgaFace = {};
    qvgaFace.lfHeight = -11;
    lstrcpyW(qvgaFace.lfFaceName, L"Tahoma");
    HFONT font = CreateFontIndirectW(&qvgaFace);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW qvga = {};
    GetTextMetricsW(screen, &qvga);
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    const DialogMetrics atQvga = metricsFromFont(qvga.tmAveCharWidth, qvga.tmHeight, qvga.tmExternalLeading);

    expectTwice(measures.lineHeight, atQvga.lineHeight, "line height");
    // A line a pixel taller is a row two pixels taller.
    EXPECT_GE(measures.rowHeight, 2 * atQvga.rowHeight - 4);
    EXPECT_LE(measures.rowHeight, 2 * atQvga.rowHeight + 4);
    EXPECT_EQ(measures.controlHeight, measures.rowHeight - 4);
    EXPECT_EQ(editHeight, measures.rowHeight);
    expectTwice(labelInk, referenceInk(L"Tahoma", -11, caption), "the caption's glyphs");
}

TEST_F(VgaScreenTest, ColumnWidthsAreStoredInQvgaPixelsAndShownAtTheScale)
{
    {
        const SettingsKey stored;
        stored.writeDword(L"Column_Width0", 100);
        stored.writeDword(L"Column_Width1", 0);
    }
    start();
    EXPECT_EQ(SendMessageW(list(), LVM_GETCOLUMNWIDTH, 0, 0), 200);
    // Unstored: the default share of the frame's width, as at QVGA.
    EXPECT_EQ(SendMessageW(list(), LVM_GETCOLUMNWIDTH, 1, 0), 2 * (480 / 14));
    SendMessageW(list(), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(301, 0));
    SendMessageW(list(), LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(64, 0));
    restart();
    EXPECT_EQ(SettingsStore::readDword(L"Column_Width0"), 151);  // 150.5 rounds up
    EXPECT_EQ(SettingsStore::readDword(L"Column_Width1"), 32);
    EXPECT_EQ(SendMessageW(list(), LVM_GETCOLUMNWIDTH, 0, 0), 302);
    EXPECT_EQ(SendMessageW(list(), LVM_GETCOLUMNWIDTH, 1, 0), 64);
}

} // namespace
