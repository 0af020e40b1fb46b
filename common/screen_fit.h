// Placing full-screen windows (the frame, the dialogs) on the device screen.
#pragma once

#include <windows.h>

// Places a full-screen window between the top bar and its own menu bar.
void fitToScreen(HWND window);
