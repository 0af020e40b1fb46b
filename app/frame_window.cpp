// The frame: a full-screen window with the menu bar, covered by the file list.
#include "app/frame_window.h"

#include "common/app_state.h"
#include "app/command_table.h"
#include "common/screen_fit.h"
#include "panel/file_list_window.h"
#include "panel/shell_icons.h"
#include "pocketpc/pocketpc_shell.h"
#include "resources/resource_ids.h"

#include <commctrl.h>

namespace {

const int kClassNameRoom = 100;

LRESULT onCreate(HWND frame)
{
    SHMENUBARINFO info = {};
    info.cbSize = sizeof(info);
    info.hwndParent = frame;
    info.dwFlags = 0;
    info.nToolBarId = kMenuBarFrame;
    info.hInstRes = appState.instanceHandle;
    info.nBmpId = kBitmapFrameButtons;
    info.cBmpImages = 3;
    appState.menuBar = SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
    return 0; // the frame goes on without a menu bar
}

LRESULT onDestroy()
{
    if (appState.fileList) {
        appState.fileList->saveColumnWidths();
        // Its child windows go with the frame; only the object is released here.
        delete appState.fileList;
        appState.fileList = nullptr;
    }
    if (appState.menuBar) {
        DestroyWindow(appState.menuBar);
        appState.menuBar = nullptr;
    }
    PostQuitMessage(0);
    return 0;
}

LRESULT onSettingChange(HWND frame, WPARAM wParam)
{
    if (wParam != SETTINGCHANGE_RESET)
        return 0;
    fitToScreen(frame);
    RECT client;
    GetClientRect(frame, &client);
    if (appState.fileList)
        appState.fileList->relayout(client);
    return 0;
}

// Returns false for commands the frame does not handle.
bool onCommand(HWND frame, int command)
{
    return runProgramCommand(frame, command);
}

} // namespace

ATOM registerFrameClass(HINSTANCE instance, const wchar_t* className)
{
    WNDCLASSW windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = frameWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    return RegisterClassW(&windowClass);
}

LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate(window);
    case WM_DESTROY:
        return onDestroy();
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            SipShowIM(SIPF_OFF);
            if (appState.fileList)
                appState.fileList->updateTitle();
        }
        return 0;
    case WM_ENABLE:
        if (wParam && appState.fileList)
            appState.fileList->updateTitle();
        return 0;
    case WM_SETTINGCHANGE:
        return onSettingChange(window, wParam);
    case WM_CLOSE:
        // Disabled, the frame is under a modal box or dialog whose caller
        // still waits on it and on the list: closing now would free them.
        if (!IsWindowEnabled(window))
            return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_COMMAND:
        if (onCommand(window, LOWORD(wParam)))
            return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool initInstance(HINSTANCE instance, int showCommand)
{
    appState.instanceHandle = instance;
    SHInitExtraControls();
    InitCommonControls();

    wchar_t className[kClassNameRoom] = L"";
    LoadStringW(instance, kStringClassName, className, kClassNameRoom);

    if (HWND running = FindWindowW(className, nullptr)) {
        // The low bit also brings the running instance's owned windows forward.
        pocketpc::setForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 1));
        return false;
    }
    ShellIcons::startTakingImageList();
    if (!registerFrameClass(instance, className))
        return false;

    HWND frame = CreateWindowExW(0, className, L"Pomli", pocketpc::deviceWindowStyle(WS_VISIBLE),
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                 nullptr, instance, nullptr);
    if (!frame)
        return false;
    appState.frameWindow = frame;
    fitToScreen(frame);

    // The constructor publishes the object in appState.fileList when it is complete.
    new FileListWindow(frame, &listCommandSink());

    ShowWindow(frame, showCommand);
    return true;
}

int runMessageLoop()
{
    HACCEL accelerators = LoadAcceleratorsW(appState.instanceHandle, MAKEINTRESOURCEW(kAcceleratorTable));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (accelerators && TranslateAcceleratorW(message.hwnd, accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
