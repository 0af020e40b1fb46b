// The nine popup menus of the file list. The tap-and-hold menus hold the
// commands for the selection; the Enter-key menus ("Full") also end with the
// program commands, since a keyboard user has no other way to them.
#pragma once

#include <windows.h>

#include "panel/popup_menu_choice.h"

struct PopupMenuSet {
    HMENU fileMenu = nullptr;
    HMENU textFileMenu = nullptr;
    HMENU dirMenu = nullptr;
    HMENU fileMenuFull = nullptr;
    HMENU textFileMenuFull = nullptr;
    HMENU dirMenuFull = nullptr;
    HMENU parentMenuFull = nullptr;
    HMENU multiMenu = nullptr;
    HMENU multiMenuFull = nullptr;
};

PopupMenuSet buildPopupMenus();
void destroyPopupMenus(PopupMenuSet& menus);
// The menu of the set for a kind.
HMENU menuFor(const PopupMenuSet& menus, PopupMenuKind kind);
