// The ring of dots around a held pen: when its dots show and where they sit.
#include "pocketpc/hold_ring_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

using pocketpc::holdRingDotsShown;
using pocketpc::kHoldRingDots;

TEST(HoldRingLayout, NothingForATapThenOneDotAtATimeWholeBeforeTheHoldEnds)
{
    const struct {
        unsigned elapsed;
        unsigned hold;
        int dots;
    } cases[] = {
        {0, 500, 0},   {99, 500, 0},  {100, 500, 1}, {149, 500, 1}, {150, 500, 2},
        {449, 500, 7}, {450, 500, 8}, {499, 500, 8}, {60000, 500, 8},
        // No hold time at all, or one too short for the dots one by one: whole at once.
        {0, 0, kHoldRingDots}, {0, 7, 0}, {1, 7, kHoldRingDots},
    };
    for (const auto& c : cases)
        EXPECT_EQ(holdRingDotsShown(c.elapsed, c.hold), c.dots) << c.elapsed << " of " << c.hold;
    // Every hold time gets the whole ring before it ends.
    for (unsigned hold : {1u, 7u, 10u, 100u, 500u, 1000u, 1237u})
        EXPECT_EQ(holdRingDotsShown(hold - 1, hold), kHoldRingDots) << hold;
}

TEST(HoldRingLayout, DotsSitApartOnTheCircleClockwiseFromTheTop)
{
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < kHoldRingDots; ++i) {
        const pocketpc::RingOffset at = pocketpc::holdRingDot(i, 12);
        EXPECT_NEAR(std::hypot(at.x, at.y), 12.0, 0.75) << i;
        seen.insert({at.x, at.y});
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kHoldRingDots));
    EXPECT_EQ(pocketpc::holdRingDot(0, 12).y, -12);
    EXPECT_GT(pocketpc::holdRingDot(1, 12).x, 0);
}

} // namespace
