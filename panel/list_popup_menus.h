// The file list's popup menus, one for each kind of selection, tap-and-hold
// and Enter key, made once from the menu table and kept.
#pragma once

#include <windows.h>

#include "panel/list_menu_table.h"

struct PopupMenuSet {
    HMENU menus[kSelectionKindCount][2] = {};  // by kind, then [full]
};

PopupMenuSet buildPopupMenus();
void destroyPopupMenus(PopupMenuSet& menus);
// The menu of the set for a kind of selection and request.
HMENU menuFor(const PopupMenuSet& menus, ListMenu menu);
