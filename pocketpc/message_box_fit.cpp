// Message boxes, the program's and the system's own, fitted to the device screen as they open.
#include "pocketpc/layer_hooks.h"

#include "pocketpc/box_layout.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The text and icon controls of a message box.
const int kMessageBoxTextId = 0xFFFF;
const int kMessageBoxIconId = 0x0440;

pocketpc::BoxRect toBox(const RECT& rect)
{
    pocketpc::BoxRect box;
    box.left = rect.left;
    box.top = rect.top;
    box.right = rect.right;
    box.bottom = rect.bottom;
    return box;
}

// A child's rectangle in its parent's client coordinates.
pocketpc::BoxRect childRect(HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    // The rectangle is mapped as two points, from the screen (null) to the parent's client area.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return toBox(rect);
}

// Takes screen coordinates for a dialog and the parent's client coordinates for a control, which
// is what childRect gives.
void place(HWND window, const pocketpc::BoxRect& rect)
{
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.width(), rect.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<HWND> visibleButtons(HWND box)
{
    std::vector<HWND> buttons;
    // Tests the style bit, not IsWindowVisible, which would also say no for a button whose box is
    // not shown yet.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (pocketpc::hasClass(child, L"Button") && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            buttons.push_back(child);
    // Left to right, the order in which fitMessageBox passes the rectangles to fitBox and matches
    // the results by index.
    std::sort(buttons.begin(), buttons.end(),
              [](HWND a, HWND b) { return childRect(a).left < childRect(b).left; });
    return buttons;
}

// The height the text needs at a width, drawn as the static control draws it.
int textHeight(HWND text, int width)
{
    const int length = GetWindowTextLengthW(text);
    std::wstring content(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(text, &content[0], length + 1);
    HDC dc = GetDC(text);
    // WM_GETFONT answers null for a control in the system font; the selection then fails and the
    // device context keeps its default, the same font.
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT rect = {0, 0, width, 0};
    // DT_EDITCONTROL matches the SS_EDITCONTROL style that fitMessageBox sets before it has
    // anything measured; without it, long words would be measured unbroken and the height come out
    // too small.
    UINT format = DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS;
    if (GetWindowLongW(text, GWL_STYLE) & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    DrawTextW(dc, content.c_str(), length, &rect, format);
    SelectObject(dc, oldFont);
    ReleaseDC(text, dc);
    return rect.bottom - rect.top;
}

// Measures the box and its controls into a BoxLayout, has fitBox work out a new one, and moves the
// windows to it.
void fitMessageBox(HWND box, HWND text)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT window, client;
    GetWindowRect(box, &window);
    GetClientRect(box, &client);
    pocketpc::BoxLayout layout;
    layout.window = toBox(window);
    // What borders and caption add around the client area: a window 300 wide with a client area of
    // 294 has a frame width of 6.
    layout.frameWidth = layout.window.width() - client.right;
    layout.frameHeight = layout.window.height() - client.bottom;
    HWND icon = GetDlgItem(box, kMessageBoxIconId);
    if (icon && (GetWindowLongW(icon, GWL_STYLE) & WS_VISIBLE))
        layout.icon = childRect(icon);
    else
        icon = nullptr;
    layout.text = childRect(text);
    const std::vector<HWND> buttons = visibleButtons(box);
    for (HWND button : buttons)
        layout.buttons.push_back(childRect(button));
    // Returns before the text's style is touched, so a box that fits stays exactly as the system
    // made it.
    if (pocketpc::boxFits(layout, screenWidth, screenHeight))
        return;

    // A long name without blanks breaks where the line ends, as in an edit control.
    SetWindowLongW(text, GWL_STYLE, GetWindowLongW(text, GWL_STYLE) | SS_EDITCONTROL);
    // The text's height depends on the width chosen for it, so fitBox gets a function to measure
    // with instead of a fixed height.
    const pocketpc::BoxLayout fitted = pocketpc::fitBox(layout, screenWidth, screenHeight,
                                                        [text](int width) { return textHeight(text, width); });
    place(box, fitted.window);
    if (icon)
        place(icon, fitted.icon);
    place(text, fitted.text);
    for (size_t i = 0; i < buttons.size(); ++i)
        place(buttons[i], fitted.buttons[i]);
}

// Any other dialog wider than the screen: squeezed across, its controls with it.
void squeezeDialog(HWND dialog)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT window, client;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // Only a window wholly on the screen is left alone; one that is small enough but partly
    // outside keeps its size and is centred below.
    if (window.left >= 0 && window.top >= 0 && window.right <= screenWidth && window.bottom <= screenHeight)
        return;
    const int newWidth = std::min(width, screenWidth);
    // At least 1, because the controls' edges are divided by it.
    const int oldClient = std::max(static_cast<int>(client.right), 1);
    // The frame keeps its width and the client area takes the whole loss: from 300 to 240 with a
    // client area of 294, the new one is 240 - 6 = 234.
    const int newClient = std::max(newWidth - (width - oldClient), 1);
    if (newClient < oldClient) {
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            pocketpc::BoxRect rect = childRect(child);
            // Both edges are scaled, not left and width, so controls that share an edge still
            // meet. From 294 to 234, a control from 49 to 98 moves to 39 to 78; its top and bottom
            // stay.
            rect.left = rect.left * newClient / oldClient;
            rect.right = rect.right * newClient / oldClient;
            place(child, rect);
        }
    }
    pocketpc::BoxRect placed;
    placed.left = (screenWidth - newWidth) / 2;
    placed.top = std::max((screenHeight - std::min(height, screenHeight)) / 2, 0);
    placed.right = placed.left + newWidth;
    placed.bottom = placed.top + std::min(height, screenHeight);
    place(dialog, placed);
}

} // namespace

void pocketpc::fitDialogToScreen(HWND dialog)
{
    // A child dialog is placed in its parent's coordinates, so comparing it with the screen would
    // mean nothing.
    if (!IsWindow(dialog) || (GetWindowLongW(dialog, GWL_STYLE) & WS_CHILD))
        return;
    HWND text = GetDlgItem(dialog, kMessageBoxTextId);
    // The id alone does not make a message box; the control must also be a static one, or the
    // dialog is squeezed like any other.
    if (text && pocketpc::hasClass(text, L"Static"))
        fitMessageBox(dialog, text);
    else
        squeezeDialog(dialog);
}

// The system lays a box out while it initialises it; it is fitted right after.
void pocketpc::installBoxFitting()
{
    // Only asks for the watching; the measuring and moving happen in fitDialogToScreen, one dialog
    // at a time.
    pocketpc::watchWindows(pocketpc::kWatchBoxFitting);
}
