// Inside the shell layer: the thread hooks that give desktop windows the device's behaviour,
// and how they tell the windows they meet.
#pragma once

#include <windows.h>

namespace pocketpc {

// Whether the window is of the class of this name (compared without regard to case).
inline bool hasClass(HWND window, const wchar_t* name)
{
    wchar_t found[32] = L"";
    GetClassNameW(window, found, 32);
    return lstrcmpiW(found, name) == 0;
}

// The rotate key: its press turns the screen (turnScreen) from the message loop.
void installRotateKey();
// Asks the top bar to turn the screen when its message comes.
void postScreenTurn();
// Tap-and-hold: a left press held still for the hold time sends the window
// WM_CONTEXTMENU with the screen point, as the device's controls do.
void installHoldGesture();
// Message boxes (the program's and the system's) fitted to the screen as they open.
void installBoxFitting();
// Fits one dialog of the thread to the screen if it does not fit.
void fitDialogToScreen(HWND dialog);
// The device's dialog face for every dialog of the thread that has no font of
// its own, and for the controls made as its children.
void installDialogFace();
// Gives those of the dialog's controls that have no font of their own the
// dialog's font, or the dialog face when it has none.
void giveDialogFace(HWND dialog);

// What the layer watches the thread's windows for (watchWindows): their dialog
// face, the fitting of boxes to the screen, the top bar's caption.
constexpr unsigned kWatchDialogFace = 1, kWatchBoxFitting = 2, kWatchTopBar = 4;
// Watches the windows made from now on, and the top-level ones that exist, for what.
void watchWindows(unsigned what);
void stopWatching(unsigned what);
// A program window handled WM_ENABLE, WM_ACTIVATE, WM_SETTEXT or WM_DESTROY.
void topBarSees(HWND window, UINT message, WPARAM wParam);
// A control just made as a dialog's child takes the dialog's font, or the
// dialog face when the dialog has none, unless it has a font of its own.
void giveChildDialogFace(HWND control);

} // namespace pocketpc
