// The copy's name next to its source, and the report of what it left out.
#include <gtest/gtest.h>

#include "fileops/copy_move_rules.h"

namespace {

TEST(CopyMoveRules, ACopyNextToItsSourceKeepsTheExtensionInFrontOfCopy)
{
    EXPECT_EQ(copyNameFor(L"\\d\\a.txt"), L"\\d\\a.txt.copy");
    EXPECT_EQ(copyNameFor(L"\\d\\sub"), L"\\d\\sub.copy");
    EXPECT_EQ(copyNameFor(L"\\d\\a.txt.copy"), L"\\d\\a.txt.copy.copy");
}

TEST(CopyMoveRules, TheReportOfLinkedDirectoriesLeftOutNamesThemAndCountsTheRest)
{
    EXPECT_EQ(notCopiedText({L"\\A\\link"}), L"1 linked directory was not copied: \\A\\link");
    EXPECT_EQ(notCopiedText({L"\\a", L"\\b"}), L"2 linked directories were not copied:\n\\a\n\\b");
    const std::vector<std::wstring> seven = {L"\\1", L"\\2", L"\\3", L"\\4", L"\\5", L"\\6", L"\\7"};
    EXPECT_EQ(notCopiedText(seven),
              L"7 linked directories were not copied:\n\\1\n\\2\n\\3\n\\4\n\\5\nand 2 more");
}

} // namespace
