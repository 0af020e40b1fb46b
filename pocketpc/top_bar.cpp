// The bar across the top of the screen: the active window's caption and, for a
// dialog prepared with the done button, an "ok" button. It also turns desktop
// display changes into the device's WM_SETTINGCHANGE.
#include "pocketpc/top_bar.h"

#include "pocketpc/layer_hooks.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/screen_scale_rules.h"

#include <vector>

namespace {

// Keeps one window across the top of the screen that shows the active program window's caption
// and, when that window carries the done property, an "ok" button. Neither is stored: painting and
// taps read them afresh from the active window. Changes in the watched windows post a refresh to
// the bar, which copies the caption into its own text and repaints. A display change reaching the
// bar is passed on to the visible program windows as WM_SETTINGCHANGE. ensureTopBar has to come
// first, as refreshes and turns are dropped while there is no bar.
const wchar_t kTopBarClass[] = L"PomliTopBar";
const wchar_t kDoneButtonProperty[] = L"_Done_Button_";
const UINT kRefreshMessage = WM_APP + 1;
const UINT kTurnMessage = WM_APP + 2;
const pocketpc::ScaledPixels kOkWidth{28};

HWND topBarWindow = nullptr;
// True from the posting of a refresh until the bar takes it up, so that a burst of changes costs
// one repaint.
bool refreshPosted = false;

// The program's active top-level window, if it is not one of ours.
HWND activeProgramWindow()
{
    // GetActiveWindow knows the calling thread's windows alone: while another program is active
    // this gives null, and the bar shows no caption and no button.
    HWND active = GetActiveWindow();
    if (!active || pocketpc::isLayerWindow(active))
        return nullptr;
    return active;
}

// Painting and the tap test share this strip, so they can't drift apart. On a 480 pixel wide bar
// at 192 dpi it starts at 480 - 56 = 424; the drawn button is a little smaller than the strip that
// takes the tap.
RECT okRect(HWND bar)
{
    RECT client;
    GetClientRect(bar, &client);
    client.left = client.right - kOkWidth;
    return client;
}

void postRefresh()
{
    if (topBarWindow && !refreshPosted) {
        refreshPosted = true;
        PostMessageW(topBarWindow, kRefreshMessage, 0, 0);
    }
}

BOOL CALLBACK sendResetToWindow(HWND window, LPARAM)
{
    if (!pocketpc::isLayerWindow(window) && IsWindowVisible(window))
        SendMessageW(window, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    return TRUE;
}

void onDisplayChange(HWND bar)
{
    // The bar and the menu bars move before the windows are told, so that a window laying itself
    // out in answer finds them in their new places.
    MoveWindow(bar, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYMENU), TRUE);
    pocketpc::placeMenuBars();
    EnumThreadWindows(GetCurrentThreadId(), sendResetToWindow, 0);
}

void paint(HWND bar)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(bar, &ps);
    RECT client;
    GetClientRect(bar, &client);
    HBRUSH background = CreateSolidBrush(RGB(0, 40, 120));
    FillRect(dc, &client, background);
    DeleteObject(background);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT textRect = client;
    textRect.left += pocketpc::scaled(4);
    const bool ok = pocketpc::topBarShowsOk();
    // Narrowed before the caption is drawn, so that a long one ends in an ellipsis left of the
    // button and not under it.
    if (ok)
        textRect.right -= kOkWidth;
    std::wstring caption = pocketpc::topBarCaption();
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (ok) {
        RECT button = okRect(bar);
        InflateRect(&button, -pocketpc::scaled(2), -pocketpc::scaled(2));
        HBRUSH face = CreateSolidBrush(RGB(40, 90, 190));
        FillRect(dc, &button, face);
        DeleteObject(face);
        FrameRect(dc, &button, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawTextW(dc, L"ok", 2, &button, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    SelectObject(dc, oldFont);
    EndPaint(bar, &ps);
}

LRESULT CALLBACK topBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kRefreshMessage:
        // Cleared before the caption is read: a change that comes during the work below can then
        // post a refresh of its own.
        refreshPosted = false;
        // Its own text is the caption it shows, so that other processes can read it.
        DefWindowProcW(bar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pocketpc::topBarCaption().c_str()));
        InvalidateRect(bar, nullptr, TRUE);
        return 0;
    case kTurnMessage:
        pocketpc::turnScreen();
        return 0;
    case WM_PAINT:
        paint(bar);
        return 0;
    case WM_MOUSEACTIVATE:
        // A tap must leave the program's window active. Were the bar activated,
        // activeProgramWindow would give null and the "ok" would have no one to go to.
        return MA_NOACTIVATE;
    case WM_LBUTTONUP: {
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT button = okRect(bar);
        if (pocketpc::topBarShowsOk() && PtInRect(&button, point))
            pocketpc::pressTopBarOk();
        return 0;
    }
    case WM_DISPLAYCHANGE:
        onDisplayChange(bar);
        return 0;
    case WM_DESTROY:
        pocketpc::stopWatching(pocketpc::kWatchTopBar);
        topBarWindow = nullptr;
        return 0;
    default:
        return DefWindowProcW(bar, message, wParam, lParam);
    }
}

} // namespace

// Activation and caption changes of the program's windows, after the window
// has handled them.
void pocketpc::topBarSees(HWND window, UINT message, WPARAM wParam)
{
    if (message == WM_ENABLE)
        pocketpc::followOwnerEnabled(window, wParam != 0);
    postRefresh();
}

HWND pocketpc::ensureTopBar()
{
    pocketpc::takeScreenDpi();
    if (topBarWindow && IsWindow(topBarWindow))
        return topBarWindow;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = topBarProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kTopBarClass;
    RegisterClassW(&windowClass); // fails harmlessly when already registered
    topBarWindow = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kTopBarClass,
                                   L"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                   GetSystemMetrics(SM_CYMENU), nullptr, nullptr, instance, nullptr);
    // Shown without taking the activation from the program's windows (or,
    // for a second instance that ends at once, from the first one's).
    if (topBarWindow)
        ShowWindow(topBarWindow, SW_SHOWNOACTIVATE);
    if (topBarWindow)
        pocketpc::watchWindows(pocketpc::kWatchTopBar);
    return topBarWindow;
}

void pocketpc::postScreenTurn()
{
    if (topBarWindow)
        PostMessageW(topBarWindow, kTurnMessage, 0, 0);
}

void pocketpc::setDoneButton(HWND dialog)
{
    SetPropW(dialog, kDoneButtonProperty, reinterpret_cast<HANDLE>(1));
    postRefresh();
}

HWND pocketpc::topBar()
{
    return topBarWindow;
}

std::wstring pocketpc::topBarCaption()
{
    // An owned window without a caption of its own (the dialogs) shows its owner's.
    for (HWND window = activeProgramWindow(); window; window = GetWindow(window, GW_OWNER)) {
        int length = GetWindowTextLengthW(window);
        if (length > 0) {
            std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
            // The length asked for may be larger than the text really is, so the string is built
            // from the count actually copied.
            int got = GetWindowTextW(window, text.data(), length + 1);
            return std::wstring(text.data(), static_cast<size_t>(got));
        }
    }
    return std::wstring();
}

bool pocketpc::topBarShowsOk()
{
    // Unlike the caption, the button isn't looked for along the owners: an unmarked box over a
    // marked dialog shows no "ok".
    HWND active = activeProgramWindow();
    return active && GetPropW(active, kDoneButtonProperty) != nullptr;
}

void pocketpc::pressTopBarOk()
{
    HWND active = activeProgramWindow();
    // The notification code 0 in the high word is what FindFilesDialog::onOk takes for the top
    // bar's press.
    if (active && GetPropW(active, kDoneButtonProperty))
        SendMessageW(active, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
}
