// The ring's timing and geometry.
#include "pocketpc/hold_ring_layout.h"

#include <cmath>

namespace pocketpc {

namespace {

unsigned firstDotAt(unsigned hold)
{
    return hold / 5;
}

} // namespace

unsigned holdRingStep(unsigned hold)
{
    const unsigned step = (hold - firstDotAt(hold)) / kHoldRingDots;
    return step > 0 ? step : 1;
}

int holdRingDotsShown(unsigned elapsed, unsigned hold)
{
    if (elapsed < firstDotAt(hold))
        return 0;
    // Too short a time to show them one by one: all at once.
    if (hold - firstDotAt(hold) < static_cast<unsigned>(kHoldRingDots))
        return kHoldRingDots;
    const unsigned shown = 1 + (elapsed - firstDotAt(hold)) / holdRingStep(hold);
    return shown < static_cast<unsigned>(kHoldRingDots) ? static_cast<int>(shown) : kHoldRingDots;
}

RingOffset holdRingDot(int index, int radius)
{
    const double angle = 2.0 * 3.14159265358979323846 * index / kHoldRingDots;
    return RingOffset{static_cast<int>(std::lround(radius * std::sin(angle))),
                      static_cast<int>(std::lround(-radius * std::cos(angle)))};
}

} // namespace pocketpc
