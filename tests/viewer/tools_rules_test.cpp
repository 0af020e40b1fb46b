// The Tools dialog's layout table and the font size it offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/tools_rules.h"

// Found by argument lookup, so beside ControlPlace in the global namespace.
static bool operator==(const ControlPlace& a, const ControlPlace& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

static std::ostream& operator<<(std::ostream& out, const ControlPlace& p)
{
    return out << "{" << p.x << "," << p.y << "," << p.width << "," << p.height << "}";
}

namespace {

TEST(ToolsLayout, OnTheUprightScreenWithTheSystemFont)
{
    // Wine's bold system font: margin 14, label rows 26, rows 28; a client
    // 240 wide leaves 212 between the margins, a third of 70.
    const ToolsLayout l = toolsLayout(metricsFromFont(7, 16, 0), 240);
    EXPECT_EQ(l.codePageLabel, (ControlPlace{14, 14, 212, 26}));
    EXPECT_EQ(l.codePageList, (ControlPlace{14, 40, 212, 168}));
    EXPECT_EQ(l.fontLabel, (ControlPlace{14, 74, 140, 26}));   // 14 + 26 + 28 + 26 / 4
    EXPECT_EQ(l.sizeLabel, (ControlPlace{168, 74, 56, 26}));
    EXPECT_EQ(l.fontList, (ControlPlace{14, 100, 140, 168}));
    EXPECT_EQ(l.sizeField, (ControlPlace{168, 100, 56, 28}));
    EXPECT_EQ(l.blackScreenBox, (ControlPlace{14, 135, 212, 28}));  // 74 + 26 + 140 / 4
    EXPECT_EQ(l.selectionBox, (ControlPlace{14, 170, 212, 28}));
}

TEST(ToolsLayout, SideBySideControlsNeverMeetAndStayInside)
{
    for (const DialogMetrics& m : {metricsFromFont(7, 16, 0), metricsFromFont(6, 13, 0), metricsFromFont(5, 11, 1)}) {
        for (int width = 120; width <= 640; width += 7) {
            const ToolsLayout l = toolsLayout(m, width);
            EXPECT_LT(l.fontList.x + l.fontList.width, l.sizeField.x) << width;
            EXPECT_LT(l.fontLabel.x + l.fontLabel.width, l.sizeLabel.x) << width;
            EXPECT_LE(l.sizeField.x + l.sizeField.width, width - m.margin) << width;
            EXPECT_EQ(l.sizeLabel.x, l.sizeField.x);
            // Rows follow each other from the top, the closed lists' rows included.
            EXPECT_LE(l.codePageList.y + m.rowHeight, l.fontLabel.y);
            EXPECT_LE(l.fontList.y + m.rowHeight, l.blackScreenBox.y);
            EXPECT_LE(l.sizeField.y + l.sizeField.height, l.blackScreenBox.y);
            EXPECT_LE(l.blackScreenBox.y + l.blackScreenBox.height, l.selectionBox.y);
        }
    }
}

TEST(ToolsFontSize, IsHeldWithinTheArrowsRange)
{
    const struct {
        int stored, offered;
    } cases[] = {
        {0, 20}, {-5, 20}, {-2147483647 - 1, 20},  // none chosen: the viewer keeps the system font
        {1, 1}, {37, 37}, {100, 100},
        {101, 100}, {1000, 100}, {2147483647, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolsFontSize(c.stored), c.offered) << c.stored;
}

TEST(ViewerFontSize, IsTheSizeToolsShowsOrNoneForTheSystemFont)
{
    const struct {
        int stored, drawn;
    } cases[] = {
        {0, 0}, {-5, 0}, {1, 1}, {37, 37}, {100, 100}, {101, 100}, {1000, 100}, {2147483647, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(viewerFontSize(c.stored), c.drawn) << c.stored;
}

TEST(OfferedFaces, EachFamilyOnceInTheOrderFirstSeenWithoutVerticalForms)
{
    // As a display enumerates: a family once per character set, "@" forms
    // beside their faces, and names that differ only in case are two faces.
    std::vector<std::wstring> faces{L""};
    for (const wchar_t* face : {L"Tahoma", L"@MS Gothic", L"Arial", L"Tahoma", L"", L"MS Gothic", L"@MS Gothic",
                                L"Arial", L"arial", L"@"})
        addOfferedFace(faces, face);
    EXPECT_EQ(faces, (std::vector<std::wstring>{L"", L"Tahoma", L"Arial", L"MS Gothic", L"arial"}));
}

} // namespace
