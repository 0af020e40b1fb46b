// Tap-and-hold with the stylus: a left press held still becomes WM_CONTEXTMENU.
// While it is held, the ring of dots grows around the pen; it goes when the
// pen moves away or lifts, and just before the menu is asked for.
#include "pocketpc/layer_hooks.h"

#include "pocketpc/hold_ring.h"
#include "pocketpc/hold_ring_layout.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/top_bar.h"

#include <cstdlib>

// The rest of a held press (moves, release) then reaches nobody, so that it
// neither picks an item of the menu that opened nor acts as a tap or a drag.
// SHInitExtraControls installs it for the thread.

namespace {

const UINT kHoldMilliseconds = 500;

struct Press {
    HWND window = nullptr;
    POINT point = {}; // screen coordinates
    UINT_PTR timer = 0;
    UINT_PTR ringTimer = 0;
    DWORD start = 0;  // tick count at the press
};

HHOOK messageHook = nullptr;
HHOOK callHook = nullptr;
Press press;
// Between a hold and its button release: the press is over.
bool swallowing = false;
// Whether a popup menu opened while the hold's WM_CONTEXTMENU was handled.
bool menuOpened = false;

LRESULT CALLBACK callProc(int code, WPARAM wParam, LPARAM lParam);

bool isMenuWindow(HWND window) { return pocketpc::hasClass(window, L"#32768"); }

void endPress()
{
    if (press.timer)
        KillTimer(nullptr, press.timer);
    if (press.ringTimer)
        KillTimer(nullptr, press.ringTimer);
    press = Press();
    pocketpc::hideHoldRing();
}

void CALLBACK onRingTime(HWND, UINT, UINT_PTR, DWORD)
{
    if (!press.window)
        return;
    pocketpc::showHoldRing(press.point, pocketpc::holdRingDotsShown(GetTickCount() - press.start, kHoldMilliseconds));
}

void CALLBACK onHoldTime(HWND, UINT, UINT_PTR, DWORD)
{
    HWND window = press.window;
    const POINT point = press.point;
    endPress();
    if (!IsWindow(window) || !(GetKeyState(VK_LBUTTON) & 0x8000))
        return;
    menuOpened = false;
    swallowing = true;
    // The menu opens while the window handles the message: a hook on sent
    // messages tells, set only meanwhile (it would cost every message sent
    // in the thread). A hold inside a dialog the menu opened finds it set.
    const bool outer = callHook == nullptr;
    if (outer)
        callHook = SetWindowsHookExW(WH_CALLWNDPROC, callProc, nullptr, GetCurrentThreadId());
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    if (outer && callHook) {
        UnhookWindowsHookEx(callHook);
        callHook = nullptr;
    }
    // Nobody answered with a menu: the press goes on as a plain one.
    if (!menuOpened)
        swallowing = false;
}

void onPress(const MSG& message)
{
    endPress();
    swallowing = false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (!message.hwnd || isMenuWindow(message.hwnd) || pocketpc::isLayerWindow(root))
        return;
    press.window = message.hwnd;
    press.point = message.pt;
    press.start = GetTickCount();
    press.timer = SetTimer(nullptr, 0, kHoldMilliseconds, onHoldTime);
    if (!press.timer) {
        press = Press();
        return;
    }
    press.ringTimer = SetTimer(nullptr, 0, pocketpc::holdRingStep(kHoldMilliseconds), onRingTime);
}

bool movedTooFar(const POINT& point)
{
    return std::abs(point.x - press.point.x) > GetSystemMetrics(SM_CXDRAG)
           || std::abs(point.y - press.point.y) > GetSystemMetrics(SM_CYDRAG);
}

// Menus look at a message before they remove it: what the hold swallows is
// hidden from every look, and the state changes only when a message is removed.
void onMessage(MSG& message, bool removed)
{
    switch (message.message) {
    case WM_LBUTTONDOWN:
        if (removed)
            onPress(message);
        break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (swallowing && (GetKeyState(VK_LBUTTON) & 0x8000))
            message.message = WM_NULL;
        else if (removed && press.window && movedTooFar(message.pt))
            endPress();
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (swallowing) {
            message.message = WM_NULL;
            if (removed)
                swallowing = false;
        }
        if (removed)
            endPress();
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        if (removed)
            endPress();
        break;
    default:
        break;
    }
}

LRESULT CALLBACK messageProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION)
        onMessage(*reinterpret_cast<MSG*>(lParam), (wParam & PM_REMOVE) != 0);
    return CallNextHookEx(messageHook, code, wParam, lParam);
}

LRESULT CALLBACK callProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == WM_ENTERMENULOOP || call->message == WM_INITMENUPOPUP)
            menuOpened = true;
    }
    return CallNextHookEx(callHook, code, wParam, lParam);
}

} // namespace

void pocketpc::installHoldGesture()
{
    if (!messageHook)
        messageHook = SetWindowsHookExW(WH_GETMESSAGE, messageProc, nullptr, GetCurrentThreadId());
}

UINT pocketpc::holdTime()
{
    return kHoldMilliseconds;
}
