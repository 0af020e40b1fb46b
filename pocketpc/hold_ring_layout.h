// The ring of dots the shell draws around a held pen: how many of its dots
// show a while into the press, and where each one sits (plain code, tested
// natively).
#pragma once

namespace pocketpc {

constexpr int kHoldRingDots = 8;

// The dots shown elapsed milliseconds into a press held still, hold being
// the hold time: none for its first fifth (a tap shows nothing), then one
// more at each step, so that the ring is whole before the hold time ends
// and the menu opens.
int holdRingDotsShown(unsigned elapsed, unsigned hold);
// The interval at which one more dot shows, at least 1 millisecond.
unsigned holdRingStep(unsigned hold);

// A dot's centre as an offset from the pen, clockwise from the top.
struct RingOffset {
    int x;
    int y;
};
RingOffset holdRingDot(int index, int radius);

} // namespace pocketpc
