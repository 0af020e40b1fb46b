// Small helpers shared by every window: error box, frame caption, wait cursor.
#pragma once

#include <windows.h>

#include <string>

// A box titled "Error" with the system's text for the calling thread's last error.
void showLastError(HWND owner);
// The same box with a line after the system's text: what the error stopped.
void showLastErrorAbout(HWND owner, const std::wstring& about);

// "Not enough memory!" in a box titled "Error".
void showNotEnoughMemory(HWND owner);

// The frame's caption: "Pomli" alone, or "Pomli: " followed by text.
void setFrameTitle(const std::wstring& text);

// Wait cursor before a long operation; the start-up cursor again after it.
// There is no nesting count: the first restore ends the wait cursor.
void beginWaitCursor();
void endWaitCursor();
