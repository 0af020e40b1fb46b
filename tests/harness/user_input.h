// Input as a user makes it: keys and stylus taps go through SendInput into the
// thread's input queue and are pumped as the program's own loop does
// (accelerators, TranslateMessage, DispatchMessage), so a key brings its
// WM_CHAR and a double tap is the system's own double click.
#pragma once

#include <windows.h>

#include <functional>

namespace harness {

// Brings the window's top-level window forward and gives the window the focus.
void focusWindow(HWND window);

// One press and release of a key at the focused window; with ctrl or shift
// held around it. Pumps until the input has been handled.
void pressKey(WORD virtualKey, bool ctrl = false, bool shift = false);
// One press and release of a key as a dialog's own loop takes it: through
// IsDialogMessage, which keeps Enter for the dialog's OK and the arrows for
// moving between controls unless the focused control asks for them. Pumps
// that way for the given time.
void pressDialogKey(HWND dialog, WORD virtualKey, DWORD milliseconds = 60);

// A stylus tap (down, a short time, up) at a point in the window's client
// area. Taps never merge into a double tap with an earlier one.
void tapAt(HWND window, POINT client);
// A tap with ctrl or shift held, as a desktop user extends a selection.
void tapWithKeyAt(HWND window, POINT client, WORD heldKey);
// Two taps at the same point within the double-click time.
void doubleTapAt(HWND window, POINT client);
// A tap-and-hold: on the desktop, the right button pressed for a while.
void holdAt(HWND window, POINT client);

// The pen at a screen point, one event at a time (for holds, drags and
// presses that a test times itself), and a press and release at once.
void penMove(POINT screen);
void penDown(POINT screen);
void penUp(POINT screen);
void tapScreen(POINT screen);

// The middle of a window's rectangle, or of a rectangle in its client area, on the screen.
POINT centreOf(HWND window);
POINT screenPoint(HWND window, const RECT& clientRect);
// The screen point at the middle of a menu bar's button for a command.
POINT menuBarButton(HWND bar, int command);
// Whether a check box is checked.
bool isChecked(HWND box);

// Runs steps on a worker thread while this thread dispatches its messages
// (so that modal loops it runs meanwhile get the input), until they end.
void whilePumping(const std::function<void()>& steps, DWORD limit = 15000);

// The program's message loop for a while: accelerators of the program's
// table first, then TranslateMessage and DispatchMessage.
void pumpInput(DWORD milliseconds = 30);

} // namespace harness
