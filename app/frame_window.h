// Start-up as a single instance, the frame window and its command table.
#pragma once

#include <windows.h>

// Single-instance test, class registration, frame creation, the file list,
// show. False when the program must end at once (another instance runs, or
// the frame could not be made).
bool initInstance(HINSTANCE instance, int showCommand);

// Runs the message loop until WM_QUIT; returns the quit message's wParam.
int runMessageLoop();

ATOM registerFrameClass(HINSTANCE instance, const wchar_t* className);

LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
