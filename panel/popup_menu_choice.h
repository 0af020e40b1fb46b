// Which of the list's nine popup menus a selection gets.
#pragma once

#include "panel/entry_rules.h"

enum class PopupMenuKind {
    File,
    TextFile,
    Dir,
    FileFull,
    TextFileFull,
    DirFull,
    ParentFull,
    Multi,
    MultiFull,
};

// selectedCount rows are selected and target is the row the menu is asked
// over; full for the Enter key's menus, which end with the program commands.
// Two or more rows get the multiple-selection menu whatever they are.
PopupMenuKind choosePopupMenu(int selectedCount, EntryKind target, bool full);
