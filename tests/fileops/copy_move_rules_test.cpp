// The copy's name next to its source and its path comparisons.
#include <gtest/gtest.h>

#include "fileops/copy_move_rules.h"

namespace {

TEST(CopyMoveRules, ACopyNextToItsSourceKeepsTheExtensionInFrontOfCopy)
{
    EXPECT_EQ(copyNameFor(L"\\d\\a.txt"), L"\\d\\a.txt.copy");
    EXPECT_EQ(copyNameFor(L"\\d\\sub"), L"\\d\\sub.copy");
    EXPECT_EQ(copyNameFor(L"\\d\\a.txt.copy"), L"\\d\\a.txt.copy.copy");
}

TEST(CopyMoveRules, PathsCompareWithoutLetterCase)
{
    const struct {
        const wchar_t* left;
        const wchar_t* right;
        bool same;
    } cases[] = {
        {L"\\a\\b.txt", L"\\a\\b.txt", true},
        {L"\\A\\b.TXT", L"\\a\\B.txt", true},
        {L"\\a\\b", L"\\a\\b ", false},
        {L"\\a\\b", L"\\a\\bc", false},
        {L"", L"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.left).size() << " " << std::wstring(c.right).size());
        EXPECT_EQ(samePath(c.left, c.right), c.same);
    }
}

TEST(CopyMoveRules, ATreeHoldsItselfAndWhatIsBelowItOnly)
{
    const struct {
        const wchar_t* path;
        const wchar_t* directory;
        bool within;
    } cases[] = {
        {L"\\a", L"\\a", true},
        {L"\\a\\b\\c", L"\\a", true},
        {L"\\A\\B", L"\\a", true},
        {L"\\ab", L"\\a", false},
        {L"\\a b\\c", L"\\a", false},
        {L"", L"\\a", false},
        {L"\\a", L"\\a\\b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(std::wstring(c.path).size()));
        EXPECT_EQ(isWithinTree(c.path, c.directory), c.within);
    }
}

} // namespace
