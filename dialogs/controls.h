// Child controls of the dialogs: created at run time without identifiers on
// the empty template, and subclassed with the previous procedure kept in the
// window property "_Original_Proc_".
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/dialog_metrics.h"

// Styles beyond WS_CHILD | WS_VISIBLE for the controls the dialogs use.
constexpr DWORD kLabelStyle = 0;
constexpr DWORD kEditStyle = WS_BORDER | ES_AUTOHSCROLL | ES_NOHIDESEL;
constexpr DWORD kReadOnlyEditStyle = WS_BORDER | ES_AUTOHSCROLL | ES_READONLY;
constexpr DWORD kCheckBoxStyle = BS_AUTOCHECKBOX;

// A visible child of the dialog with control id 0, at the given place (all
// zero when the dialog's layout places it later). Null when it cannot be made.
HWND createControl(HWND dialog, const wchar_t* className, const wchar_t* text, DWORD styles, int x = 0, int y = 0,
                   int width = 0, int height = 0);

// Installs replacement as the control's window procedure, keeping the one it
// had as the property "_Original_Proc_" for callOriginalProc.
void subclassControl(HWND control, WNDPROC replacement);

// Passes a message on to the procedure the control had before subclassControl.
LRESULT callOriginalProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// Moves a control without repainting.
void placeControl(HWND control, int x, int y, int width, int height);
// The same at a place a layout worked out.
void placeControl(HWND control, const ControlPlace& place);

// The whole text of a control.
std::wstring controlText(HWND control);

// Whether a check box is ticked; ticks or clears it.
bool boxChecked(HWND box);
void setBoxChecked(HWND box, bool checked);

// TranslateMessage queues Enter's character behind its key press; a popup
// menu opened for the key would take '\r' as "choose the highlighted item"
// and, with none highlighted, close at once. Drops that character from the
// window's queue.
void dropQueuedEnter(HWND window);
