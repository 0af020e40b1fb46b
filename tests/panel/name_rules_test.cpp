// The pure rules behind type-to-find, "Select..." and the placing of a new
// or renamed entry: masks, typed beginnings and the order of a group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/directory_model.h"
#include "panel/list_order.h"
#include "panel/name_match_rules.h"
#include "panel/type_to_find_rules.h"
#include "tests/panel/entry_fixtures.h"

using panel_test::dir;
using panel_test::file;

namespace {

// Latin and Cyrillic letters upper-cased, every other unit as it is: the
// part of the platform's table these tests need.
const wchar_t* testUpper()
{
    static const std::vector<wchar_t> table = [] {
        std::vector<wchar_t> upper(65536);
        for (unsigned unit = 0; unit < 65536; ++unit)
            upper[unit] = static_cast<wchar_t>(unit);
        for (unsigned unit = L'a'; unit <= L'z'; ++unit)
            upper[unit] = static_cast<wchar_t>(unit - 0x20);
        for (unsigned unit = 0x430; unit <= 0x44F; ++unit)
            upper[unit] = static_cast<wchar_t>(unit - 0x20);
        return upper;
    }();
    return table.data();
}

TEST(NameMask, MatchesWholeNamesCaseAside)
{
    const struct {
        const wchar_t* mask;
        const wchar_t* name;
        bool matches;
    } cases[] = {
        {L"*.txt", L"notes.txt", true},
        {L"*.txt", L"NOTES.TXT", true},
        {L"*.txt", L"notes.txt.bak", false},
        {L"*.txt", L".txt", true},
        {L"?ote*", L"Notes.txt", true},
        {L"?ote*", L"note", true},
        {L"?ote*", L"ote", false},
        {L"a*b*c", L"aXbYbZc", true},
        {L"a*b*c", L"aXbYbZ", false},
        {L"*", L"", true},
        {L"?", L"", false},
        {L"**a", L"banana", true},
        {L"*.*", L"noext", true},          // as the platform's finds take it
        {L"no*.*", L"noext", true},
        {L"no*.*", L"other", false},
        {L"*.*", L"a.b.c", true},
        {L"\x0436*", L"\x0416\x0443\x0440\x043D\x0430\x043B.txt", true},
        {L"\x0416*", L"\x0436\x0438\x0437\x043D\x044C", true},
        {L"*\x044C", L"\x0436\x0438\x0437\x043D\x042C", true},
        {L"plan", L"plan.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesMask(c.name, c.mask, testUpper()), c.matches) << c.mask << L" " << c.name;

    // The walk back to the last star costs name x mask at most: a long
    // name of stars and near-misses ends at once.
    const std::wstring longName(255, L'a');
    EXPECT_FALSE(matchesMask(longName, std::wstring(120, L'*') + L"b", testUpper()));
    EXPECT_TRUE(matchesMask(longName, L"*a*a*a*a*a*a*a*a", testUpper()));
}

TEST(NameMask, MasksThatCanNameNothingAreToldApart)
{
    const struct {
        std::wstring mask;
        MaskVerdict verdict;
    } cases[] = {
        {L"", MaskVerdict::Empty},
        {L"   ", MaskVerdict::Empty},
        {L" *.txt", MaskVerdict::Accepted},
        {std::wstring(260, L'*'), MaskVerdict::Accepted},
        {std::wstring(261, L'*'), MaskVerdict::TooLong},
        {std::wstring(300, L'a'), MaskVerdict::TooLong},
        {L"a\\b", MaskVerdict::NotAName},
        {L"a/b", MaskVerdict::NotAName},
        {L"c:*", MaskVerdict::NotAName},
        {L"\"a\"", MaskVerdict::NotAName},
        {L"<a>", MaskVerdict::NotAName},
        {L"a|b", MaskVerdict::NotAName},
        {L"a\tb", MaskVerdict::NotAName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judgeMask(c.mask), c.verdict) << c.mask;
        EXPECT_EQ(maskVerdictText(c.verdict).empty(), c.verdict == MaskVerdict::Accepted);
    }
}

TEST(NameMask, TypedBeginnings)
{
    EXPECT_TRUE(startsWithFolded(L"Projects", L"pro", testUpper()));
    EXPECT_TRUE(startsWithFolded(L"Projects", L"", testUpper()));
    EXPECT_FALSE(startsWithFolded(L"Pro", L"proj", testUpper()));
    EXPECT_FALSE(startsWithFolded(L"Inbox", L"nb", testUpper()));
}

// \d: "..", Inbox, Projects, apple.txt, Banana.txt, berry.doc, plan.txt.
DirectoryModel typedModel()
{
    DirectoryModel model;
    model.currentPath = L"\\d";
    model.applyListing({dir(L"Projects"), dir(L"Inbox"), file(L"apple.txt"), file(L"Banana.txt"),
                        file(L"berry.doc"), file(L"plan.txt")});
    return model;
}

TEST(TypeToFind, BeginningsWithinASecondAndTheirStart)
{
    const DirectoryModel model = typedModel();
    TypeToFind finder;
    const wchar_t* upper = testUpper();
    uint32_t clock = 50000;
    EXPECT_EQ(finder.type(model, 0, L'p', clock, upper), 2);
    EXPECT_EQ(finder.type(model, 2, L'l', clock += 999, upper), 6) << "pl, within a second of p";
    EXPECT_EQ(finder.typed(), L"pl");
    EXPECT_EQ(finder.type(model, 6, L'a', clock += 1001, upper), 3) << "a new beginning after a second";
    EXPECT_EQ(finder.typed(), L"a");
    EXPECT_EQ(finder.type(model, 3, L'x', clock += 10, upper), -1) << "ax: nothing";
    // The same letter again and again steps through its names, round.
    EXPECT_EQ(finder.type(model, 3, L'b', clock += 2000, upper), 4);
    EXPECT_EQ(finder.type(model, 4, L'B', clock += 10, upper), 5);
    EXPECT_EQ(finder.type(model, 5, L'b', clock += 10, upper), 4);
    // No selection: from the top. The parent entry is never found.
    EXPECT_EQ(finder.type(model, -1, L'i', clock += 2000, upper), 1);
    EXPECT_EQ(finder.type(model, 1, L'.', clock += 2000, upper), -1);
    // A clock that wraps between two letters.
    finder.forget();
    EXPECT_EQ(finder.type(model, 0, L'p', 0xFFFFFF00u, upper), 2);
    EXPECT_EQ(finder.type(model, 2, L'r', 0x00000010u, upper), 2) << "pr, 0x110 ms later";
}

TEST(TypeToFind, FollowsTheRowsWhenToldTheyChanged)
{
    DirectoryModel model = typedModel();
    TypeToFind finder;
    EXPECT_EQ(finder.type(model, 0, L'p', 0, testUpper()), 2);
    model.sortByColumn(kColumnName);
    model.sortByColumn(kColumnName);  // descending: plan first among the files
    finder.rowsChanged();
    finder.forget();
    EXPECT_EQ(finder.type(model, 0, L'p', 0, testUpper()), 1) << "Projects, first of the directories now";
    EXPECT_EQ(finder.type(model, 1, L'l', 0, testUpper()), 3);
    // An empty list, or one of the parent entry alone, finds nothing.
    DirectoryModel empty;
    empty.currentPath = L"\\e";
    empty.applyListing({});
    EXPECT_EQ(finder.type(empty, 0, L'a', 5000, testUpper()), -1);
}

std::vector<std::wstring> names(const DirectoryModel& model)
{
    std::vector<std::wstring> shown;
    for (int row = 0; row < model.entryCount(); ++row)
        shown.push_back(findRecordName(model.entryAt(row)->findData));
    return shown;
}

TEST(ListOrder, ANewEntryJoinsTheOrderTheListShows)
{
    DirectoryModel model;
    model.currentPath = L"\\d";
    model.applyListing({dir(L"b"), dir(L"y"), file(L"c.txt", 30), file(L"x.txt", 10), file(L"m.txt", 25)});
    ASSERT_EQ(names(model), (std::vector<std::wstring>{L"", L"b", L"y", L"c.txt", L"m.txt", L"x.txt"}));

    // A listing's order: name ascending, the parent entry first.
    EXPECT_EQ(placeInOrder(model, model.addEntry(dir(L"a")), ListOrder()), 1);
    EXPECT_EQ(placeInOrder(model, model.addEntry(file(L"d.txt", 20)), ListOrder()), 5);
    EXPECT_EQ(placeInOrder(model, model.addEntry(file(L"zz", 0)), ListOrder()), 8);
    EXPECT_EQ(names(model),
              (std::vector<std::wstring>{L"", L"a", L"b", L"y", L"c.txt", L"d.txt", L"m.txt", L"x.txt", L"zz"}));

    // After a Size sort (smallest first, directories by name descending).
    model.sortByColumn(kColumnSize);
    const ListOrder bySize = orderAfterSort(model, kColumnSize);
    EXPECT_EQ(placeInOrder(model, model.addEntry(file(L"n.txt", 20)), bySize), 7) << "after d.txt, also 20";
    EXPECT_EQ(placeInOrder(model, model.addEntry(dir(L"k")), bySize), 2);
    EXPECT_EQ(names(model), (std::vector<std::wstring>{L"", L"y", L"k", L"b", L"a", L"zz", L"x.txt", L"d.txt",
                                                       L"n.txt", L"m.txt", L"c.txt"}));
    EXPECT_EQ(placeInOrder(model, 0, bySize), 0) << "the parent entry stays first";
    EXPECT_EQ(placeInOrder(model, 99, bySize), 99);

    // A renamed entry moves from where it is, down or up.
    model.sortByColumn(kColumnName);  // ascending again
    const ListOrder byName = orderAfterSort(model, kColumnName);
    ASSERT_EQ(names(model), (std::vector<std::wstring>{L"", L"a", L"b", L"k", L"y", L"c.txt", L"d.txt", L"m.txt",
                                                       L"n.txt", L"x.txt", L"zz"}));
    model.files[0].findData.cFileName = L"q.txt";  // c.txt
    deriveNameTexts(model.files[0]);
    EXPECT_EQ(placeInOrder(model, 5, byName), 8);
    model.files[5].findData.cFileName = L"0";  // zz
    deriveNameTexts(model.files[5]);
    EXPECT_EQ(placeInOrder(model, 10, byName), 5);
    EXPECT_EQ(names(model), (std::vector<std::wstring>{L"", L"a", L"b", L"k", L"y", L"0", L"d.txt", L"m.txt",
                                                       L"n.txt", L"q.txt", L"x.txt"}));
}

} // namespace
