// A private device per test: an emptied drive as the current directory, an
// empty trash and a clean settings key; afterwards every window of the test is gone.
#include "tests/harness/device_test.h"

#include "common/app_state.h"
#include "pocketpc/device_links.h"
#include "pocketpc/device_files.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/harness/host_files.h"

#include <vector>

namespace harness {

namespace {

std::wstring toFull(const std::wstring& devicePath)
{
    return deviceDrive() + (devicePath.empty() ? L"\\" : devicePath);
}

// Links go as links: under Wine, deleting a linked file or changing its
// attributes reaches the file it points to, outside the device.
void removeTree(const std::wstring& directory)
{
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const std::wstring resolvedDirectory = resolvedPath(directory);
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = directory + L"\\" + name;
        const FindRecord record = findRecordFrom(data);
        if (isLinkObject(path, record, resolvedDirectory)) {
            removeLink(path, record);
            continue;
        }
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            removeTree(path);
            RemoveDirectoryW(path.c_str());
        } else {
            DeleteFileW(path.c_str());
        }
    } while (FindNextFileW(search, &data));
    FindClose(search);
}

BOOL CALLBACK collectTopLevel(HWND window, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    return TRUE;
}

} // namespace

std::wstring deviceDrive()
{
    wchar_t value[16] = L"";
    DWORD length = GetEnvironmentVariableW(L"POMLI_TEST_DRIVE", value, 16);
    if (length == 0 || length >= 16)
        return std::wstring();
    return value;
}

void clearSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Pomli");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Pomli");
}

void clearDevice()
{
    // The literal form: a name ending in a dot or a space is removed itself,
    // not a neighbour that the plain form would make of it.
    if (!deviceDrive().empty())
        removeTree(L"\\\\?\\" + deviceDrive());
}

void DeviceTest::SetUp()
{
    // Every test empties this drive: it must be one the test command made
    // for the purpose, never a default that might hold someone's files.
    ASSERT_FALSE(deviceDrive().empty()) << "POMLI_TEST_DRIVE is not set (run the tests through scripts/test.sh)";
    const std::wstring root = deviceDrive() + L"\\";
    const DWORD attributes = GetFileAttributesW(root.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES)
        << "the test device drive is not mapped (run the tests through scripts/test.sh)";
    clearDevice();
    clearSettings();
    ASSERT_TRUE(emptyTrash()) << "the trash of an earlier test stays";
    ASSERT_TRUE(SetCurrentDirectoryW(root.c_str()));
    appState.instanceHandle = GetModuleHandleW(nullptr);
    SipShowIM(SIPF_OFF);
}

void DeviceTest::TearDown()
{
    pumpMessages();
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), collectTopLevel, reinterpret_cast<LPARAM>(&windows));
    // Owners last, so that owned windows do not outlive them by surprise.
    for (HWND window : windows)
        if (IsWindow(window) && GetWindow(window, GW_OWNER) && window != pocketpc::topBar())
            DestroyWindow(window);
    for (HWND window : windows)
        if (IsWindow(window) && window != pocketpc::topBar())
            DestroyWindow(window);
    pumpMessages();
    // The quit message a destroyed frame posted must not end a later loop.
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    UnregisterClassW(L"POMLI", GetModuleHandleW(nullptr));
    const HCURSOR cursor = appState.startupCursor;
    appState = AppState();
    appState.startupCursor = cursor;
    const std::wstring problems = ui.problems();
    EXPECT_TRUE(problems.empty()) << std::string(problems.begin(), problems.end());
}

void DeviceTest::makeDir(const std::wstring& path)
{
    ASSERT_TRUE(CreateDirectoryW(toFull(path).c_str(), nullptr)) << "cannot make directory";
}

void DeviceTest::makeFile(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(toFull(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot make file";
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
}

bool DeviceTest::exists(const std::wstring& path)
{
    return GetFileAttributesW(toFull(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string DeviceTest::readFile(const std::wstring& path)
{
    return fileBytes(toFull(path), std::string());
}

void DeviceTest::setAttributes(const std::wstring& path, DWORD attributes)
{
    ASSERT_TRUE(SetFileAttributesW(toFull(path).c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL));
}

void DeviceTest::makeOpenMarker(const std::wstring& path)
{
    // The marker program is built beside the test programs' folders.
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    ASSERT_TRUE(length > 0 && length < MAX_PATH);
    std::wstring folder(self, length);
    folder.erase(folder.find_last_of(L'\\'));
    folder.erase(folder.find_last_of(L'\\'));
    const std::wstring program = folder + L"\\open_marker.exe";
    ASSERT_TRUE(CopyFileW(program.c_str(), toFull(path).c_str(), FALSE)) << "no " << std::string(program.begin(), program.end());
}

} // namespace harness

