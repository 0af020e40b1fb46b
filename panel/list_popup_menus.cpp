// The list's popup menus: the Win32 menus built from the menu table.
#include "panel/list_popup_menus.h"

namespace {

// Builds one Win32 menu for each pair of selection kind and full flag, keeps the handles in a set
// that owns them, and finds them again by the same two indexes.
HMENU makeMenu(ListMenu which)
{
    HMENU menu = CreatePopupMenu();
    for (const ListMenuItem& item : listMenuItems(which)) {
        if (item.command == 0)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING | (item.grayed ? MF_GRAYED : 0), item.command, item.text);
    }
    return menu;
}

} // namespace

PopupMenuSet buildPopupMenus()
{
    PopupMenuSet set;
    for (int kind = 0; kind < kSelectionKindCount; ++kind) {
        for (int full = 0; full < 2; ++full)
            set.menus[kind][full] = makeMenu({static_cast<SelectionKind>(kind), full != 0});
    }
    return set;
}

void destroyPopupMenus(PopupMenuSet& set)
{
    for (auto& byKind : set.menus) {
        for (HMENU& menu : byKind) {
            if (menu)
                DestroyMenu(menu);
            // Cleared so that a second call skips the handle instead of destroying it twice, and
            // menuFor then gives null.
            menu = nullptr;
        }
    }
}

HMENU menuFor(const PopupMenuSet& set, ListMenu menu)
{
    return set.menus[static_cast<int>(menu.kind)][menu.full ? 1 : 0];
}
