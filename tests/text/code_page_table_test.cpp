// The code page rows and the mapping between list items and code pages.
#include "text/code_page_table.h"

#include <gtest/gtest.h>


TEST(CodePageTable, RowsAndNames)
{
    ASSERT_EQ(CodePageTable::kRowCount, 61);
    EXPECT_EQ(CodePageTable::itemText(0), L"437 OEM MS-DOS US");
    EXPECT_EQ(CodePageTable::itemText(18), L"866 OEM MS-DOS Russian");
    EXPECT_EQ(CodePageTable::itemText(57), L"29001 Europa 3");
    // The Unicode rows after the platform's; UTF-16's numbers are not shown.
    EXPECT_EQ(CodePageTable::itemText(58), L"65001 UTF-8");
    EXPECT_EQ(CodePageTable::itemText(59), L"UTF-16 LE");
    EXPECT_EQ(CodePageTable::itemText(60), L"UTF-16 BE");
    EXPECT_EQ(CodePageTable::itemText(61), L"");
    EXPECT_STREQ(CodePageTable::displayName(47), L"Ukranian - KOI8");

    // Rows sharing one name text.
    for (int row : {1, 2, 3, 4, 16})
        EXPECT_STREQ(CodePageTable::displayName(row), L"OEM Arabic") << row;
    EXPECT_EQ(CodePageTable::itemText(22), L"936 ANSI & OEM ANSI & OEM Chinese");
    EXPECT_EQ(CodePageTable::itemText(24), L"950 ANSI & OEM ANSI & OEM Chinese");
    EXPECT_EQ(CodePageTable::itemText(23), L"949 ANSI & OEM Korean");
    EXPECT_EQ(CodePageTable::itemText(35), L"1361 ANSI & OEM Korean");

    // The rows are in rising order of code page, each once.
    for (int row = 1; row < CodePageTable::kRowCount; ++row)
        EXPECT_LT(CodePageTable::codePage(row - 1), CodePageTable::codePage(row)) << row;
}

TEST(CodePageTable, ItemsAndCodePages)
{
    // UTF-16 takes numbers of its own: the platform's are 16-bit, and 1200
    // stays the "ANSI Unicode" row the converter is given.
    for (int codePage : {kCodePageUtf16Le, kCodePageUtf16Be})
        EXPECT_GT(codePage, 0xFFFF);
    EXPECT_EQ(codePageForItem(26), 1200);
    struct Case {
        int item;
        int codePage;
    };
    for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{1, 437}, Case{19, 866}, Case{26, 1200},
                          Case{58, 29001}, Case{59, kCodePageUtf8}, Case{60, kCodePageUtf16Le},
                          Case{61, kCodePageUtf16Be}, Case{62, 0}}) {
        EXPECT_EQ(codePageForItem(c.item), c.codePage) << c.item;
    }
    for (const Case& c : {Case{0, 0}, Case{0, 12345}, Case{0, -1}, Case{1, 437}, Case{19, 866},
                          Case{58, 29001}, Case{59, 65001}, Case{61, kCodePageUtf16Be}, Case{0, 1201}}) {
        EXPECT_EQ(itemForCodePage(c.codePage), c.item) << c.codePage;
    }
}
