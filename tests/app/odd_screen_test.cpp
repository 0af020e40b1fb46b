// The program on a screen of a size that is neither QVGA nor VGA (300 x 500
// at 96 dots per inch): the frame, its menu bar, the dialogs and the viewer
// fill it, and nothing lies beyond its edges.
#include <gtest/gtest.h>

#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"
#include "tests/app/screen_ink.h"
#include "tests/harness/own_screen.h"
#include "tests/viewer/viewer_fixture.h"

namespace {

// Being at namespace scope, this is constructed before any test body runs and lives until the
// program ends. The 300 and 500 expected below repeat its size and must change with it.
const harness::OwnScreen oddScreen(300, 500, 96);

using screen_test::childrenOutside;
using viewer_test::viewer;

RECT windowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

class OddScreenTest : public viewer_test::ViewerTest {
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no layout is judged against a
        // screen of another size.
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 300);
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 500);
    }

    // Shows the dialog a frame command opens and records its client width
    // and the children that lie outside its client area.
    void look(UINT command, int& clientWidth, std::vector<std::wstring>& outside, RECT& placed)
    {
        // Set before the command is sent, because SendMessageW returns only once the frame has
        // handled it.
        ui.onDialog([&](HWND dialog) {
            // The inner callback copies dialog, a parameter that ends with the outer one; the
            // results are references to the caller's variables.
            harness::whenShown(dialog, [&, dialog] {
                RECT client = {};
                GetClientRect(dialog, &client);
                clientWidth = client.right;
                outside = childrenOutside(dialog);
                placed = windowRect(dialog);
                // Posted, not sent, so the dialog handles the close after this callback has
                // returned.
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            });
        });
        SendMessageW(appState.frameWindow, WM_COMMAND, command, 0);
        harness::pumpMessages();
    }
};

TEST_F(OddScreenTest, TheFrameAndItsListFillTheScreen)
{
    start();
    const RECT frame = windowRect(appState.frameWindow);
    const RECT bar = windowRect(appState.menuBar);
    const RECT listed = windowRect(list());
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.right, 300);
    // The menu bar is a window of its own: the frame ends where it begins, and the two together
    // reach down to 500.
    EXPECT_EQ(frame.bottom, bar.top);
    EXPECT_EQ(bar.bottom, 500);
    EXPECT_EQ(bar.right, 300);
    EXPECT_EQ(listed.right, 300);
    EXPECT_LE(listed.bottom, bar.top);
}

TEST_F(OddScreenTest, DialogsFitTheScreen)
{
    start();
    for (UINT command : {kCommandNewFile, kCommandFind, kCommandGoToDir}) {
        // Zero at the start, so a dialog that is never measured fails the width check; the bottom
        // check alone would pass on an empty rectangle.
        int clientWidth = 0;
        std::vector<std::wstring> outside;
        RECT placed = {};
        look(command, clientWidth, outside, placed);
        EXPECT_EQ(clientWidth, 300) << command;
        EXPECT_EQ(placed.top, GetSystemMetrics(SM_CYMENU)) << command;
        EXPECT_LE(placed.bottom, 500) << command;
        for (const std::wstring& child : outside)
            ADD_FAILURE() << command << ": " << std::string(child.begin(), child.end()) << " is cut off";
    }
}

TEST_F(OddScreenTest, TheViewersStripLiesAtTheBottomOfTheScreen)
{
    makeFile(L"\\v.txt", viewer_test::numberedLines(100));
    RECT placed = {};
    int stripBottom = 0, stripRight = 0, clientWidth = 0;
    view(L"\\v.txt", [&](HWND window) {
        placed = windowRect(window);
        stripBottom = viewer().status.statusRect.bottom;
        stripRight = viewer().status.statusRect.right;
        clientWidth = viewer().clientWidth;
    });
    EXPECT_EQ(placed.right, 300);
    EXPECT_LE(placed.bottom, 500);
    // The strip is in client coordinates and placed in screen ones, hence the height: a window
    // from 20 to 500 needs a strip ending at 480.
    EXPECT_EQ(stripBottom, placed.bottom - placed.top);
    EXPECT_LE(stripRight, clientWidth);
    EXPECT_EQ(clientWidth, 300);
}

} // namespace
