// Stored settings that do not fit, as the real list meets them at start.
#include <gtest/gtest.h>

#include "common/settings_key.h"
#include "common/settings_names.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::PanelTest;
using panel_test::Rows;

class StoredSettingsTest : public PanelTest {
protected:
    static int columnWidth(int column)
    {
        return static_cast<int>(SendMessageW(list(), LVM_GETCOLUMNWIDTH, column, 0));
    }
};

// Each of these once left the list outside the device (the host's own files
// through Z:) or on a path that Up could not leave.
TEST_F(StoredSettingsTest, APathInAnotherFormStartsAtTheRoot)
{
    makeDir(L"\\Docs");
    makeFile(L"\\Docs\\in.txt");
    makeFile(L"\\top.txt");
    for (const wchar_t* stored : {L"Docs", L"\\..\\..", L"/Docs", L"\\Docs\\", L"\\\\?\\Z:\\etc"}) {
        storeText(settings::kPath, stored);
        start();
        EXPECT_EQ(appState.fileList->contents().currentPath, L"") << stored;
        EXPECT_EQ(rows(), (Rows{L"Docs|", L"top|txt"})) << stored;
        EXPECT_EQ(storedText(settings::kPath), L"");
        SendMessageW(appState.frameWindow, WM_CLOSE, 0, 0);
        harness::pumpMessages();
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        UnregisterClassW(L"POMLI", GetModuleHandleW(nullptr));
    }
    // The model's own form is kept, and Up leaves it.
    storeText(settings::kPath, L"\\Docs");
    start();
    EXPECT_EQ(rows(), (Rows{L"..|", L"in|txt"}));
    doubleTap(0);
    EXPECT_EQ(rows(), (Rows{L"Docs|", L"top|txt"}));
}

TEST_F(StoredSettingsTest, AColumnWidthThatCannotBeAWidthGetsTheDefault)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 240) << "the tests run on the 240 x 320 screen";
    // 0xFFFFFFFF once drew a blank list at every start.
    const int stored[settings::kColumnWidthCount] = {-1, 2401, 2400, 70, 0};
    {
        SettingsKey key;
        for (int column = 0; column < settings::kColumnWidthCount; ++column)
            key.writeDword(SettingsStore::indexedName(settings::kColumnWidth, column).c_str(), stored[column]);
    }
    start();
    EXPECT_EQ((std::vector<int>{columnWidth(0), columnWidth(1), columnWidth(2), columnWidth(3), columnWidth(4)}),
              (std::vector<int>{153, 34, 2400, 70, 34}));
}

} // namespace
