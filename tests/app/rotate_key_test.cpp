// The rotate key: pressed while the viewer or a dialog is open, it turns the
// screen as the device's rotate button does, and every window lays itself
// out for the turned screen; pressed again, it turns the screen back.
#include <gtest/gtest.h>

#include "fileops/file_name_dialog.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "tests/app/screen_ink.h"
#include "tests/harness/shown_dialog.h"
#include "tests/search/find_files_fixture.h"
#include "tests/viewer/viewer_fixture.h"

namespace {

using viewer_test::viewer;

class RotateKeyTest : public viewer_test::ViewerTest {
protected:
    void TearDown() override
    {
        // A failed step must not leave the next test program a turned screen.
        if (GetSystemMetrics(SM_CXSCREEN) != width_)
            pocketpc::turnScreen();
        ViewerTest::TearDown();
    }

    // The key as the user presses it, at the window with the focus.
    static void rotateKey(HWND focus)
    {
        harness::focusWindow(focus);
        harness::pressKey(pocketpc::kRotateKey);
        harness::pumpMessages(100);
    }

    const int width_ = GetSystemMetrics(SM_CXSCREEN);
    const int height_ = GetSystemMetrics(SM_CYSCREEN);
};

TEST_F(RotateKeyTest, TurnsTheScreenUnderTheViewerAndBack)
{
    makeFile(L"\\t.txt", viewer_test::numberedLines(300));
    int screenTurned = 0, viewerTurned = 0, frameTurned = 0, stripTurned = 0, wrapTurned = 0;
    int viewerBack = 0, stripBack = 0;
    view(L"\\t.txt", [&](HWND window) {
        rotateKey(window);
        screenTurned = GetSystemMetrics(SM_CXSCREEN);
        viewerTurned = viewer().clientWidth;
        stripTurned = viewer().status.statusRect.bottom - viewer().clientHeight;
        wrapTurned = viewer().page.wrapWidth;
        RECT frame = {};
        GetWindowRect(appState.frameWindow, &frame);
        frameTurned = frame.right;
        rotateKey(window);
        viewerBack = viewer().clientWidth;
        stripBack = viewer().status.statusRect.bottom - viewer().clientHeight;
    });
    EXPECT_EQ(screenTurned, height_);
    EXPECT_EQ(viewerTurned, height_);
    EXPECT_EQ(frameTurned, height_);
    EXPECT_EQ(wrapTurned, height_ - 6);
    EXPECT_EQ(stripTurned, 0) << "the strip lies at the bottom of the turned screen";
    EXPECT_EQ(viewerBack, width_);
    EXPECT_EQ(stripBack, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width_);
    EXPECT_TRUE(ui.finished()) << problems();
}

TEST_F(RotateKeyTest, TurnsTheScreenUnderADialogAndTheKeyReachesNoWindow)
{
    start();
    RECT turned = {}, back = {};
    std::wstring typed;
    std::vector<std::wstring> outside;
    ui.onDialog([&](HWND dialog) {
        harness::whenShown(dialog, [&, dialog] {
            FileNameDialog& d = harness::shownDialog<FileNameDialog>("name dialog");
            rotateKey(d.edit);
            GetWindowRect(d.edit, &turned);
            outside = screen_test::childrenOutside(dialog);
            rotateKey(d.edit);
            GetWindowRect(d.edit, &back);
            typed = harness::windowText(d.edit);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
    });
    command(kCommandNewFile);
    const int margin = back.left;
    EXPECT_EQ(turned.right - turned.left, height_ - 2 * margin);
    EXPECT_EQ(back.right - back.left, width_ - 2 * margin);
    EXPECT_TRUE(outside.empty()) << outside.size() << " controls cut off";
    EXPECT_EQ(typed, L"");
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width_);
}

// The find dialog turned with its hits on the screen: the list of hits
// fills the turned dialog, its two columns half of it each.
class RotateKeyFindTest : public find_files_test::FindFilesDialogTest {
protected:
    void TearDown() override
    {
        if (GetSystemMetrics(SM_CXSCREEN) != width_)
            pocketpc::turnScreen();
        FindFilesDialogTest::TearDown();
    }
    const int width_ = GetSystemMetrics(SM_CXSCREEN);
};

TEST_F(RotateKeyFindTest, TurnsTheScreenUnderTheHitsOfASearch)
{
    makeFile(L"\\a.txt");
    makeFile(L"\\b.txt");
    RECT turned = {}, back = {};
    int column = 0, hitCount = 0;
    find([&](HWND) {
        hitCount = static_cast<int>(search(find_files_test::Form{L"*.txt"}).size());
        HWND list = find_files_test::finder().resultList;
        harness::focusWindow(list);
        harness::pressKey(pocketpc::kRotateKey);
        harness::pumpMessages(100);
        GetWindowRect(list, &turned);
        column = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
        harness::pressKey(pocketpc::kRotateKey);
        harness::pumpMessages(100);
        GetWindowRect(list, &back);
    });
    EXPECT_EQ(hitCount, 2);
    EXPECT_EQ(turned.right - turned.left, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(column, GetSystemMetrics(SM_CYSCREEN) / 2);
    EXPECT_EQ(back.right - back.left, width_);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width_);
}

} // namespace
