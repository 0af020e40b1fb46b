// The ten orderings and the column sort of the directory model.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "panel/directory_model.h"
#include "panel/sort_order.h"
#include "tests/panel/entry_fixtures.h"

using panel_test::dir;
using panel_test::file;

namespace {

// The names of a group's rows, in row order.
std::vector<std::wstring> names(const EntryGroup& group)
{
    // An entry whose find record has no name is listed by its display name, so every row yields a
    // string.
    std::vector<std::wstring> result;
    for (const FileEntry& entry : group)
        result.push_back(findRecordName(entry.findData).empty() ? std::wstring(entry.displayName())
                                                                : findRecordName(entry.findData));
    return result;
}

using Names = std::vector<std::wstring>;

// Checks that no later entry must come before an earlier one.
void expectOrdered(const EntryGroup& group, int column, int flag)
{
    // Checking neighbours is enough because the ordering is transitive. Equal entries pass, as
    // comesBefore is strict, and starting at 1 keeps i - 1 from wrapping in an empty group.
    for (size_t i = 1; i < group.size(); ++i)
        EXPECT_FALSE(comesBefore(group[i], group[i - 1], column, flag))
            << "column " << column << " flag " << flag << " at " << i;
}

} // namespace

TEST(CompareUnits, UnsignedUnitsAndPrefixes)
{
    EXPECT_LT(compareUnits(L"a b.doc", L"a.txt"), 0);   // 0x20 before 0x2E
    EXPECT_LT(compareUnits(L"abc", L"abcd"), 0);
    EXPECT_EQ(compareUnits(L"same", L"same"), 0);
    EXPECT_LT(compareUnits(L"", L"a"), 0);
    EXPECT_LT(compareUnits(L"z", L"\x0410"), 0);          // Latin before Cyrillic
    EXPECT_LT(compareUnits(L"\x042F", L"\x0430"), 0);     // Cyrillic capital before small
    EXPECT_LT(compareUnits(L"\x7FFF", L"\xFFFF"), 0);     // never a signed comparison
    // By code point the pair is U+10000 and would come after U+FF21; by units 0xD800 is below
    // 0xFF21.
    EXPECT_LT(compareUnits(L"\xD800\xDC00", L"\xFF21"), 0);  // surrogates are plain units
}

TEST(Orderings, NameCarriesTheExtension)
{
    // Zed follows abcd because its Z compares as z; as a plain 0x5A it would come first. Only A to
    // Z are lowered, so the Cyrillic pair keeps a fixed order.
    EntryGroup group = {file(L"a.txt"), file(L"abcd"), file(L"a b.doc"), file(L"abc"),
                                    file(L"\x0430x"), file(L"\x0410x"), file(L"Zed")};
    sortGroup(group, kColumnName, 0);
    EXPECT_EQ(names(group), (Names{L"a b.doc", L"a.txt", L"abc", L"abcd", L"Zed", L"\x0410x", L"\x0430x"}));
    sortGroup(group, kColumnName, 1);
    EXPECT_EQ(names(group), (Names{L"\x0430x", L"\x0410x", L"Zed", L"abcd", L"abc", L"a.txt", L"a b.doc"}));
}

TEST(Orderings, EachColumnInBothDirections)
{
    // Within each column the four files have different keys, so there is one correct order
    // whatever the sort does with ties.
    const struct {
        int column;
        int flag;
        Names expected;
    } cases[] = {
        {kColumnExt, 0, {L"plain", L"b.doc", L"c.txt", L"d.zip"}},
        {kColumnExt, 1, {L"d.zip", L"c.txt", L"b.doc", L"plain"}},
        {kColumnSize, 0, {L"d.zip", L"c.txt", L"b.doc", L"plain"}},  // largest first
        {kColumnSize, 1, {L"plain", L"b.doc", L"c.txt", L"d.zip"}},
        {kColumnDate, 0, {L"b.doc", L"plain", L"d.zip", L"c.txt"}},  // newest first
        {kColumnDate, 1, {L"c.txt", L"d.zip", L"plain", L"b.doc"}},
        {kColumnAttr, 0, {L"c.txt", L"d.zip", L"plain", L"b.doc"}},  // "--" "-h" "r-" "rh"
        {kColumnAttr, 1, {L"b.doc", L"plain", L"d.zip", L"c.txt"}},
    };
    for (const auto& c : cases) {
        // Built anew so that no sort starts from the previous result. The size of d.zip, cut to a
        // signed 32-bit integer, would be negative and count as the smallest.
        EntryGroup group = {
            file(L"c.txt", 300, 1000, 0),
            file(L"plain", 100, 3000, kAttributeReadOnly),
            file(L"d.zip", 4000000000ULL, 2000, kAttributeHidden),
            file(L"b.doc", 200, 4000, kAttributeReadOnly | kAttributeHidden),
        };
        sortGroup(group, c.column, c.flag);
        EXPECT_EQ(names(group), c.expected) << "column " << c.column << " flag " << c.flag;
    }
}

// The Name sort compares names with A to Z lowered as it goes; it orders
// exactly as the lowered keys compare, also where names differ first only
// in case and then in units that lie between the capitals and the small
// letters ("_" and "`" after "Z", before "a"), and after long beginnings
// in common.
TEST(Orderings, NameOrdersAsTheLoweredKeysCompare)
{
    // The units [, _ and ` lie between Z and a, so raising letters to capitals instead of lowering
    // them would give another order.
    const std::wstring units = L"AaZz_`[{@Bb\x0410\x0430 .";
    std::mt19937 random(11);
    EntryGroup group;
    for (int i = 0; i < 2000; ++i) {
        std::wstring name = i % 3 == 0 ? L"Common beginning of names " : L"";
        const size_t length = 1 + random() % 6;
        for (size_t k = 0; k < length; ++k)
            name += units[random() % units.size()];
        group.push_back(file(name));
    }
    for (int flag = 0; flag < 2; ++flag) {
        sortGroup(group, kColumnName, flag);
        for (size_t i = 1; i < group.size(); ++i) {
            // Measured through sortKey and compareUnits, not comesBefore, so the result does not
            // rest on the comparison under test. Names equal up to case give 0, which either
            // direction accepts.
            const int order = compareUnits(group[i - 1].sortKey(), group[i].sortKey());
            ASSERT_TRUE(flag == 0 ? order <= 0 : order >= 0)
                << "flag " << flag << " at " << i << ": " << testing::PrintToString(group[i - 1].sortKey()) << " then "
                << testing::PrintToString(group[i].sortKey());
        }
    }
    // Random pairs also test entries that lie far apart. With equal keys, or the same entry drawn
    // twice, order is 0 and comesBefore must be false in both directions.
    for (int i = 0; i < 2000; ++i) {
        const FileEntry& a = group[random() % group.size()];
        const FileEntry& b = group[random() % group.size()];
        const int order = compareUnits(a.sortKey(), b.sortKey());
        EXPECT_EQ(comesBefore(a, b, kColumnName, 0), order < 0);
        EXPECT_EQ(comesBefore(a, b, kColumnName, 1), order > 0);
    }
    // Case alone tells no two names apart.
    EXPECT_FALSE(comesBefore(file(L"aBc_"), file(L"AbC_"), kColumnName, 0));
    EXPECT_FALSE(comesBefore(file(L"AbC_"), file(L"aBc_"), kColumnName, 0));
    // Lowered, the last units are _ (0x5F) and a (0x61), so Ab_ comes first; against a capital A
    // (0x41) it would come second.
    EXPECT_TRUE(comesBefore(file(L"Ab_"), file(L"aBa"), kColumnName, 0));
}

TEST(Orderings, DatesCompareAsUnsigned64Bits)
{
    FileEntry old = file(L"old");
    FileEntry high = file(L"high");
    // The low half is given first: old is 0x1FFFFFFFF and high is 0x9000000000000000. Read as
    // signed, high would be negative and count as the older one.
    old.findData.ftLastWriteTime = FindFileTime{0xFFFFFFFFu, 1};
    high.findData.ftLastWriteTime = FindFileTime{0, 0x90000000u};
    EXPECT_TRUE(comesBefore(high, old, kColumnDate, 0));
    EXPECT_TRUE(comesBefore(old, high, kColumnDate, 1));
}

TEST(Orderings, LargeGroupWithManyEqualKeysEndsOrdered)
{
    std::mt19937 random(7);
    EntryGroup group;
    // Fifty numbers in two spellings that differ only in case, 20 sizes, 30 dates and 4 attribute
    // values give 3000 entries long runs of equal keys.
    for (int i = 0; i < 3000; ++i) {
        const int n = static_cast<int>(random() % 50);
        group.push_back(file((i % 2 ? L"Name" : L"name") + std::to_wstring(n) + L"." + std::to_wstring(n % 7),
                             random() % 20, 1000 + random() % 30,
                             random() % 4));
    }
    for (int column = 0; column < kColumnCount; ++column) {
        for (int flag = 0; flag < 2; ++flag) {
            // Each sort starts from the order the last one left, so flag 1 meets a group already
            // sorted the opposite way.
            sortGroup(group, column, flag);
            ASSERT_EQ(group.size(), 3000u);
            expectOrdered(group, column, flag);
        }
    }
}

namespace {

// \dir with the parent entry, two directories and four files.
DirectoryModel sampleModel(const std::wstring& path)
{
    DirectoryModel model;
    // The path has to be set before the listing is applied: applyListing puts the parent entry
    // first for a path such as \dir and leaves it out for the empty path.
    model.currentPath = path;
    model.applyListing({
        dir(L"beta", 5000), dir(L"Alpha", 1000),
        file(L"c.txt", 300, 1000), file(L"plain", 100, 3000, kAttributeReadOnly),
        file(L"d.zip", 4000, 2000, kAttributeHidden),
        file(L"b.doc", 200, 4000, kAttributeReadOnly | kAttributeHidden),
    });
    return model;
}

} // namespace

TEST(ColumnSort, SequencesFromTheStartKeepTheParentFirst)
{
    // After a listing, Name sorts ascending first, while the other columns begin with their flag 1
    // order, such as smallest size or oldest date first. The second sort turns each round.
    // Directories go by their own dates under Date; under Ext, Size and Attr they start in
    // descending name order.
    const struct {
        int column;
        Names firstDirs, firstFiles, secondDirs, secondFiles;
    } cases[] = {
        {kColumnName, {L"..", L"Alpha", L"beta"}, {L"b.doc", L"c.txt", L"d.zip", L"plain"},
         {L"..", L"beta", L"Alpha"}, {L"plain", L"d.zip", L"c.txt", L"b.doc"}},
        {kColumnExt, {L"..", L"beta", L"Alpha"}, {L"d.zip", L"c.txt", L"b.doc", L"plain"},
         {L"..", L"Alpha", L"beta"}, {L"plain", L"b.doc", L"c.txt", L"d.zip"}},
        {kColumnSize, {L"..", L"beta", L"Alpha"}, {L"plain", L"b.doc", L"c.txt", L"d.zip"},
         {L"..", L"Alpha", L"beta"}, {L"d.zip", L"c.txt", L"b.doc", L"plain"}},
        {kColumnDate, {L"..", L"Alpha", L"beta"}, {L"c.txt", L"d.zip", L"plain", L"b.doc"},
         {L"..", L"beta", L"Alpha"}, {L"b.doc", L"plain", L"d.zip", L"c.txt"}},
        {kColumnAttr, {L"..", L"beta", L"Alpha"}, {L"b.doc", L"plain", L"d.zip", L"c.txt"},
         {L"..", L"Alpha", L"beta"}, {L"c.txt", L"d.zip", L"plain", L"b.doc"}},
    };
    for (const auto& c : cases) {
        DirectoryModel model = sampleModel(L"\\dir");
        // Row 4 is c.txt while the model is in name order. After the first Size sort it is b.doc,
        // yet both values stay, so the caller has to carry the selection along.
        model.selection = 4;
        model.selectedName = L"c";
        model.sortByColumn(c.column);
        EXPECT_EQ(names(model.dirs), c.firstDirs) << "column " << c.column;
        EXPECT_EQ(names(model.files), c.firstFiles) << "column " << c.column;
        model.sortByColumn(c.column);
        EXPECT_EQ(names(model.dirs), c.secondDirs) << "column " << c.column;
        EXPECT_EQ(names(model.files), c.secondFiles) << "column " << c.column;
        // The sort touches no selection state.
        EXPECT_EQ(model.selection, 4);
        EXPECT_EQ(model.selectedName, L"c");
    }
}

TEST(ColumnSort, RootHasNoParentEntryEvenWithoutDirectories)
{
    DirectoryModel model;
    // With currentPath left empty and no directories listed, the directory group is empty, and
    // sorting it must not add a parent entry.
    model.applyListing({file(L"b"), file(L"a")});
    for (int column = 0; column < kColumnCount; ++column) {
        model.sortByColumn(column);
        EXPECT_EQ(model.dirCount(), 0);
        EXPECT_EQ(model.fileCount(), 2);
    }
    DirectoryModel rootWithDirs = sampleModel(L"");
    rootWithDirs.sortByColumn(kColumnDate);
    EXPECT_EQ(names(rootWithDirs.dirs), (Names{L"Alpha", L"beta"}));
}

TEST(ColumnSort, ListingRestoresNameOrderAndFlagsPersist)
{
    DirectoryModel model = sampleModel(L"\\dir");
    model.sortByColumn(kColumnSize);  // smallest first
    EXPECT_EQ(names(model.files).front(), L"plain");
    model.applyListing({file(L"c.txt", 300), file(L"plain", 100), file(L"d.zip", 4000), dir(L"beta"), dir(L"Alpha")});
    EXPECT_EQ(names(model.dirs), (Names{L"..", L"Alpha", L"beta"}));
    EXPECT_EQ(names(model.files), (Names{L"c.txt", L"d.zip", L"plain"}));
    model.sortByColumn(kColumnSize);  // the column's own alternation goes on: largest first
    EXPECT_EQ(names(model.files), (Names{L"d.zip", L"c.txt", L"plain"}));

    const int before[kColumnCount] = {model.sortDirections[0], model.sortDirections[1], model.sortDirections[2],
                                      model.sortDirections[3], model.sortDirections[4]};
    // Column numbers just outside 0 to kColumnCount - 1 must change no stored direction.
    model.sortByColumn(-1);
    model.sortByColumn(kColumnCount);
    for (int column = 0; column < kColumnCount; ++column)
        EXPECT_EQ(model.sortDirections[column], before[column]);
}

TEST(ColumnSort, SizesWrittenThroughTheModelAreSortedBy)
{
    // As the Size command does: the new total, far beyond the other sizes.
    DirectoryModel model = sampleModel(L"\\dir");
    // Rows count the directories first: after .., Alpha and beta this is row 6, the fourth file in
    // name order.
    FileEntry* plain = model.entryAt(model.dirCount() + 3);
    ASSERT_EQ(findRecordName(plain->findData), L"plain");
    // entryAt points into the model, so the sort sees this write. The low 32 bits of the value are
    // zero: cut to 32 bits it would count as 0 and leave plain first.
    plain->size = int64_t{5} << 40;
    model.sortByColumn(kColumnSize);  // smallest first
    EXPECT_EQ(names(model.files), (Names{L"b.doc", L"c.txt", L"d.zip", L"plain"}));
}
