// The list's menu table: which menu a selection gets and every item of every menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/list_menu_table.h"
#include "resources/resource_ids.h"

namespace {

using K = SelectionKind;

struct Item {
    unsigned command;
    std::wstring text;
};
using Items = std::vector<Item>;

bool operator==(const Item& a, const Item& b)
{
    return a.command == b.command && a.text == b.text;
}

void PrintTo(const Item& item, std::ostream* out)
{
    *out << item.command << " \"" << std::string(item.text.begin(), item.text.end()) << '"';
}

const Item kSep = {0, L""};

Items itemsOf(ListMenu menu)
{
    Items items;
    for (const ListMenuItem& item : listMenuItems(menu)) {
        items.push_back({item.command, item.text ? item.text : L""});
        EXPECT_FALSE(item.grayed) << item.command;
    }
    return items;
}

Items join(Items items, const Items& tail)
{
    items.insert(items.end(), tail.begin(), tail.end());
    return items;
}

TEST(ListMenuTable, EverySelectionAndRequest)
{
    using E = EntryKind;
    const struct {
        int count;
        EntryKind target;
        ListMenu hold;
        ListMenu enter;
    } cases[] = {
        {1, E::OtherFile, {K::OtherFile, false}, {K::OtherFile, true}},
        {1, E::TextFile, {K::TextFile, false}, {K::TextFile, true}},
        {1, E::Directory, {K::Directory, false}, {K::Directory, true}},
        // The parent entry has only its full menu.
        {1, E::Parent, {K::Parent, true}, {K::Parent, true}},
        // Several rows whatever they are, the parent entry among them.
        {2, E::Parent, {K::Several, false}, {K::Several, true}},
        {3, E::TextFile, {K::Several, false}, {K::Several, true}},
    };
    for (const auto& c : cases) {
        const ListMenu hold = chooseListMenu(c.count, c.target, false);
        const ListMenu enter = chooseListMenu(c.count, c.target, true);
        EXPECT_TRUE(hold == c.hold) << c.count << " " << static_cast<int>(c.target);
        EXPECT_TRUE(enter == c.enter) << c.count << " " << static_cast<int>(c.target);
    }
}

TEST(ListMenuTable, EveryMenuItemForItem)
{
    const Item open = {kCommandOpen, L"Open"}, properties = {kCommandProperties, L"Properties"},
               rename = {kCommandRename, L"Rename"}, copy = {kCommandCopy, L"Copy"}, move = {kCommandMove, L"Move"},
               del = {kCommandDelete, L"Delete"};
    // Every file is offered View, whatever its extension; a directory is not.
    const Items file = {{kCommandView, L"View"}, open, properties, kSep, rename, copy, move, kSep, del};
    const Items textFile = file;
    const Items dir = {open, {kCommandSize, L"Size"}, properties, kSep, rename, copy, move, kSep, del};
    const Items several = {copy, move, kSep, del};
    const Items tail = {kSep, {kCommandSelectByMask, L"Select..."}, {kCommandExit, L"Exit"},
                        {kCommandRefresh, L"Refresh"}, {kCommandGoToDir, L"Go to Dir"}, {kCommandCloseMenu, L"Close Menu"}};
    const struct {
        ListMenu menu;
        Items items;
    } cases[] = {
        {{K::OtherFile, false}, file},
        {{K::OtherFile, true}, join(file, tail)},
        {{K::TextFile, false}, textFile},
        {{K::TextFile, true}, join(textFile, tail)},
        {{K::Directory, false}, dir},
        {{K::Directory, true}, join(dir, tail)},
        {{K::Parent, true}, join({{kCommandUp, L"Up"}}, tail)},
        {{K::Several, false}, several},
        {{K::Several, true}, join(several, tail)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemsOf(c.menu), c.items) << static_cast<int>(c.menu.kind) << " " << c.menu.full;
}

} // namespace
