// The pen as real input: presses, releases and moves through SendInput, so
// that they reach windows the way a user's do.
#pragma once

#include <windows.h>

#include <functional>

namespace shelltest {

// Moves the pen to a screen point, presses, releases (SendInput).
void penMove(POINT point);
void penDown(POINT point);
void penUp(POINT point);
// A press and release at once.
void tap(POINT point);

// The middle of a window's rectangle, or of a rectangle in its client area, on the screen.
POINT centreOf(HWND window);
POINT screenPoint(HWND window, const RECT& clientRect);

// Runs steps on a worker thread, while this thread dispatches its messages
// (so that modal loops it runs meanwhile get the input), until they end.
void whilePumping(const std::function<void()>& steps, DWORD limit = 15000);

} // namespace shelltest
