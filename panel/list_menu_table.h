// The list's popup menus as one table: which menu a selection gets, and the
// items of each menu. The tap-and-hold menus hold the commands for the
// selection; the Enter-key menus ("full") also end with the program commands,
// since a keyboard user has no other way to them.
#pragma once

#include <vector>

#include "panel/entry_rules.h"

// What the menu is asked over: one row of a kind, or several rows whatever they are.
enum class SelectionKind { OtherFile, TextFile, Directory, Parent, Several };
constexpr int kSelectionKindCount = static_cast<int>(SelectionKind::Several) + 1;  // Several stays last

// One of the list's menus.
struct ListMenu {
    SelectionKind kind = SelectionKind::OtherFile;
    bool full = false;  // the Enter key's menu, with the program commands
};

inline bool operator==(const ListMenu& a, const ListMenu& b)
{
    return a.kind == b.kind && a.full == b.full;
}

struct ListMenuItem {
    unsigned command = 0;  // 0: a separator
    const wchar_t* text = nullptr;
    bool grayed = false;
};

// selectedCount rows are selected and target is the row the menu is asked
// over; full for the Enter key's menus. Two or more rows get the menu for
// several whatever they are; the parent entry has only its full menu.
ListMenu chooseListMenu(int selectedCount, EntryKind target, bool full);

// The items of a menu in order, with a separator between groups (never first,
// last or two in a row).
std::vector<ListMenuItem> listMenuItems(ListMenu menu);
