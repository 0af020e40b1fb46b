// The properties dialog's texts and its attribute rule.
#include <gtest/gtest.h>

#include "fileops/properties_texts.h"

namespace {

FindFileTime fileTime(uint64_t ticks)
{
    return FindFileTime{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
}

} // namespace

TEST(PropertiesTexts, FileTimesAreTheStoredTimeWithATwoDigitYear)
{
    const struct {
        uint64_t ticks;
        const wchar_t* text;
    } cases[] = {
        {0x01CCFC418321B580ULL, L"07.03.12 09:05"},   // 2012-03-07 09:05:59: seconds are dropped, not rounded
        {0x01BF831104549D00ULL, L"29.02.00 23:59"},   // a leap day, year 2000
        {0x02350D26DC739000ULL, L"02.01.05 03:04"},   // 2105: the year modulo 100
        {0, L"01.01.01 00:00"},                      // the first moment a file time can hold
        {uint64_t{1} << 63, L""},                    // beyond what the platform converts
        {~uint64_t{0}, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFileTime(fileTime(c.ticks)), c.text) << std::hex << c.ticks;
}

TEST(PropertiesTexts, SizeIsUnknownUpToZeroElseTheTextAndTheWholeByteCount)
{
    EXPECT_EQ(sizeFieldText(-1, L"DIR"), L"Unknown");
    EXPECT_EQ(sizeFieldText(0, L"0B"), L"Unknown");
    EXPECT_EQ(sizeFieldText(1, L"1B"), L"1B (1B)");
    EXPECT_EQ(sizeFieldText(5000000, L"4.77M"), L"4.77M (5000000B)");
    // Past 32 bits: the real count, neither wrapped nor negative.
    EXPECT_EQ(sizeFieldText(int64_t{5} << 30, L"5G"), L"5G (5368709120B)");
}

TEST(PropertiesTexts, OnlyTheReadOnlyAndHiddenBitsFollowTheSwitches)
{
    const struct {
        uint32_t current;
        bool readOnly;
        bool hidden;
        uint32_t written;
    } cases[] = {
        {0x20, false, false, 0x20},
        {0x21, true, true, 0x23},
        {0x23, true, false, 0x21},    // only hidden taken away
        {0x27, false, true, 0x26},    // system and archive stay
        {0x10, false, true, 0x12},    // the directory bit stays
        {0x413, false, false, 0x410},
        {0x3, false, false, 0x0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appliedAttributes(c.current, c.readOnly, c.hidden), c.written) << std::hex << c.current;
}
