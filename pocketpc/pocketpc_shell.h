// The Pocket PC shell services Pomli calls, declared and implemented by us for
// the desktop: menu bars at the bottom of the screen, the top bar with the
// active window's caption and the dialogs' "ok" button, full-screen dialogs,
// the soft input panel state and the storage-card enumeration.
#pragma once

#include <windows.h>

#include <string>

#include "pocketpc/find_record.h"

// The shell posts this as WM_SETTINGCHANGE's wParam when the screen's size or
// orientation changed.
constexpr WPARAM SETTINGCHANGE_RESET = 0x3002;

struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;   // menu bar description (RCDATA) in hInstRes
    HINSTANCE hInstRes;
    int nBmpId;        // button bitmap, 16 x 16 images side by side
    int cBmpImages;
    HWND hwndMB;       // out: the menu bar window
    COLORREF clrBk;
};

// Builds the menu bar described by nToolBarId at the bottom of the screen,
// owned by hwndParent and sending it WM_COMMAND. It answers the toolbar
// messages (TB_SETBUTTONINFOW to enable and disable buttons).
BOOL SHCreateMenuBar(SHMENUBARINFO* info);
// The menu bar owned by window, or null.
HWND SHFindMenuBar(HWND window);

constexpr DWORD SHIDIM_FLAGS = 0x0001;
constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
constexpr DWORD SHIDIF_WANTSCROLLBAR = 0x0040;

struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};

// Full screen below the top bar; with SHIDIF_DONEBUTTON the top bar shows
// "ok" while the dialog is active, which sends it WM_COMMAND IDOK, code 0.
BOOL SHInitDialog(SHINITDLGINFO* info);

// Registers the shell's extra controls; here it also creates the top bar.
BOOL SHInitExtraControls();

constexpr DWORD SIPF_OFF = 0x0;
constexpr DWORD SIPF_ON = 0x1;
// Shows or hides the soft input panel; on the desktop only its state is kept.
BOOL SipShowIM(DWORD flags);

// Storage cards: the root directory's mount points and links.
HANDLE FindFirstFlashCard(FindRecord* findData);
BOOL FindNextFlashCard(HANDLE search, FindRecord* findData);

namespace pocketpc {

// Whether the soft input panel is shown (SipShowIM's last state).
bool sipIsShown();
// The top bar window, or null before SHInitExtraControls.
HWND topBar();
// The top bar's caption and whether it shows the "ok" button now.
std::wstring topBarCaption();
bool topBarShowsOk();
// Presses the top bar's "ok" button as a tap would.
void pressTopBarOk();
// The height of a menu bar at the bottom of the screen.
int menuBarHeight();
// The device's dialog face, Tahoma 8 point, which the controls of a dialog
// draw in when neither has a font of its own, and which the dialog base
// measures then. Kept for the program's run.
HFONT dialogFace();

} // namespace pocketpc

namespace pocketpc {

// The style that gives a top-level window the device's look: on the desktop a
// visible window without WS_POPUP gets a caption and a border, on the device not.
DWORD deviceWindowStyle(DWORD style);

} // namespace pocketpc

namespace pocketpc {

// Reads the screen's dots per inch (once) for the scale of every fixed layout
// number (pocketpc/screen_scale_rules.h) and returns it.
int takeScreenDpi();

// Turns the screen a quarter (its width and height swapped), as the device's
// rotate button does: every window hears of it as of any screen change.
// False where the display cannot take that size.
bool turnScreen();
// The key that presses the rotate button on the desktop.
constexpr UINT kRotateKey = VK_F9;

// How long a left press must stay still to be a tap-and-hold (milliseconds).
UINT holdTime();

// SetForegroundWindow with the device's meaning: a handle with its lowest bit
// set also brings the window's owned windows forward (an open dialog stays on
// top of it). On the desktop that form is no handle; this does what it means.
BOOL setForegroundWindow(HWND window);

} // namespace pocketpc
