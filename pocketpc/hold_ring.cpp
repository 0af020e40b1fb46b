// The ring of dots around a held pen: a topmost popup shaped to its dots, so
// that what lies under the pen and between the dots stays visible and
// reachable, and taken away by hiding it (the windows under it keep their
// pixels and need no repaint).
#include "pocketpc/hold_ring.h"

#include "pocketpc/hold_ring_layout.h"
#include "pocketpc/screen_scale_rules.h"

namespace pocketpc {

const wchar_t kHoldRingClass[] = L"PomliHoldRing";

namespace {

const COLORREF kDotColour = RGB(208, 0, 0);
const ScaledPixels kRingRadius{12};
const ScaledPixels kDotRadius{2};

HWND ringWindow = nullptr;
int shownDots = 0;

LRESULT CALLBACK ringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HBRUSH brush = CreateSolidBrush(kDotColour);
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The ring's window, made again when the one before was destroyed with the
// rest of the thread's windows.
HWND ring()
{
    if (ringWindow && IsWindow(ringWindow))
        return ringWindow;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    if (!GetClassInfoW(instance, kHoldRingClass, &windowClass)) {
        windowClass.lpfnWndProc = ringProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kHoldRingClass;
        RegisterClassW(&windowClass);
    }
    ringWindow = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kHoldRingClass, L"", WS_POPUP,
                                 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    shownDots = 0;
    return ringWindow;
}

} // namespace

void showHoldRing(POINT centre, int dots)
{
    if (dots <= 0) {
        hideHoldRing();
        return;
    }
    HWND window = ring();
    if (!window || dots == shownDots)
        return;
    const int radius = kRingRadius;
    const int dot = kDotRadius;
    const int half = radius + dot + 1;
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < dots && i < kHoldRingDots; ++i) {
        const RingOffset at = holdRingDot(i, radius);
        HRGN one = CreateEllipticRgn(half + at.x - dot, half + at.y - dot, half + at.x + dot + 1, half + at.y + dot + 1);
        CombineRgn(shape, shape, one, RGN_OR);
        DeleteObject(one);
    }
    // The window owns the region from here on. It is placed and shown once
    // per press: every move of a window makes the desktop look at the
    // pointer again, which the pen's own moves must not have to wait for.
    SetWindowRgn(window, shape, TRUE);
    if (shownDots == 0)
        SetWindowPos(window, HWND_TOPMOST, centre.x - half, centre.y - half, 2 * half + 1, 2 * half + 1,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    shownDots = dots;
}

void hideHoldRing()
{
    if (ringWindow && IsWindow(ringWindow) && shownDots > 0)
        ShowWindow(ringWindow, SW_HIDE);
    shownDots = 0;
}

} // namespace pocketpc
