// Work for a dialog's own modal loop, once the dialog is on the screen: a
// dialog becomes visible only when its loop first goes idle, so taps and keys
// sent from the script's first look at it would reach nothing.
#pragma once

#include <windows.h>

#include <functional>

namespace harness {

// Runs work from a timer of the dialog's loop as soon as dialog is visible;
// nothing runs if it is destroyed first. One piece of work at a time.
void whenShown(HWND dialog, std::function<void()> work);

} // namespace harness
