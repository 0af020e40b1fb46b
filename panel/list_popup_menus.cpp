// The list's popup menus, its subclass procedure and its command table.
#include "panel/list_popup_menus.h"

#include "app/app_state.h"
#include "app/window_properties.h"
#include "panel/file_list_window.h"
#include "resources/resource_ids.h"

namespace {

struct MenuItem {
    UINT command;  // 0: a separator
    const wchar_t* text;
};

const MenuItem kSeparator = {0, nullptr};

const MenuItem kFileItems[] = {
    {kCommandOpen, L"Open"}, {kCommandProperties, L"Properties"}, kSeparator, {kCommandRename, L"Rename"},
    {kCommandCopy, L"Copy"}, {kCommandMove, L"Move"}, kSeparator, {kCommandDelete, L"Delete"},
};
const MenuItem kTextFileItems[] = {
    {kCommandView, L"View"}, {kCommandOpen, L"Open"}, {kCommandProperties, L"Properties"}, kSeparator,
    {kCommandRename, L"Rename"}, {kCommandCopy, L"Copy"}, {kCommandMove, L"Move"}, kSeparator,
    {kCommandDelete, L"Delete"},
};
const MenuItem kDirItems[] = {
    {kCommandOpen, L"Open"}, {kCommandSize, L"Size"}, {kCommandProperties, L"Properties"}, kSeparator,
    {kCommandRename, L"Rename"}, {kCommandCopy, L"Copy"}, {kCommandMove, L"Move"}, kSeparator,
    {kCommandDelete, L"Delete"},
};
const MenuItem kParentItems[] = {
    {kCommandUp, L"Up"},
};
const MenuItem kMultiItems[] = {
    {kCommandCopy, L"Copy"}, {kCommandMove, L"Move"}, kSeparator, {kCommandDelete, L"Delete"},
};
// The program commands that the Enter-key menus end with.
const MenuItem kProgramTail[] = {
    kSeparator, {kCommandExit, L"Exit"}, {kCommandRefresh, L"Refresh"}, {kCommandGoToDir, L"Go to Dir"},
    {kCommandCloseMenu, L"Close Menu"},
};

template <size_t N>
void appendItems(HMENU menu, const MenuItem (&items)[N])
{
    for (const MenuItem& item : items) {
        if (item.command == 0)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING, item.command, item.text);
    }
}

template <size_t N>
HMENU makeMenu(const MenuItem (&items)[N], bool withTail)
{
    HMENU menu = CreatePopupMenu();
    appendItems(menu, items);
    if (withTail)
        appendItems(menu, kProgramTail);
    return menu;
}

} // namespace

PopupMenuSet buildPopupMenus()
{
    PopupMenuSet menus;
    menus.fileMenu = makeMenu(kFileItems, false);
    menus.textFileMenu = makeMenu(kTextFileItems, false);
    menus.dirMenu = makeMenu(kDirItems, false);
    menus.fileMenuFull = makeMenu(kFileItems, true);
    menus.textFileMenuFull = makeMenu(kTextFileItems, true);
    menus.dirMenuFull = makeMenu(kDirItems, true);
    menus.parentMenuFull = makeMenu(kParentItems, true);
    menus.multiMenu = makeMenu(kMultiItems, false);
    menus.multiMenuFull = makeMenu(kMultiItems, true);
    return menus;
}

void destroyPopupMenus(PopupMenuSet& menus)
{
    for (HMENU* menu : {&menus.fileMenu, &menus.textFileMenu, &menus.dirMenu, &menus.fileMenuFull,
                        &menus.textFileMenuFull, &menus.dirMenuFull, &menus.parentMenuFull, &menus.multiMenu,
                        &menus.multiMenuFull}) {
        if (*menu)
            DestroyMenu(*menu);
        *menu = nullptr;
    }
}

LRESULT CALLBACK FileListWindow::listViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto original = reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProcProperty));
    auto* self = static_cast<FileListWindow*>(GetPropW(window, kInstanceProperty));
    const LRESULT result = original ? CallWindowProcW(original, window, message, wParam, lParam)
                                    : DefWindowProcW(window, message, wParam, lParam);
    if (!self)
        return result;
    switch (message) {
    case WM_CONTEXTMENU:
        if (!appState.menuLoopActive) {
            // On the device the hold starts with a tap that renews the selection;
            // a right click selects without one, so renew it here.
            self->selectionChanged();
            self->showPopupAt(static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)), false);
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            self->dropEnterCharacter();
            self->showPopupForSelection();
        }
        else if (wParam == VK_UP || wParam == VK_DOWN)
            self->onArrowKey(static_cast<UINT>(wParam));
        else if (wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END
                 || wParam == VK_SPACE)
            // These keys move the selection too: keep the model in step.
            self->selectionChanged();
        break;
    case WM_LBUTTONDOWN:
        self->selectionChanged();
        break;
    case WM_LBUTTONDBLCLK:
        self->onDoubleTap();
        break;
    case WM_ENTERMENULOOP:
        appState.menuLoopActive = true;
        break;
    case WM_EXITMENULOOP:
        appState.menuLoopActive = false;
        break;
    case WM_COMMAND:
        // The last use of self: Exit may destroy the windows and the object.
        self->onCommand(LOWORD(wParam));
        break;
    default:
        break;
    }
    return result;
}

// TranslateMessage has queued the key's character ('\r', or '\n' with Ctrl)
// behind the key press. A popup menu's loop takes '\r' as "choose the
// highlighted item", and with none highlighted it closes at once: the menu
// would flash and vanish. The character means nothing more to the list.
void FileListWindow::dropEnterCharacter()
{
    MSG character;
    if (PeekMessageW(&character, listView, WM_CHAR, WM_CHAR, PM_NOREMOVE)
        && (character.wParam == L'\r' || character.wParam == L'\n'))
        PeekMessageW(&character, listView, WM_CHAR, WM_CHAR, PM_REMOVE);
}

void FileListWindow::showPopupForSelection()
{
    if (model.selection == -1)
        return;
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    if (!SendMessageW(listView, LVM_GETITEMRECT, static_cast<WPARAM>(model.selection),
                      reinterpret_cast<LPARAM>(&bounds)))
        return;
    POINT anchor = {(bounds.left + bounds.right) / 2, bounds.bottom};
    ClientToScreen(listView, &anchor);
    showPopupAt(anchor.x, anchor.y, true);
}

void FileListWindow::showPopupAt(int x, int y, bool full)
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    POINT point = {x, y};
    ScreenToClient(listView, &point);
    int target = -1;
    for (int row : rows) {
        RECT bounds = {};
        bounds.left = LVIR_BOUNDS;
        if (SendMessageW(listView, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds))
            && bounds.top <= point.y && point.y <= bounds.bottom) {
            target = row;
            break;
        }
    }
    if (target < 0)
        return;

    HMENU menu = nullptr;
    const FileEntry* entry = model.entryAt(target);
    if (rows.size() >= 2)
        menu = full ? menus.multiMenuFull : menus.multiMenu;
    else if (!entry)
        return;
    else if (entry->displayName == model.parentEntry.displayName)
        menu = menus.parentMenuFull;
    else if (entry->isDirectory)
        menu = full ? menus.dirMenuFull : menus.dirMenu;
    else if (entry->extension == L"txt")
        menu = full ? menus.textFileMenuFull : menus.textFileMenu;
    else
        menu = full ? menus.fileMenuFull : menus.fileMenu;
    TrackPopupMenuEx(menu, 0, x, y, listView, nullptr);
}

void FileListWindow::onDoubleTap()
{
    // A text file opens in the viewer; directories and other files as Open does.
    const FileEntry* entry = model.selectedEntry();
    if (entry && !entry->isDirectory && entry->extension == L"txt")
        viewSelected();
    else
        openSelected();
}

void FileListWindow::onCommand(UINT command)
{
    switch (command) {
    case kCommandExit:
        if (appState.frameWindow)
            SendMessageW(appState.frameWindow, WM_CLOSE, 0, 0);
        break;
    case kCommandOpen:
        openSelected();
        break;
    case kCommandSize:
        sizeSelected();
        break;
    case kCommandDelete:
        deleteSelected();
        break;
    case kCommandView:
        viewSelected();
        break;
    case kCommandRefresh:
        refresh();
        break;
    case kCommandUp:
        if (model.enterSelected())
            refresh();
        break;
    case kCommandGoToDir:
    case kCommandMove:
    case kCommandRename:
    case kCommandProperties:
    case kCommandCopy:
        // Their dialogs (directory tree, file name, properties) are not linked yet.
        break;
    case kCommandCloseMenu:
    default:
        break;
    }
}
