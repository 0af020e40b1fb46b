// The base of every test that touches the device: a private, empty device
// root as the current drive, a clean HKCU\Software\Pomli, a scratch home.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/harness/ui_script.h"

namespace harness {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Ends what the test left open (frame, dialogs), resets AppState, and fails
    // the test if the script has unmet steps or met unexpected windows.
    void TearDown() override;

    // Serves message boxes, dialogs and popup menus for the whole test.
    UiScript ui;

    // Device paths are the program's form: "\\dir\\file", "" for the root.
    static void makeDir(const std::wstring& path);
    static void makeFile(const std::wstring& path, const std::string& bytes = std::string());
    static bool exists(const std::wstring& path);
    static std::string readFile(const std::wstring& path);
    // Sets or clears FILE_ATTRIBUTE_READONLY / HIDDEN.
    static void setAttributes(const std::wstring& path, DWORD attributes);
    // Puts the tests' marker program at the device path (a name ending in
    // ".exe"); opened, it leaves the path with ".ran" appended.
    static void makeOpenMarker(const std::wstring& path);
};

// The device root's drive, as POMLI_TEST_DRIVE names it ("T:"); empty when
// it is not set, and then every device test fails rather than empty a drive.
std::wstring deviceDrive();
// Removes HKCU\Software\Pomli and everything in it.
void clearSettings();
// Empties the device root (never following links out of it).
void clearDevice();
// Empties the test run's trash (never one outside the run's state), so that
// what a test finds there is what it deleted itself.
void clearTrash();

} // namespace harness
