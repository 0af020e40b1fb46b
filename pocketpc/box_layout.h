// The arithmetic that fits a message box to a small screen (plain code, tested natively).
#pragma once

#include <functional>
#include <vector>

namespace pocketpc {

struct BoxRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

// A message box as laid out by the system, in client coordinates except window.
struct BoxLayout {
    BoxRect window;               // screen coordinates
    int frameWidth = 0;           // window width minus client width
    int frameHeight = 0;          // window height minus client height
    BoxRect icon;                 // empty when the box has no icon
    BoxRect text;
    std::vector<BoxRect> buttons; // left to right
};

// Whether the box lies wholly on a screen of this size.
bool boxFits(const BoxLayout& box, int screenWidth, int screenHeight);

// The box laid out again for the screen: at most the screen wide, the text as
// high as textHeight says it needs at a width, the buttons in one centred row
// below the text and the icon (narrowed if the row is too wide), the window
// centred and on the screen.
BoxLayout fitBox(const BoxLayout& box, int screenWidth, int screenHeight,
                 const std::function<int(int width)>& textHeight);

} // namespace pocketpc
