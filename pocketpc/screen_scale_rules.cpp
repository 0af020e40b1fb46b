// The screen's scale for fixed layout numbers.
#include "pocketpc/screen_scale_rules.h"

#include <climits>
#include <cstdint>

namespace pocketpc {

namespace {

// Converts layout numbers between 96 dots per inch and the screen's own, through one rounding
// helper and one stored dpi that setScreenDpi replaces.
int dpiInUse = kQvgaDpi;

int validDpi(int dpi)
{
    return dpi > 0 ? dpi : kQvgaDpi;
}

// value * numerator / denominator rounded to the nearest, halves away from zero.
int ratio(int value, int numerator, int denominator)
{
    const int64_t product = int64_t{value} * numerator;
    const int64_t half = denominator / 2;
    // Division truncates towards zero, so a negative product is rounded by its magnitude: at 144
    // dpi 3 gives (432 + 48) / 96 = 5, and -3 gives -5.
    const int64_t result = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    if (result > INT_MAX)
        return INT_MAX;
    if (result < INT_MIN)
        return INT_MIN;
    return static_cast<int>(result);
}

} // namespace

int scaleToDpi(int qvgaPixels, int dpi)
{
    return ratio(qvgaPixels, validDpi(dpi), kQvgaDpi);
}

int unscaleFromDpi(int pixels, int dpi)
{
    return ratio(pixels, kQvgaDpi, validDpi(dpi));
}

void setScreenDpi(int dpi)
{
    dpiInUse = validDpi(dpi);
}

int screenDpi()
{
    return dpiInUse;
}

int scaled(int qvgaPixels)
{
    return scaleToDpi(qvgaPixels, dpiInUse);
}

int unscaled(int pixels)
{
    return unscaleFromDpi(pixels, dpiInUse);
}

} // namespace pocketpc
