// Menu bars: a bar of buttons across the bottom of the screen, built from a
// menu bar description (RCDATA) and a button bitmap, owned by a window and
// sending it WM_COMMAND; a drop-down button opens its submenu.
#include "pocketpc/hold_ring.h"
#include "pocketpc/pocketpc_shell.h"
#include "pocketpc/top_bar.h"
#include "pocketpc/menu_bar_layout.h"
#include "pocketpc/screen_scale_rules.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// SHCreateMenuBar makes a popup window for the owner, hangs a MenuBarData on its user data and
// fills a toolbar child from the description's words. The toolbar reports to menuBarProc, which
// passes commands on to the owner and hands a drop-down notice to openDropDown. The record is
// freed at WM_NCDESTROY, so it goes with the bar. No list of bars is kept: the functions that
// find, enable and place them look for the calling thread's windows of this class each time, so
// they must run on the thread that made the bars.
const wchar_t kMenuBarClass[] = L"PomliMenuBar";
const pocketpc::ScaledPixels kBarHeight{26};
const pocketpc::ScaledPixels kImageSize{16};
// Pixels of exactly this colour in the button bitmap turn transparent when ImageList_AddMasked
// builds the mask.
const COLORREF kBitmapBackground = RGB(192, 192, 192);

// What one bar keeps: where its drop-down menus come from.
struct MenuBarData {
    HINSTANCE resources = nullptr;
    WORD popupMenu = 0;
    HWND toolbar = nullptr;
    // Owned by the bar: a toolbar does not destroy the image list it is given, so WM_NCDESTROY
    // does.
    HIMAGELIST images = nullptr;
    std::vector<std::pair<int, WORD>> submenus; // command, submenu index
    // Kept as long as the bar, since labelled buttons are handed to the toolbar with pointers into
    // these strings.
    std::vector<std::wstring> labels;
};

// Null while CreateWindowExW is still sending the bar its first messages, and again after
// WM_NCDESTROY.
MenuBarData* dataOf(HWND bar)
{
    return reinterpret_cast<MenuBarData*>(GetWindowLongPtrW(bar, GWLP_USERDATA));
}

// Reads the screen size on each call, so calling it again after the screen turns finds the new
// bottom edge. With a height of 26 on a 240 x 320 screen the bar's top is 320 - 26 = 294.
void placeBar(HWND bar)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int top = GetSystemMetrics(SM_CYSCREEN) - kBarHeight;
    SetWindowPos(bar, nullptr, 0, top, width, kBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (MenuBarData* data = dataOf(bar))
        MoveWindow(data->toolbar, 0, 0, width, kBarHeight, TRUE);
}

// Looks the submenu up by the button's command and loads the popup menu for this one showing.
// Without a popup menu, an entry for the button or a submenu at that index, nothing opens.
void openDropDown(HWND bar, const NMTOOLBARW* notice)
{
    MenuBarData* data = dataOf(bar);
    if (!data || !data->popupMenu)
        return;
    WORD index = kMenuBarNoSubmenu;
    for (const auto& entry : data->submenus)
        if (entry.first == notice->iItem)
            index = entry.second;
    if (index == kMenuBarNoSubmenu)
        return;
    HMENU menu = LoadMenuW(data->resources, MAKEINTRESOURCEW(data->popupMenu));
    if (!menu)
        return;
    HMENU submenu = GetSubMenu(menu, index);
    if (submenu) {
        RECT button = notice->rcButton;
        // The button's rectangle comes in the toolbar's client coordinates, but the menu is placed
        // in screen coordinates.
        MapWindowPoints(notice->hdr.hwndFrom, nullptr, reinterpret_cast<POINT*>(&button), 2);
        HWND owner = GetWindow(bar, GW_OWNER);
        // Aligned by its bottom to the button's top, the menu opens upwards from the foot of the
        // screen. The chosen item's WM_COMMAND goes straight to the owner, not through
        // menuBarProc.
        TrackPopupMenuEx(submenu, TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_LEFTBUTTON, button.left,
                         button.top, owner, nullptr);
    }
    DestroyMenu(menu);
}

LRESULT CALLBACK menuBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    MenuBarData* data = dataOf(bar);
    // Lets a program send toolbar messages to the bar's own handle. The toolbar's handle is
    // checked because messages also arrive before it exists.
    if (message >= WM_USER && message < WM_USER + 0x500 && data && data->toolbar)
        return SendMessageW(data->toolbar, message, wParam, lParam); // toolbar messages
    switch (message) {
    case WM_COMMAND:
        // The bar's handle replaces the toolbar's in lParam, so the owner sees the window it was
        // given in hwndMB.
        if (HWND owner = GetWindow(bar, GW_OWNER))
            return SendMessageW(owner, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(bar));
        return 0;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == TBN_DROPDOWN) {
            openDropDown(bar, reinterpret_cast<const NMTOOLBARW*>(lParam));
            // Tells the toolbar the drop-down was dealt with, so that it does not send the
            // button's command as well.
            return TBDDRET_DEFAULT;
        }
        return 0;
    }
    case WM_MOUSEACTIVATE:
        // A tap on the bar must not take activation and focus from its owner.
        return MA_NOACTIVATE;
    case WM_NCDESTROY:
        // The toolbar child is already destroyed at this point, so it no longer uses the image
        // list or the labels.
        if (data) {
            if (data->images)
                ImageList_Destroy(data->images);
            delete data;
            SetWindowLongPtrW(bar, GWLP_USERDATA, 0);
        }
        return DefWindowProcW(bar, message, wParam, lParam);
    default:
        return DefWindowProcW(bar, message, wParam, lParam);
    }
}

bool registerMenuBarClass(HINSTANCE instance)
{
    WNDCLASSW windowClass = {};
    if (GetClassInfoW(instance, kMenuBarClass, &windowClass))
        return true;
    windowClass.lpfnWndProc = menuBarProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kMenuBarClass;
    return RegisterClassW(&windowClass) != 0;
}

// The description: popup menu id, count, then six words per button.
bool readDescription(HINSTANCE resources, UINT id, std::vector<WORD>& words)
{
    HRSRC found = FindResourceW(resources, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found)
        return false;
    HGLOBAL loaded = LoadResource(resources, found);
    const WORD* raw = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    const DWORD size = SizeofResource(resources, found) / sizeof(WORD);
    // Two words must be there before raw[1] can be read; then the count must fit, 3 buttons
    // needing 2 + 6 * 3 = 20 words. The button loop in SHCreateMenuBar indexes the words relying
    // on this.
    if (!raw || size < 2 || size < 2u + 6u * raw[1]) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return false;
    }
    words.assign(raw, raw + size);
    return true;
}

// The button images at the screen's scale: the bitmap drawn at that size
// when there is one, else the 16 x 16 images stretched to it.
HBITMAP loadButtonBitmap(HINSTANCE resources, int id, int images)
{
    const int size = kImageSize;
    if (size == 32) {
        HBITMAP large = LoadBitmapW(resources, MAKEINTRESOURCEW(id + kMenuBarLargeBitmapOffset));
        if (large)
            return large;
    }
    // At 16 the bitmap is loaded at its own size (0 by 0, no flags). Otherwise the whole strip is
    // stretched: 5 images at size 24 give 120 x 24.
    const UINT flags = size == 16 ? 0 : LR_CREATEDIBSECTION;
    return static_cast<HBITMAP>(LoadImageW(resources, MAKEINTRESOURCEW(id), IMAGE_BITMAP,
                                           size == 16 ? 0 : size * images, size == 16 ? 0 : size, flags));
}

BOOL CALLBACK collectBars(HWND window, LPARAM lParam)
{
    wchar_t name[32];
    if (GetClassNameW(window, name, 32) && lstrcmpW(name, kMenuBarClass) == 0)
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    return TRUE;
}

std::vector<HWND> threadMenuBars()
{
    std::vector<HWND> bars;
    EnumThreadWindows(GetCurrentThreadId(), collectBars, reinterpret_cast<LPARAM>(&bars));
    return bars;
}

} // namespace

BOOL SHCreateMenuBar(SHMENUBARINFO* info)
{
    if (!info || info->cbSize < sizeof(SHMENUBARINFO) || !info->hwndParent) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Null until the bar is complete, so that a failure further down never leaves a handle behind.
    info->hwndMB = nullptr;
    pocketpc::ensureTopBar();
    std::vector<WORD> words;
    HINSTANCE resources = info->hInstRes;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!readDescription(resources, info->nToolBarId, words) || !registerMenuBarClass(instance))
        return FALSE;

    // With a parent given, a WS_POPUP window is owned by it: it stays above its owner, is
    // destroyed with it, and GW_OWNER leads back. Its size is set later by placeBar.
    HWND bar = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuBarClass, L"",
                               WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, info->hwndParent, nullptr,
                               instance, nullptr);
    if (!bar)
        return FALSE;
    MenuBarData* data = new MenuBarData;
    data->resources = resources;
    data->popupMenu = words[0];
    // Attached before the toolbar is made, so that the DestroyWindow on failure frees the data
    // through WM_NCDESTROY.
    SetWindowLongPtrW(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));

    // The CCS_ styles stop the toolbar from placing and sizing itself, which is placeBar's work.
    data->toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                    WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST
                                        | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER,
                                    0, 0, 0, 0, bar, nullptr, instance, nullptr);
    if (!data->toolbar) {
        // Saved because DestroyWindow may overwrite the error the caller should see.
        DWORD error = GetLastError();
        DestroyWindow(bar);
        SetLastError(error);
        return FALSE;
    }
    // The toolbar has to know the structure's size before buttons are added.
    SendMessageW(data->toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Together with TBSTYLE_LIST, mixed buttons show text only where BTNS_SHOWTEXT is set, as the
    // loop below does for labelled ones.
    SendMessageW(data->toolbar, TB_SETEXTENDEDSTYLE, 0,
                 TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    if (info->nBmpId && info->cBmpImages > 0) {
        HBITMAP bitmap = loadButtonBitmap(resources, info->nBmpId, info->cBmpImages);
        if (bitmap) {
            data->images = ImageList_Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, info->cBmpImages, 0);
            ImageList_AddMasked(data->images, bitmap, kBitmapBackground);
            DeleteObject(bitmap);
            SendMessageW(data->toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(data->images));
        }
    }

    const WORD count = words[1];
    // Sized in full before the loop: growing the vector later could move the strings and leave
    // earlier iString pointers dangling.
    data->labels.resize(count);
    std::vector<TBBUTTON> buttons(count);
    for (WORD i = 0; i < count; ++i) {
        const WORD* field = &words[2 + 6 * i];
        TBBUTTON& button = buttons[i];
        button.iBitmap = field[0] == kMenuBarNoImage ? I_IMAGENONE : field[0];
        button.idCommand = field[1];
        button.fsState = static_cast<BYTE>(field[2]);
        button.fsStyle = static_cast<BYTE>(field[3]);
        // On the device the whole of a drop-down button opens its menu, not
        // only its arrow.
        if (button.fsStyle & BTNS_DROPDOWN)
            button.fsStyle = static_cast<BYTE>((button.fsStyle & ~BTNS_DROPDOWN) | BTNS_WHOLEDROPDOWN);
        if (field[4]) {
            wchar_t text[64] = L"";
            // Keeps at most 63 characters; a string that cannot be loaded leaves the label empty.
            LoadStringW(resources, field[4], text, 64);
            data->labels[i] = text;
            button.fsStyle |= BTNS_SHOWTEXT;
            button.iString = reinterpret_cast<INT_PTR>(data->labels[i].c_str());
        } else {
            button.iString = -1;
        }
        if (field[5] != kMenuBarNoSubmenu)
            data->submenus.emplace_back(field[1], field[5]);
    }
    SendMessageW(data->toolbar, TB_ADDBUTTONSW, count, reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(data->toolbar, TB_AUTOSIZE, 0, 0);
    placeBar(bar);
    ShowWindow(bar, SW_SHOWNOACTIVATE);
    info->hwndMB = bar;
    return TRUE;
}

HWND SHFindMenuBar(HWND window)
{
    for (HWND bar : threadMenuBars())
        if (GetWindow(bar, GW_OWNER) == window)
            return bar;
    return nullptr;
}

// Covers all of the owner's bars, where SHFindMenuBar stops at the first, and skips those already
// in the wanted state.
void pocketpc::followOwnerEnabled(HWND owner, bool enabled)
{
    for (HWND bar : threadMenuBars())
        if (GetWindow(bar, GW_OWNER) == owner && (IsWindowEnabled(bar) != FALSE) != enabled)
            EnableWindow(bar, enabled);
}

int pocketpc::menuBarHeight()
{
    return kBarHeight;
}

void pocketpc::placeMenuBars()
{
    for (HWND bar : threadMenuBars())
        placeBar(bar);
}

bool pocketpc::isLayerWindow(HWND window)
{
    // A class name over 31 characters is cut to fit, and is then still too long to equal one of
    // the names below.
    wchar_t name[32];
    if (!GetClassNameW(window, name, 32))
        return false;
    return lstrcmpW(name, kMenuBarClass) == 0 || lstrcmpW(name, L"PomliTopBar") == 0
           || lstrcmpW(name, pocketpc::kHoldRingClass) == 0;
}
