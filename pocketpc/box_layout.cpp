// Fitting a message box's layout to the screen.
#include "pocketpc/box_layout.h"

#include "pocketpc/screen_scale_rules.h"

#include <algorithm>

namespace pocketpc {

namespace {

const ScaledPixels kMinimumMargin{4};
// A box without an icon may have centred its text far from the edge.
const ScaledPixels kMaximumMargin{16};

BoxRect at(int left, int top, int width, int height)
{
    BoxRect rect;
    rect.left = left;
    rect.top = top;
    rect.right = left + width;
    rect.bottom = top + height;
    return rect;
}

} // namespace

bool boxFits(const BoxLayout& box, int screenWidth, int screenHeight)
{
    return box.window.left >= 0 && box.window.top >= 0 && box.window.right <= screenWidth
           && box.window.bottom <= screenHeight;
}

BoxLayout fitBox(const BoxLayout& box, int screenWidth, int screenHeight,
                 const std::function<int(int width)>& textHeight)
{
    BoxLayout fitted = box;
    const int windowWidth = std::min(box.window.width(), screenWidth);
    const int clientWidth = std::max(windowWidth - box.frameWidth, 1);
    // The system's own left margin: where the icon starts, or the text without one.
    const int margin =
        std::min<int>(std::max<int>(box.icon.empty() ? box.text.left : box.icon.left, kMinimumMargin), kMaximumMargin);

    int textLeft = margin;
    int contentBottom = box.text.top;
    if (!box.icon.empty()) {
        fitted.icon = at(margin, box.icon.top, box.icon.width(), box.icon.height());
        textLeft = fitted.icon.right + margin;
        contentBottom = fitted.icon.bottom;
    }
    const int textWidth = std::max(clientWidth - textLeft - margin, 1);
    fitted.text = at(textLeft, box.text.top, textWidth, std::max(textHeight(textWidth), box.text.height()));
    if (box.icon.empty() || fitted.text.bottom > contentBottom)
        contentBottom = fitted.text.bottom;

    // One row of buttons, each narrowed alike when the row is too wide.
    const int count = static_cast<int>(box.buttons.size());
    int buttonHeight = 0;
    int rowWidth = 0;
    int gap = margin;
    if (count > 0) {
        int widest = 0;
        for (const BoxRect& button : box.buttons) {
            widest = std::max(widest, button.width());
            buttonHeight = std::max(buttonHeight, button.height());
        }
        if (count > 1)
            gap = std::max(std::min(margin, (clientWidth - count * widest) / (count + 1)), kMinimumMargin / 2);
        const int room = (clientWidth - gap * (count + 1)) / count;
        const int buttonWidth = std::max(std::min(widest, room), 1);
        rowWidth = count * buttonWidth + (count - 1) * gap;
        int left = std::max((clientWidth - rowWidth) / 2, 0);
        const int top = contentBottom + margin;
        for (int i = 0; i < count; ++i) {
            fitted.buttons[static_cast<size_t>(i)] = at(left, top, buttonWidth, buttonHeight);
            left += buttonWidth + gap;
        }
        contentBottom = top + buttonHeight;
    }

    // Too high for the screen: the text gives up lines, the buttons stay in view.
    const int overflow = contentBottom + margin + box.frameHeight - screenHeight;
    if (overflow > 0) {
        const int shrink = std::min(overflow, fitted.text.height() - 1);
        fitted.text.bottom -= shrink;
        for (BoxRect& button : fitted.buttons) {
            button.top -= shrink;
            button.bottom -= shrink;
        }
        contentBottom -= shrink;
    }
    const int clientHeight = contentBottom + margin;
    const int windowHeight = std::min(clientHeight + box.frameHeight, screenHeight);
    const int left = (screenWidth - windowWidth) / 2;
    const int top = std::max((screenHeight - windowHeight) / 2, 0);
    fitted.window = at(left, top, windowWidth, windowHeight);
    return fitted;
}

} // namespace pocketpc
