// The copy's name next to its source, and the report of what it left out.
#include <gtest/gtest.h>

#include "fileops/copy_move_rules.h"

namespace {

// Number 1 gives a bare " - Copy"; from 2 on the number follows in brackets, before the extension.
TEST(CopyMoveRules, ACopyNextToItsSourceKeepsItsExtensionLast)
{
    // Only the last dot of a file name starts its extension, so archive.tar.gz splits into
    // archive.tar and .gz. A leading dot starts none, and a directory's name is never split:
    // Letters.2026 stays whole.
    const struct {
        const wchar_t* name;
        bool directory;
        unsigned number;
        const wchar_t* copy;
    } cases[] = {
        {L"Notes.txt", false, 1, L"Notes - Copy.txt"},
        {L"Notes.txt", false, 2, L"Notes - Copy (2).txt"},
        {L"Notes - Copy.txt", false, 1, L"Notes - Copy - Copy.txt"},
        {L"archive.tar.gz", false, 1, L"archive.tar - Copy.gz"},
        {L"README", false, 12, L"README - Copy (12)"},
        {L".profile", false, 1, L".profile - Copy"},
        {L"Letters", true, 1, L"Letters - Copy"},
        {L"Letters.2026", true, 3, L"Letters.2026 - Copy (3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copyNameFor(c.name, c.directory, c.number), c.copy) << c.name << " " << c.number;
}

TEST(CopyMoveRules, TheReportOfLinkedDirectoriesLeftOutNamesThemAndCountsTheRest)
{
    // A single path stays on the sentence's line; from two on, each gets its own.
    EXPECT_EQ(notCopiedText({L"\\A\\link"}), L"1 linked directory was not copied: \\A\\link");
    EXPECT_EQ(notCopiedText({L"\\a", L"\\b"}), L"2 linked directories were not copied:\n\\a\n\\b");
    // Seven is past the limit of five named paths, leaving 7 - 5 = 2 to be counted.
    const std::vector<std::wstring> seven = {L"\\1", L"\\2", L"\\3", L"\\4", L"\\5", L"\\6", L"\\7"};
    EXPECT_EQ(notCopiedText(seven),
              L"7 linked directories were not copied:\n\\1\n\\2\n\\3\n\\4\n\\5\nand 2 more");
}

TEST(CopyMoveRules, TheProgressCountsItemsAndBytesOfTheirTotals)
{
    EXPECT_EQ(progressCountText(0, 0), L"0 of 0");
    EXPECT_EQ(progressCountText(12, 3000), L"12 of 3000");
    // Three significant digits: 10239 / 1024 = 9.999 rounds to 10.0, not 10.00. 1023 KB would need
    // four, so it becomes 0.999 MB, shown as 1.00 MB. Bytes and TB, the largest unit here, may
    // show four.
    const struct {
        uint64_t bytes;
        const wchar_t* text;
    } sizes[] = {
        {0, L"0 B"},          {1023, L"1023 B"},          {1024, L"1.00 KB"},
        {1536, L"1.50 KB"},   {10239, L"10.0 KB"},        {1023 * 1024, L"1.00 MB"},
        {20u << 20, L"20.0 MB"}, {150ull << 30, L"150 GB"}, {5000ull << 40, L"5000 TB"},
    };
    for (const auto& size : sizes)
        EXPECT_EQ(byteSizeText(size.bytes), size.text) << size.bytes;
    // Each amount picks its own unit.
    EXPECT_EQ(progressBytesText(1536, 20u << 20), L"1.50 KB of 20.0 MB");
}

} // namespace
