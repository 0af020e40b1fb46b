// Inside the shell layer: the ring of dots around a held pen, a window of
// the layer's own that lies over everything, takes no input and never
// becomes active.
#pragma once

#include <windows.h>

namespace pocketpc {

// Shows the first dots of the ring around a screen point (dots 0 hides it).
void showHoldRing(POINT centre, int dots);
void hideHoldRing();
// The ring's window class, one of the layer's own.
extern const wchar_t kHoldRingClass[];

} // namespace pocketpc
