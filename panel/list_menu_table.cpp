// The list's popup menus: one row per item, in menu order, saying which kinds
// of selection have it and whether only the Enter key's menus do.
#include "panel/list_menu_table.h"

#include "resources/resource_ids.h"

namespace {

// Kinds of selection as bits, and the groups the rows name.
constexpr unsigned bit(SelectionKind kind)
{
    return 1u << static_cast<unsigned>(kind);
}
constexpr unsigned kTextFile = bit(SelectionKind::TextFile);
// Any file can be viewed: logs, settings and sources are text whatever their extension.
constexpr unsigned kFile = bit(SelectionKind::OtherFile) | kTextFile;
constexpr unsigned kDirectory = bit(SelectionKind::Directory);
constexpr unsigned kParent = bit(SelectionKind::Parent);
constexpr unsigned kOneEntry = bit(SelectionKind::OtherFile) | kTextFile | kDirectory;
constexpr unsigned kEntries = kOneEntry | bit(SelectionKind::Several);
constexpr unsigned kEvery = kEntries | kParent;

enum class Menus { HoldAndEnter, EnterOnly };

struct Row {
    unsigned command;  // 0: a separator between groups, in every menu that has items on both sides
    const wchar_t* text;
    unsigned kinds;
    Menus menus;
    bool grayed = false;
};

constexpr Row kSeparator = {0, nullptr, kEvery, Menus::HoldAndEnter};

const Row kRows[] = {
    {kCommandUp, L"Up", kParent, Menus::HoldAndEnter},
    kSeparator,
    {kCommandView, L"View", kFile, Menus::HoldAndEnter},
    {kCommandOpen, L"Open", kOneEntry, Menus::HoldAndEnter},
    {kCommandSize, L"Size", kDirectory, Menus::HoldAndEnter},
    {kCommandProperties, L"Properties", kOneEntry, Menus::HoldAndEnter},
    kSeparator,
    {kCommandRename, L"Rename", kOneEntry, Menus::HoldAndEnter},
    {kCommandCopy, L"Copy", kEntries, Menus::HoldAndEnter},
    {kCommandMove, L"Move", kEntries, Menus::HoldAndEnter},
    kSeparator,
    {kCommandDelete, L"Delete", kEntries, Menus::HoldAndEnter},
    // The program commands.
    kSeparator,
    {kCommandSelectByMask, L"Select...", kEvery, Menus::EnterOnly},
    {kCommandExit, L"Exit", kEvery, Menus::EnterOnly},
    {kCommandRefresh, L"Refresh", kEvery, Menus::EnterOnly},
    {kCommandGoToDir, L"Go to Dir", kEvery, Menus::EnterOnly},
    {kCommandCloseMenu, L"Close Menu", kEvery, Menus::EnterOnly},
};

} // namespace

ListMenu chooseListMenu(int selectedCount, EntryKind target, bool full)
{
    if (selectedCount >= 2)
        return {SelectionKind::Several, full};
    switch (target) {
    case EntryKind::Parent:
        return {SelectionKind::Parent, true};
    case EntryKind::Directory:
        return {SelectionKind::Directory, full};
    case EntryKind::TextFile:
        return {SelectionKind::TextFile, full};
    case EntryKind::OtherFile:
        break;
    }
    return {SelectionKind::OtherFile, full};
}

std::vector<ListMenuItem> listMenuItems(ListMenu menu)
{
    std::vector<ListMenuItem> items;
    bool separatorDue = false;
    for (const Row& row : kRows) {
        if (!(row.kinds & bit(menu.kind)) || (row.menus == Menus::EnterOnly && !menu.full))
            continue;
        if (row.command == 0) {
            separatorDue = !items.empty();
            continue;
        }
        if (separatorDue)
            items.push_back(ListMenuItem{});
        separatorDue = false;
        ListMenuItem item;
        item.command = row.command;
        item.text = row.text;
        item.grayed = row.grayed;
        items.push_back(item);
    }
    return items;
}
