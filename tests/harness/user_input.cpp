// Keys and taps through the real input path of the test thread.
#include "tests/harness/user_input.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pocketpc/host_programs.h"
#include "resources/resource_ids.h"
#include "tests/harness/ui_script.h"

namespace harness {

namespace {

// Time the stylus stays down for a tap, and for a hold.
const DWORD kTapMilliseconds = 40;
const DWORD kHoldMilliseconds = 600;

// The last tap, in screen coordinates, when it ended and with which button
// (the event that pressed it).
DWORD lastTapTime = 0;
POINT lastTapPoint = {-100, -100};
DWORD lastTapButton = 0;

void sendKey(WORD virtualKey, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

// A button event that carries its own screen position, so that no pointer
// report from X in between can move it elsewhere. Wine scales an absolute
// position as dx * screen width / 65536, rounded down.
void sendMouse(POINT screen, DWORD flags)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0) {
        // No screen is left to tap on: every later test would fail the same way.
        std::fprintf(stderr, "The virtual desktop is gone (screen %d x %d); ending the test run.\n", width, height);
        std::fflush(stderr);
        ExitProcess(3);
    }
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (screen.x * 65536 + 32768) / width;
    input.mi.dy = (screen.y * 65536 + 32768) / height;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

// Moves the pointer to a client point of the window, as the pen arrives
// there. (An absolute SendInput move is scaled by Wine to another screen than
// its virtual desktop's; SetCursorPos places the pointer exactly, and the
// button events that follow are real input at that point.)
// Wine takes the pointer's position from X whenever X reports it: with the X
// pointer outside the virtual desktop (Xvfb's screen is larger) every such
// report puts it back at the desktop's corner, between one event and the next.
// Once the X pointer is inside the desktop, SetCursorPos moves it for good.
void bringPointerIntoDesktop()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const POINT centre = {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    SetCursorPos(centre.x, centre.y);
    pumpInput(30);
    POINT at = {};
    GetCursorPos(&at);
    if (at.x == centre.x && at.y == centre.y)
        return;
    pocketpc::startOnHost(pocketpc::hostProgram("/usr/bin/xdotool", "/bin/xdotool"),
                          {L"mousemove", std::to_wstring(centre.x), std::to_wstring(centre.y)});
    pumpInput(50);
    SetCursorPos(centre.x, centre.y);
    pumpInput(30);
    GetCursorPos(&at);
    if (at.x != centre.x || at.y != centre.y)
        std::fprintf(stderr, "input: the pointer does not stay where it is put (at %ld,%ld); taps may miss\n", at.x,
                     at.y);
}

// Puts the pointer at the point and lets every pointer report that X still
// owes arrive first: under load the report of an earlier position can come
// after the next button event, which the window then takes for a move of the
// pen. Settled when the pointer is there and no move is queued, twice in a row.
void settlePointer(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    const DWORD start = GetTickCount();
    int quiet = 0;
    while (quiet < 2 && GetTickCount() - start < 500) {
        pumpInput(5);
        POINT at = {};
        GetCursorPos(&at);
        const bool there = at.x == screen.x && at.y == screen.y;
        if (!there)
            SetCursorPos(screen.x, screen.y);
        quiet = there && HIWORD(GetQueueStatus(QS_MOUSEMOVE)) == 0 ? quiet + 1 : 0;
    }
}

// Another process's window (a program the shell started) may still cover the
// point for a moment: wait for it to go, and say so when it stays.
POINT moveTo(HWND window, POINT client)
{
    bringPointerIntoDesktop();
    POINT screen = client;
    ClientToScreen(window, &screen);
    const DWORD start = GetTickCount();
    while (WindowFromPoint(screen) != window && GetTickCount() - start < 2000) {
        focusWindow(window);
        pumpInput(20);
    }
    if (WindowFromPoint(screen) != window) {
        wchar_t name[64] = L"";
        GetClassNameW(WindowFromPoint(screen), name, 64);
        std::fprintf(stderr, "input: a window of class %ls covers the point %ld,%ld\n", name, screen.x, screen.y);
    }
    settlePointer(screen);
    return screen;
}

// A separate tap with a button (its down event) must not come within the
// double-click time and rectangle of the last one with the same button, or
// the system makes a double click of the two; presses of different buttons
// never make one.
void waitOutDoubleClick(HWND window, POINT client, DWORD button)
{
    POINT screen = client;
    ClientToScreen(window, &screen);
    const bool sameSpot = std::abs(screen.x - lastTapPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK)
                      && std::abs(screen.y - lastTapPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
    const DWORD gap = GetDoubleClickTime() + 50;
    const DWORD since = GetTickCount() - lastTapTime;
    if (sameSpot && button == lastTapButton && since < gap)
        pumpInput(gap - since);
    lastTapPoint = screen;
}

void click(POINT screen, DWORD down, DWORD up, DWORD heldFor)
{
    sendMouse(screen, down);
    Sleep(heldFor);
    sendMouse(screen, up);
    lastTapTime = GetTickCount();
    lastTapButton = down;
}

// With POMLI_INPUT_TRACE set, every button, key and character message the
// thread takes is printed: where a tap or key went, and when.
LRESULT CALLBACK traceProc(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    const bool button = message->message >= WM_LBUTTONDOWN && message->message <= WM_MBUTTONDBLCLK;
    const bool key = message->message >= WM_KEYDOWN && message->message <= WM_DEADCHAR;
    if (code == HC_ACTION && wParam == PM_REMOVE && (button || key)) {
        wchar_t name[64] = L"";
        GetClassNameW(message->hwnd, name, 64);
        std::fprintf(stderr, "input: %04x to %ls (%p) wParam %llx at %ld,%ld time %lu\n", message->message, name,
                     static_cast<void*>(message->hwnd), static_cast<unsigned long long>(message->wParam),
                     message->pt.x, message->pt.y, message->time);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void traceWhenAsked()
{
    static bool installed = false;
    if (installed || !std::getenv("POMLI_INPUT_TRACE"))
        return;
    installed = SetWindowsHookExW(WH_GETMESSAGE, traceProc, nullptr, GetCurrentThreadId()) != nullptr;
}

} // namespace

void pumpInput(DWORD milliseconds)
{
    static HACCEL accelerators = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAcceleratorTable));
    traceWhenAsked();
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (accelerators && TranslateAcceleratorW(message.hwnd, accelerators, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < milliseconds);
}

void focusWindow(HWND window)
{
    HWND top = GetAncestor(window, GA_ROOT);
    if (GetForegroundWindow() != top) {
        SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(top);
    }
    if (GetFocus() != window)
        SetFocus(window);
}

void pressKey(WORD virtualKey, bool ctrl, bool shift)
{
    if (ctrl)
        sendKey(VK_CONTROL, false);
    if (shift)
        sendKey(VK_SHIFT, false);
    sendKey(virtualKey, false);
    sendKey(virtualKey, true);
    if (shift)
        sendKey(VK_SHIFT, true);
    if (ctrl)
        sendKey(VK_CONTROL, true);
    pumpInput();
}

void pressDialogKey(HWND dialog, WORD virtualKey, DWORD milliseconds)
{
    sendKey(virtualKey, false);
    sendKey(virtualKey, true);
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageW(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < milliseconds);
}

void tapAt(HWND window, POINT client)
{
    waitOutDoubleClick(window, client, MOUSEEVENTF_LEFTDOWN);
    const POINT screen = moveTo(window, client);
    click(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, kTapMilliseconds);
    pumpInput();
}

void tapWithKeyAt(HWND window, POINT client, WORD heldKey)
{
    waitOutDoubleClick(window, client, MOUSEEVENTF_LEFTDOWN);
    const POINT screen = moveTo(window, client);
    sendKey(heldKey, false);
    click(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, kTapMilliseconds);
    sendKey(heldKey, true);
    pumpInput();
}

void doubleTapAt(HWND window, POINT client)
{
    waitOutDoubleClick(window, client, MOUSEEVENTF_LEFTDOWN);
    const POINT screen = moveTo(window, client);
    click(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, kTapMilliseconds);
    Sleep(kTapMilliseconds);
    click(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, kTapMilliseconds);
    // A third tap right after would make another double click.
    pumpInput();
}

void holdAt(HWND window, POINT client)
{
    waitOutDoubleClick(window, client, MOUSEEVENTF_RIGHTDOWN);
    const POINT screen = moveTo(window, client);
    // Both events are queued before the list view sees the first: it tracks
    // the button in a loop of its own until it comes up.
    click(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, kHoldMilliseconds);
    pumpInput();
}

void penMove(POINT screen)
{
    bringPointerIntoDesktop();
    settlePointer(screen);
    sendMouse(screen, 0);
}

void penDown(POINT screen)
{
    bringPointerIntoDesktop();
    settlePointer(screen);
    sendMouse(screen, MOUSEEVENTF_LEFTDOWN);
}

void penUp(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    sendMouse(screen, MOUSEEVENTF_LEFTUP);
}

void tapScreen(POINT screen)
{
    penMove(screen);
    penDown(screen);
    penUp(screen);
}

POINT centreOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT screenPoint(HWND window, const RECT& clientRect)
{
    POINT point = {(clientRect.left + clientRect.right) / 2, (clientRect.top + clientRect.bottom) / 2};
    ClientToScreen(window, &point);
    return point;
}

namespace {

DWORD WINAPI runSteps(void* parameter)
{
    (*static_cast<const std::function<void()>*>(parameter))();
    return 0;
}

} // namespace

void whilePumping(const std::function<void()>& steps, DWORD limit)
{
    HANDLE thread = CreateThread(nullptr, 0, runSteps, const_cast<std::function<void()>*>(&steps), 0, nullptr);
    const DWORD end = GetTickCount() + limit;
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, 20, QS_ALLINPUT) != WAIT_OBJECT_0
           && GetTickCount() < end)
        pumpMessages();
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    pumpMessages(50);
}

POINT menuBarButton(HWND bar, int command)
{
    HWND toolbar = FindWindowExW(bar, nullptr, TOOLBARCLASSNAMEW, nullptr);
    RECT button = {};
    const LRESULT index = SendMessageW(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0);
    SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    POINT middle = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ClientToScreen(toolbar, &middle);
    return middle;
}

bool isChecked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

} // namespace harness
