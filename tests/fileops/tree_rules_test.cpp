// Which directories a tree walk enters, and parents of device paths.
#include <gtest/gtest.h>

#include "fileops/tree_rules.h"

namespace {

FindRecord withAttributes(uint32_t attributes)
{
    // Starting from a zeroed record makes each case depend on its attribute bits alone.
    FindRecord record{};
    record.dwFileAttributes = attributes;
    return record;
}

} // namespace

TEST(TreeRules, LinksAreEnteredOnlyAtTheTopAndOnlyWhenAsked)
{
    // A link to a directory carries both bits. With the directory bit alone the directory is
    // entered in either TopLink mode; with the reparse bit alone nothing is entered, even at the
    // top.
    const uint32_t link = kAttributeDirectory | kAttributeReparsePoint;
    const struct {
        uint32_t attributes;
        bool top;
        TopLink topLink;
        bool enters;
    } cases[] = {
        {kAttributeDirectory, true, TopLink::Skip, true},
        {kAttributeDirectory, false, TopLink::Skip, true},
        {kAttributeDirectory | kAttributeReadOnly, false, TopLink::Enter, true},
        {link, true, TopLink::Enter, true},
        {link, true, TopLink::Skip, false},
        {link, false, TopLink::Enter, false},
        {0x20, true, TopLink::Enter, false},
        {kAttributeReparsePoint, true, TopLink::Enter, false},  // a linked file
    };
    for (const auto& c : cases)
        EXPECT_EQ(entersDirectory(withAttributes(c.attributes), c.top, c.topLink), c.enters)
            << std::hex << c.attributes << " top " << c.top;
}

TEST(TreeRules, ParentOfADevicePath)
{
    // The parent ends before the last backslash. A first-level path and a bare name both give the
    // empty string, the form that stands for the root.
    EXPECT_EQ(parentPath(L"\\a\\b\\c.txt"), L"\\a\\b");
    EXPECT_EQ(parentPath(L"\\a"), L"");
    EXPECT_EQ(parentPath(L"a"), L"");
}
