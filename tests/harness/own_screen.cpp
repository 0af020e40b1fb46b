// Running a test program again on a desktop and at dots per inch of its own.
#include "tests/harness/own_screen.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace harness {

namespace {

// Runs the test program twice over: the first process prepares a virtual desktop and a dots per
// inch setting, starts itself again there and passes on the exit code, while the second goes on to
// the tests. What tells them apart is the environment variable named here, which the first sets
// and the second inherits. Its value names an event that the second signals once it has read the
// dots per inch, so that the first can put the shared registry value back while the tests still
// run.
const wchar_t kChildVariable[] = L"POMLI_OWN_SCREEN_READY";
const wchar_t kDpiKey[] = L"Control Panel\\Desktop";
const wchar_t kDpiValue[] = L"LogPixels";

// The child: tells the parent that it has read the screen's dots per inch.
bool signalParent()
{
    wchar_t name[64] = L"";
    if (!GetEnvironmentVariableW(kChildVariable, name, 64))
        return false;
    // Asking a screen DC for its dots per inch makes sure the setting has been read before the
    // event lets the parent change it back.
    HDC screen = GetDC(nullptr);
    GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
        SetEvent(ready);
        CloseHandle(ready);
    }
    return true;
}

void setString(const wchar_t* keyName, const wchar_t* valueName, const std::wstring& text)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

// The dots per inch setting as it was, to be put back.
struct DpiSetting {
    // False where the value is missing or is no REG_DWORD; writeDpi then deletes the value instead
    // of storing one.
    bool present = false;
    DWORD value = 0;
};

DpiSetting readDpi()
{
    DpiSetting setting;
    DWORD size = sizeof(setting.value);
    DWORD type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kDpiKey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        setting.present = RegQueryValueExW(key, kDpiValue, nullptr, &type, reinterpret_cast<BYTE*>(&setting.value),
                                           &size) == ERROR_SUCCESS && type == REG_DWORD;
        RegCloseKey(key);
    }
    return setting;
}

void writeDpi(const DpiSetting& setting)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDpiKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    if (setting.present)
        RegSetValueExW(key, kDpiValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&setting.value), sizeof(DWORD));
    else
        RegDeleteValueW(key, kDpiValue);
    RegCloseKey(key);
}

int runChild(int width, int height, int dpi)
{
    const std::wstring size = std::to_wstring(width) + L"x" + std::to_wstring(height);
    std::wstring desktop = L"PomliScreen" + size;
    // Wine takes a named desktop's size from the value of that name under this key: 240 and 320
    // give the value PomliScreen240x320 with the text 240x320. It has to be there before the child
    // starts on that desktop.
    setString(L"Software\\Wine\\Explorer\\Desktops", desktop.c_str(), size);

    const std::wstring eventName = L"PomliOwnScreen" + std::to_wstring(GetCurrentProcessId());
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    SetEnvironmentVariableW(kChildVariable, eventName.c_str());

    const DpiSetting before = readDpi();
    DpiSetting wanted;
    wanted.present = true;
    wanted.value = static_cast<DWORD>(dpi);
    writeDpi(wanted);

    wchar_t exe[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.lpDesktop = &desktop[0];
    PROCESS_INFORMATION child = {};
    const BOOL started = CreateProcessW(exe, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &child);
    if (started) {
        // Waiting on the process as well ends the wait at once if the child dies before it
        // signals; 30 seconds bound a child that does neither.
        HANDLE either[2] = {ready, child.hProcess};
        WaitForMultipleObjects(2, either, FALSE, 30000);
    }
    // Put back at once: programs started after this one read the old value.
    writeDpi(before);
    CloseHandle(ready);
    if (!started) {
        std::fprintf(stderr, "could not start the test program on its own screen (%lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(child.hThread);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hProcess);
    return static_cast<int>(code);
}

} // namespace

OwnScreen::OwnScreen(int width, int height, int dpi)
{
    if (signalParent())
        return;
    // Text still buffered here goes out before the child writes its own.
    std::fflush(stdout);
    ExitProcess(static_cast<UINT>(runChild(width, height, dpi)));
}

} // namespace harness
