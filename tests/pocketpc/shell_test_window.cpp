// The recording window of the shell layer's tests.
#include "tests/pocketpc/shell_test_window.h"

namespace shelltest {

namespace {

// Looks up the log on each message. It is still null while CreateWindowExW runs, since
// createRecorder stores it afterwards, so messages sent during creation go to DefWindowProcW
// unrecorded.
LRESULT CALLBACK recorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* log = reinterpret_cast<std::vector<Received>*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (log && (message == WM_COMMAND || message == WM_SETTINGCHANGE)) {
        log->push_back({message, wParam});
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HWND createRecorder(std::vector<Received>* log)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    // Registers the class only on the first call in the process; registering the same name again
    // would fail.
    if (!GetClassInfoW(instance, L"ShellTestRecorder", &windowClass)) {
        windowClass.lpfnWndProc = recorderProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = L"ShellTestRecorder";
        RegisterClassW(&windowClass);
    }
    HWND window = CreateWindowExW(0, L"ShellTestRecorder", L"Recorder", WS_POPUP | WS_VISIBLE, 0, 19, 240,
                                  275, nullptr, nullptr, instance, nullptr);
    // The window borrows the log, which must outlive it: recorderProc writes through this pointer.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(log));
    SetForegroundWindow(window);
    SetActiveWindow(window);
    return window;
}

// Keeps the low word, the command identifier, and drops the notification code: 0x00010065 gives
// 0x65.
std::vector<WPARAM> commandsIn(const std::vector<Received>& log)
{
    std::vector<WPARAM> commands;
    for (const Received& received : log)
        if (received.message == WM_COMMAND)
            commands.push_back(LOWORD(received.wParam));
    return commands;
}

} // namespace shelltest
