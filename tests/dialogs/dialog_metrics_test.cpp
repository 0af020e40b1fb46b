// The dialog measures from font metrics, and the layout rules built on them.
#include <gtest/gtest.h>

#include "dialogs/dialog_metrics.h"

namespace {

TEST(DialogMetrics, FollowTheFont)
{
    const struct {
        int average, height, leading;
        int line, row, control, margin;
    } cases[] = {
        {7, 16, 0, 16, 28, 26, 14},   // the bold system font under Wine
        {6, 13, 0, 13, 22, 20, 12},   // 13 * 7 = 91, / 4 truncates to 22
        {5, 11, 1, 12, 21, 19, 10},   // external leading counts
    };
    for (const auto& c : cases) {
        const DialogMetrics m = metricsFromFont(c.average, c.height, c.leading);
        EXPECT_EQ(m.charWidth, c.average);
        EXPECT_EQ(m.lineHeight, c.line) << c.height;
        EXPECT_EQ(m.rowHeight, c.row) << c.height;
        EXPECT_EQ(m.controlHeight, c.control) << c.height;
        EXPECT_EQ(m.margin, c.margin) << c.average;
    }
}

TEST(DialogMetrics, GroupsAndFullWidth)
{
    EXPECT_EQ(groupStartBelow(14, 28), 14 + 35);
    EXPECT_EQ(groupStartBelow(0, 22), 27);  // 27.5 truncates
    const DialogMetrics m = metricsFromFont(7, 16, 0);
    EXPECT_EQ(fullWidth(240, m), 212);
}

} // namespace
