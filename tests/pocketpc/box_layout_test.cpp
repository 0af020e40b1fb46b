// The fitting arithmetic of message boxes, on layouts like Wine's own.
#include "pocketpc/box_layout.h"

#include <gtest/gtest.h>

namespace {

using pocketpc::BoxLayout;
using pocketpc::BoxRect;

// The order of the arguments follows RECT, so the literal layouts below read as left, top, right,
// bottom.
BoxRect rect(int left, int top, int right, int bottom)
{
    BoxRect r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

// Right and bottom edges are exclusive, so a rectangle ending exactly at the width or height still
// counts as inside.
bool within(const BoxRect& inner, int width, int height)
{
    return inner.left >= 0 && inner.top >= 0 && inner.right <= width && inner.bottom <= height;
}

// Wine's box for a long text: 317 pixels wide, icon, one line of text, OK.
BoxLayout wideBox(int buttons)
{
    BoxLayout box;
    // This is 317 by 107 pixels, roughly centred on a 240 by 320 screen, which is why the left
    // edge is negative.
    box.window = rect(-38, 106, 279, 213);
    // Subtracting the frame from the window gives the client area: 317 - 6 = 311 wide and 107 - 25
    // = 82 high. Icon, text and buttons are in client coordinates.
    box.frameWidth = 6;
    box.frameHeight = 25;
    box.icon = rect(15, 10, 47, 42);
    box.text = rect(62, 15, 293, 39);
    // Buttons are 72 wide with gaps of 8. The third one ends at 332, already past the 311 pixels
    // of client width.
    for (int i = 0; i < buttons; ++i)
        box.buttons.push_back(rect(100 + 80 * i, 50, 172 + 80 * i, 76));
    return box;
}

// Text of 3000 pixels' worth of 13-pixel lines.
int textHeight(int width) { return ((3000 + width - 1) / width) * 13; }

TEST(BoxLayoutTest, WideBoxesBecomeScreenWideWithTheirButtonsInside)
{
    const struct { const char* name; int screenWidth; int screenHeight; int buttons; } cases[] = {
        {"one button", 240, 320, 1}, {"three buttons", 240, 320, 3}, {"four buttons on a narrow screen", 160, 320, 4},
        {"landscape", 320, 240, 2},
    };
    for (const auto& c : cases) {
        const BoxLayout box = wideBox(c.buttons);
        // The unfitted box has to fail first, or the fitting would prove nothing. In landscape its
        // 317 pixels are narrower than the screen, but the window starts at -38.
        ASSERT_FALSE(pocketpc::boxFits(box, c.screenWidth, c.screenHeight)) << c.name;
        const BoxLayout fitted = pocketpc::fitBox(box, c.screenWidth, c.screenHeight, textHeight);
        EXPECT_TRUE(pocketpc::boxFits(fitted, c.screenWidth, c.screenHeight)) << c.name;
        const int clientWidth = fitted.window.width() - box.frameWidth;
        const int clientHeight = fitted.window.height() - box.frameHeight;
        EXPECT_TRUE(within(fitted.text, clientWidth, clientHeight)) << c.name;
        EXPECT_GE(fitted.text.left, fitted.icon.right) << c.name;
        ASSERT_EQ(fitted.buttons.size(), box.buttons.size()) << c.name;
        for (size_t i = 0; i < fitted.buttons.size(); ++i) {
            EXPECT_TRUE(within(fitted.buttons[i], clientWidth, clientHeight)) << c.name << " button " << i;
            EXPECT_GE(fitted.buttons[i].top, fitted.text.bottom) << c.name;
            // Strictly greater, so neighbours may not even touch. Four buttons of 72 pixels cannot
            // stand side by side in a client area 154 wide, so the narrow case also needs them
            // narrowed.
            if (i > 0)
                EXPECT_GT(fitted.buttons[i].left, fitted.buttons[i - 1].right) << c.name << " overlap";
        }
    }
}

TEST(BoxLayoutTest, TextTooLongForTheScreenGivesUpLinesNotItsButtons)
{
    // The measuring function ignores the width and reports 2000 pixels, so no amount of widening
    // lets the text fit into 320.
    const BoxLayout fitted = pocketpc::fitBox(wideBox(2), 240, 320, [](int) { return 2000; });
    EXPECT_TRUE(pocketpc::boxFits(fitted, 240, 320));
    EXPECT_EQ(fitted.window.height(), 320);
    const int clientHeight = fitted.window.height() - 25;
    for (const BoxRect& button : fitted.buttons)
        EXPECT_LE(button.bottom, clientHeight);
    EXPECT_GT(fitted.text.height(), 0);
}

} // namespace
