// Which device paths need the literal form to reach their objects.
#include "pocketpc/device_names.h"

#include <gtest/gtest.h>

TEST(DeviceNames, PathsWithADeviceNameOrATrailingDotOrSpaceAnywhereNeedTheLiteralForm)
{
    // The false rows include near misses: a component that is only . or .. is no trailing dot, and
    // com10 is no device name. The true rows show that case, an extension or a space before it
    // (lpt1 .x) hides none.
    const struct {
        const wchar_t* path;
        bool literal;
    } cases[] = {
        {L"", false},
        {L"\\a.txt", false},
        {L"\\d\\*", false},
        {L"\\My Documents\\notes.txt", false},
        {L"\\d\\.", false},
        {L"\\d\\..", false},
        {L"\\d\\com10", false},
        {L"\\notes.", true},
        {L"\\dir \\a.txt", true},
        {L"\\d\\nul.txt", true},
        {L"\\AUX\\a.txt", true},
        {L"\\d\\Com3", true},
        {L"\\d\\lpt1 .x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(needsLiteralPath(c.path), c.literal) << testing::PrintToString(std::wstring(c.path));
}
