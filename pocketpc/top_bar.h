// Inside the shell layer: the top bar and what the other pieces tell it.
#pragma once

#include <windows.h>

namespace pocketpc {

// Creates the top bar on first use and returns it.
HWND ensureTopBar();
// Marks a dialog as one that gets the "ok" button while active.
void setDoneButton(HWND dialog);
// Places every menu bar of this thread at the bottom of the current screen.
void placeMenuBars();
// A modal box or dialog disables its owner: the owner's menu bars, separate
// windows, are disabled with it and enabled again after.
void followOwnerEnabled(HWND owner, bool enabled);
// Whether window is one of the layer's own (top bar, menu bar, the hold's ring).
bool isLayerWindow(HWND window);

} // namespace pocketpc
