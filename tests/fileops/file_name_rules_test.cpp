// The file name dialog's limit and the names it refuses itself.
#include <gtest/gtest.h>

#include "fileops/file_name_rules.h"

// The limit is 259 less the path's length: 13 gives 246 and 258 gives 1. At 259 nothing would be
// left and 400 would go below zero, so both are held at 1.
TEST(FileNameRules, TheLimitLeavesRoomForThePathAndNeverReachesZero)
{
    const struct {
        size_t pathLength;
        int limit;
    } cases[] = {{0, 259}, {13, 246}, {258, 1}, {259, 1}, {400, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(fileNameLimit(c.pathLength), c.limit) << c.pathLength;
}

// Both kinds of slash are refused anywhere in the name, even at its end. Of the names made only of
// dots, "." and ".." are refused, while "..." is an ordinary name.
TEST(FileNameRules, ANameThatWouldLeaveTheDirectoryIsRefused)
{
    const struct {
        const wchar_t* name;
        bool single;
    } cases[] = {
        {L"a.txt", true}, {L"notes.", true}, {L"b ", true}, {L"...", true}, {L".hidden", true},
        {L"", false}, {L".", false}, {L"..", false}, {L"sub\\a.txt", false}, {L"sub/a.txt", false},
        {L"\\", false}, {L"a/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSingleName(c.name), c.single) << testing::PrintToString(std::wstring(c.name));
}
