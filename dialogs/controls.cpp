// Control creation and subclassing for the dialogs.
#include "dialogs/controls.h"

#include "common/app_state.h"
#include "common/window_properties.h"

HWND createControl(HWND dialog, const wchar_t* className, const wchar_t* text, DWORD styles, int x, int y,
                   int width, int height)
{
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | styles, x, y, width, height, dialog, nullptr,
                           appState.instanceHandle, nullptr);
}

void subclassControl(HWND control, WNDPROC replacement)
{
    // The old procedure is saved before the new one goes in, so callOriginalProc finds it from the
    // replacement's first message on. Subclass a control once: a second call would store the first
    // replacement as the original, and its callOriginalProc would then call itself without end.
    SetPropW(control, kOriginalProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(control, GWLP_WNDPROC)));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replacement));
}

LRESULT callOriginalProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto original = reinterpret_cast<WNDPROC>(GetPropW(control, kOriginalProcProperty));
    // Without the property the message gets the default window handling.
    if (!original)
        return DefWindowProcW(control, message, wParam, lParam);
    return CallWindowProcW(original, control, message, wParam, lParam);
}

void placeControl(HWND control, int x, int y, int width, int height)
{
    MoveWindow(control, x, y, width, height, FALSE);
}

void placeControl(HWND control, const ControlPlace& place)
{
    placeControl(control, place.x, place.y, place.width, place.height);
}

std::wstring controlText(HWND control)
{
    // One character more than the reported length, for the null GetWindowTextW writes: "abc" takes
    // a buffer of 4, returns 3 and is cut to 3. An empty control or a failed call gives an empty
    // string.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    const int length = GetWindowTextW(control, &text[0], static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

bool boxChecked(HWND box)
{
    // An indeterminate box counts as not ticked.
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void setBoxChecked(HWND box, bool checked)
{
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void dropQueuedEnter(HWND window)
{
    MSG character;
    // Peeked at first without removal, so a character other than Enter stays queued.
    if (PeekMessageW(&character, window, WM_CHAR, WM_CHAR, PM_NOREMOVE)
        && (character.wParam == L'\r' || character.wParam == L'\n'))
        PeekMessageW(&character, window, WM_CHAR, WM_CHAR, PM_REMOVE);
}
