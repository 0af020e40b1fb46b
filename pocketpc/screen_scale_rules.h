// The device screen's scale: every fixed pixel number of a layout is given
// at the QVGA screen's 96 dots per inch and drawn at the screen's own
// (a VGA device runs at 192, twice as large). Plain code, tested natively.
#pragma once

namespace pocketpc {

// The dots per inch the fixed numbers are written for.
constexpr int kQvgaDpi = 96;

// qvgaPixels drawn at dpi (rounded to the nearest pixel, away from zero at a
// half), and back; a dpi of 0 or less counts as 96. Results are kept within
// the range of int.
int scaleToDpi(int qvgaPixels, int dpi);
int unscaleFromDpi(int pixels, int dpi);

// The screen's dots per inch that scaled() and unscaled() use: 96 until the
// shell layer has read the screen's (it does as it starts).
void setScreenDpi(int dpi);
int screenDpi();

// A fixed layout number at the screen's scale: every layout passes its
// pixel numbers through this one function.
int scaled(int qvgaPixels);
// A width on the screen in QVGA pixels, as stored settings keep widths.
int unscaled(int pixels);

// A fixed layout number that reads as its scaled value wherever an int is
// wanted: kMargin{3} is 3 pixels at 96 dots per inch and 6 at 192.
struct ScaledPixels {
    int qvga;
    operator int() const { return scaled(qvga); }
};

} // namespace pocketpc
