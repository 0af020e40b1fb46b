// The least Win32 program with a window: a class, a visible window that
// paints, a message loop. The start-up benchmark's baseline. Started with
// "icons" it first takes the shell's small system image list, as every
// program that shows files' icons must, to show what that alone costs.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT painting;
        HDC dc = BeginPaint(window, &painting);
        TextOutW(dc, 10, 10, L"minimal", 7);
        EndPaint(window, &painting);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand)
{
    if (commandLine && wcsstr(commandLine, L"icons")) {
        wchar_t root[MAX_PATH] = L"";
        GetFullPathNameW(L"\\", MAX_PATH, root, nullptr);
        SHFILEINFOW info = {};
        SHGetFileInfoW(root, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_SMALLICON);
        if (info.hIcon)
            DestroyIcon(info.hIcon);
    }
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"MINIMAL_WINDOW";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"MINIMAL_WINDOW", L"minimal", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
