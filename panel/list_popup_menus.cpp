// The list's nine popup menus: their items, made once and kept.
#include "panel/list_popup_menus.h"

#include "resources/resource_ids.h"

namespace {

// A row of a menu table. The command alone decides what the row becomes, so no real command may
// have the id 0: it would show as a separator and its text would be dropped.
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

// N is deduced from the array itself, so a table can grow or shrink without a count to keep in
// step.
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

// The tail brings its own leading separator, so a table must not end with one. With the tail,
// kParentItems gives six entries: Up, a separator, Exit, Refresh, Go to Dir and Close Menu.
template <size_t N>
HMENU makeMenu(const MenuItem (&items)[N], bool withTail)
{
    // If this fails, the null handle goes through to the set, where destroyPopupMenus skips it.
    HMENU menu = CreatePopupMenu();
    appendItems(menu, items);
    if (withTail)
        appendItems(menu, kProgramTail);
    return menu;
}

} // namespace

// The set holds plain handles and has no destructor: the caller must pass it to destroyPopupMenus.
// A copy shares the same menus, so only one copy may be destroyed.
PopupMenuSet buildPopupMenus()
{
    PopupMenuSet menus;
    menus.fileMenu = makeMenu(kFileItems, false);
    menus.textFileMenu = makeMenu(kTextFileItems, false);
    menus.dirMenu = makeMenu(kDirItems, false);
    menus.fileMenuFull = makeMenu(kFileItems, true);
    menus.textFileMenuFull = makeMenu(kTextFileItems, true);
    menus.dirMenuFull = makeMenu(kDirItems, true);
    // There is no short parent menu, because choosePopupMenu answers ParentFull for the parent
    // entry whatever its full argument is.
    menus.parentMenuFull = makeMenu(kParentItems, true);
    menus.multiMenu = makeMenu(kMultiItems, false);
    menus.multiMenuFull = makeMenu(kMultiItems, true);
    return menus;
}

void destroyPopupMenus(PopupMenuSet& menus)
{
    // The loop runs over pointers to the fields so that the reset to null reaches the caller's
    // set, which makes a second call harmless. A menu added to PopupMenuSet must be listed here
    // too, or it leaks.
    for (HMENU* menu : {&menus.fileMenu, &menus.textFileMenu, &menus.dirMenu, &menus.fileMenuFull,
                        &menus.textFileMenuFull, &menus.dirMenuFull, &menus.parentMenuFull, &menus.multiMenu,
                        &menus.multiMenuFull}) {
        if (*menu)
            DestroyMenu(*menu);
        *menu = nullptr;
    }
}

// The set keeps ownership of the returned menu, which is shown again later, so callers must not
// destroy it.
HMENU menuFor(const PopupMenuSet& menus, PopupMenuKind kind)
{
    switch (kind) {
    case PopupMenuKind::File: return menus.fileMenu;
    case PopupMenuKind::TextFile: return menus.textFileMenu;
    case PopupMenuKind::Dir: return menus.dirMenu;
    case PopupMenuKind::FileFull: return menus.fileMenuFull;
    case PopupMenuKind::TextFileFull: return menus.textFileMenuFull;
    case PopupMenuKind::DirFull: return menus.dirMenuFull;
    case PopupMenuKind::ParentFull: return menus.parentMenuFull;
    case PopupMenuKind::Multi: return menus.multiMenu;
    case PopupMenuKind::MultiFull: return menus.multiMenuFull;
    }
    return nullptr;
}
