// The tree's path building and its rule for storage cards the root missed.
#include <gtest/gtest.h>

#include "fileops/dir_tree_rules.h"

namespace {

using Names = std::vector<std::wstring>;

// The names run from the node up to its topmost parent, so the path is put together back to front:
// {c, b d, a.} becomes \a.\b d\c. No names gives an empty string, not a lone backslash.
TEST(DirTreeRules, PathsAreBuiltFromTheNamesAboveANode)
{
    EXPECT_EQ(pathFromNames({}), L"");
    EXPECT_EQ(pathFromNames({L"a"}), L"\\a");
    EXPECT_EQ(pathFromNames({L"c", L"b d", L"a."}), L"\\a.\\b d\\c");
}

// Names are compared exactly, so "storage card" does not stand for "Storage Card" and the card is
// still added. A card listed twice is added once.
TEST(DirTreeRules, ACardIsAddedOnlyWhenNoShownNameIsExactlyItsOwn)
{
    const struct {
        const char* name;
        Names shown;
        Names cards;
        Names added;
    } cases[] = {
        {"listed by the root", {L"My Documents", L"Storage Card"}, {L"Storage Card"}, {}},
        {"not listed", {L"My Documents"}, {L"Storage Card"}, {L"Storage Card"}},
        {"letter case differs", {L"storage card"}, {L"Storage Card"}, {L"Storage Card"}},
        {"trailing space differs", {L"Storage Card "}, {L"Storage Card"}, {L"Storage Card"}},
        {"two cards, one listed", {L"SD"}, {L"SD", L"CF"}, {L"CF"}},
        {"a card named twice", {}, {L"SD", L"SD"}, {L"SD"}},
        {"no cards", {L"a"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cardsToAdd(c.shown, c.cards), c.added);
    }
}

} // namespace
