// The menu for a selection.
#include "panel/popup_menu_choice.h"

PopupMenuKind choosePopupMenu(int selectedCount, EntryKind target, bool full)
{
    if (selectedCount >= 2)
        return full ? PopupMenuKind::MultiFull : PopupMenuKind::Multi;
    switch (target) {
    case EntryKind::Parent:
        return PopupMenuKind::ParentFull;  // the parent entry has only the one menu
    case EntryKind::Directory:
        return full ? PopupMenuKind::DirFull : PopupMenuKind::Dir;
    case EntryKind::TextFile:
        return full ? PopupMenuKind::TextFileFull : PopupMenuKind::TextFile;
    case EntryKind::OtherFile:
        break;
    }
    return full ? PopupMenuKind::FileFull : PopupMenuKind::File;
}
