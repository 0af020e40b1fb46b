// The copy's name next to its source.
#include <gtest/gtest.h>

#include "fileops/copy_move_rules.h"

namespace {

TEST(CopyMoveRules, ACopyNextToItsSourceKeepsTheExtensionInFrontOfCopy)
{
    EXPECT_EQ(copyNameFor(L"\\d\\a.txt"), L"\\d\\a.txt.copy");
    EXPECT_EQ(copyNameFor(L"\\d\\sub"), L"\\d\\sub.copy");
    EXPECT_EQ(copyNameFor(L"\\d\\a.txt.copy"), L"\\d\\a.txt.copy.copy");
}

} // namespace
