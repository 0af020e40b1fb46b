// The find files form's places for the dialog's measures.
#include <gtest/gtest.h>

#include "search/find_files_layout.h"

static bool operator==(const ControlPlace& a, const ControlPlace& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

static std::ostream& operator<<(std::ostream& out, const ControlPlace& p)
{
    return out << "{" << p.x << "," << p.y << "," << p.width << "," << p.height << "}";
}

namespace {

TEST(FindFormLayout, UprightAndTurnedWithTheSystemFont)
{
    // Wine's bold system font: margin 14, caption rows 26, rows 28.
    const DialogMetrics metrics = metricsFromFont(7, 16, 0);
    const FindFormLayout upright = findFormLayout(metrics, 240);
    EXPECT_EQ(upright.maskLabel, (ControlPlace{14, 14, 212, 26}));
    EXPECT_EQ(upright.maskEdit, (ControlPlace{14, 40, 212, 28}));
    EXPECT_EQ(upright.textCheckBox, (ControlPlace{14, 75, 106, 28}));  // 40 + 28 + 28 / 4
    EXPECT_EQ(upright.matchCaseBox, (ControlPlace{120, 75, 106, 28}));
    EXPECT_EQ(upright.textEdit, (ControlPlace{14, 110, 212, 28}));
    EXPECT_EQ(upright.codePageLabel, (ControlPlace{14, 144, 212, 26}));  // 110 + 28 + 26 / 4
    EXPECT_EQ(upright.codePageList, (ControlPlace{14, 170, 212, 168}));

    // An odd width between the margins: the two boxes share it, truncated.
    const FindFormLayout turned = findFormLayout(metrics, 321);
    EXPECT_EQ(turned.textCheckBox, (ControlPlace{14, 75, 146, 28}));
    EXPECT_EQ(turned.matchCaseBox, (ControlPlace{160, 75, 146, 28}));
    EXPECT_EQ(turned.codePageList, (ControlPlace{14, 170, 293, 168}));
}

} // namespace
