// Plain candidate-by-candidate text search, exact or through a case table.
#include "text/text_search.h"

#include <algorithm>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Long texts are scanned four units at a time for candidates whose key unit
// (the pattern's first forward, its last backward) and the unit next to it
// in the pattern both fit. When folding, each of the two is the set of raw
// units whose upper case is the folded unit, so the scan needs no look-ups.
constexpr int32_t kPreimageFromLength = 1 << 16;
constexpr uint64_t kLanes = 0x0001000100010001ull;
constexpr uint64_t kHighBits = 0x8000800080008000ull;

#if defined(__SSE2__)
// Eight units at a time: each lane of a hit mask is all ones or zero.
using Lanes = __m128i;
constexpr int32_t kBlock = 8;
Lanes block(const TextUnit* at)
{
    return _mm_loadu_si128(reinterpret_cast<const Lanes*>(at));
}
Lanes allLanes()
{
    return _mm_set1_epi16(-1);
}
#endif

uint64_t word(const TextUnit* at)
{
    uint64_t value;
    memcpy(&value, at, sizeof(value));
    return value;
}

// The high bit of every zero 16-bit lane of value is set (and perhaps some
// above a zero lane, never below one), so that two such masks can be ANDed
// with no candidate lost.
uint64_t zeroLanes(uint64_t value)
{
    return (value - kLanes) & ~value & kHighBits;
}

// One to four units, any of which fits.
template <int N>
struct UnitSet {
    TextUnit units[N];
    uint64_t lanes[N];

    explicit UnitSet(const TextUnit* keys)
    {
        for (int i = 0; i < N; ++i) {
            units[i] = keys[i];
            lanes[i] = kLanes * static_cast<uint16_t>(keys[i]);
        }
    }
    bool test(TextUnit t) const
    {
        bool hit = false;
        for (int i = 0; i < N; ++i)
            hit |= t == units[i];
        return hit;
    }
    uint64_t hits(uint64_t fourUnits) const
    {
        uint64_t hit = 0;
        for (int i = 0; i < N; ++i)
            hit |= zeroLanes(fourUnits ^ lanes[i]);
        return hit;
    }
#if defined(__SSE2__)
    Lanes hits(Lanes eightUnits) const
    {
        Lanes hit = _mm_cmpeq_epi16(eightUnits, _mm_set1_epi16(static_cast<short>(units[0])));
        for (int i = 1; i < N; ++i)
            hit = _mm_or_si128(hit, _mm_cmpeq_epi16(eightUnits, _mm_set1_epi16(static_cast<short>(units[i]))));
        return hit;
    }
#endif
};

// Two units that differ in one bit, as the cases of most letters do: one
// comparison with that bit set on both sides.
struct UnitPair {
    uint16_t bit;
    uint16_t high;
    uint64_t bitLanes;
    uint64_t highLanes;

    UnitPair(TextUnit a, TextUnit b)
        : bit(static_cast<uint16_t>(static_cast<uint16_t>(a) ^ static_cast<uint16_t>(b))),
          high(static_cast<uint16_t>(static_cast<uint16_t>(a) | bit)), bitLanes(kLanes * bit),
          highLanes(kLanes * high)
    {
    }
    bool test(TextUnit t) const { return (static_cast<uint16_t>(t) | bit) == high; }
    uint64_t hits(uint64_t fourUnits) const { return zeroLanes((fourUnits | bitLanes) ^ highLanes); }
#if defined(__SSE2__)
    Lanes hits(Lanes eightUnits) const
    {
        return _mm_cmpeq_epi16(_mm_or_si128(eightUnits, _mm_set1_epi16(static_cast<short>(bit))),
                               _mm_set1_epi16(static_cast<short>(high)));
    }
#endif
};

// Any unit fits: the pattern has no second unit, or no small set holds it.
struct AnyUnit {
    uint64_t hits(uint64_t) const { return kHighBits; }
#if defined(__SSE2__)
    Lanes hits(Lanes) const { return allLanes(); }
#endif
};

// The key tested through the case table, for short texts and keys with
// more than four raw forms.
struct KeyThroughTable {
    const TextUnit* upper;
    TextUnit folded;

    bool test(TextUnit t) const { return upper[static_cast<uint16_t>(t)] == folded; }
    uint64_t hits(uint64_t) const { return kHighBits; }
#if defined(__SSE2__)
    Lanes hits(Lanes) const { return allLanes(); }
#endif
};

struct Exact {
    bool operator()(TextUnit a, TextUnit b) const { return a == b; }
};

struct Folded {
    const TextUnit* upper;
    bool operator()(TextUnit textUnit, TextUnit foldedPatternUnit) const
    {
        return upper[static_cast<uint16_t>(textUnit)] == foldedPatternUnit;
    }
};

template <class Key, class Next, class Compare>
class Scanner {
public:
    Scanner(const TextUnit* pattern, int32_t m, const TextUnit* text, Key key, Next next,
            Compare equal)
        : pattern_(pattern), m_(m), text_(text), key_(key), next_(next), equal_(equal)
    {
    }

    // First candidate start s in from .. to that matches, or -1.
    int32_t forward(int32_t from, int32_t to) const
    {
        int32_t s = from;
#if defined(__SSE2__)
        for (; to - s >= kBlock - 1; s += kBlock) {
            // With a second unit, s + 8 <= to + 1 <= n - 1 keeps both blocks inside.
            Lanes hit = key_.hits(block(text_ + s));
            if (m_ > 1)
                hit = _mm_and_si128(hit, next_.hits(block(text_ + s + 1)));
            // Two mask bits per lane; lanes in rising order.
            unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
            while (mask) {
                const int32_t k = __builtin_ctz(mask) / 2;
                if (matchesFrom(s + k))
                    return s + k;
                mask &= ~(3u << (2 * k));
            }
        }
#endif
        for (; to - s >= 3; s += 4) {
            // With a second unit, s + 4 <= to + 1 <= n - 1 keeps both words inside.
            if (!(key_.hits(word(text_ + s)) & (m_ > 1 ? next_.hits(word(text_ + s + 1)) : kHighBits)))
                continue;
            for (int32_t k = 0; k < 4; ++k) {
                if (matchesFrom(s + k))
                    return s + k;
            }
        }
        for (; s <= to; ++s) {
            if (matchesFrom(s))
                return s;
        }
        return -1;
    }

    // First candidate end e from from down to to that matches; its start, or -1.
    int32_t backward(int32_t from, int32_t to) const
    {
        int32_t e = from;
#if defined(__SSE2__)
        for (; e - to >= kBlock - 1; e -= kBlock) {
            // With a second unit, e - 8 >= to - 1 >= 0 keeps both blocks inside.
            // Lane j is the candidate end e - 7 + j.
            Lanes hit = key_.hits(block(text_ + e - (kBlock - 1)));
            if (m_ > 1)
                hit = _mm_and_si128(hit, next_.hits(block(text_ + e - kBlock)));
            unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
            while (mask) {
                const int32_t j = (31 - __builtin_clz(mask)) / 2;
                const int32_t end = e - (kBlock - 1) + j;
                if (matchesTo(end))
                    return end - m_ + 1;
                mask &= ~(3u << (2 * j));
            }
        }
#endif
        for (; e - to >= 3; e -= 4) {
            // With a second unit, e - 4 >= to - 1 >= 0 keeps both words inside.
            if (!(key_.hits(word(text_ + e - 3)) & (m_ > 1 ? next_.hits(word(text_ + e - 4)) : kHighBits)))
                continue;
            for (int32_t k = 0; k < 4; ++k) {
                if (matchesTo(e - k))
                    return e - k - m_ + 1;
            }
        }
        for (; e >= to; --e) {
            if (matchesTo(e))
                return e - m_ + 1;
        }
        return -1;
    }

private:
    bool matchesFrom(int32_t s) const
    {
        if (!key_.test(text_[s]))
            return false;
        int32_t i = 1;
        while (i < m_ && equal_(text_[s + i], pattern_[i]))
            ++i;
        return i == m_;
    }

    bool matchesTo(int32_t e) const
    {
        if (!key_.test(text_[e]))
            return false;
        int32_t k = 1;
        while (k < m_ && equal_(text_[e - k], pattern_[m_ - 1 - k]))
            ++k;
        return k == m_;
    }

    const TextUnit* pattern_;
    int32_t m_;
    const TextUnit* text_;
    Key key_;
    Next next_;
    Compare equal_;
};

template <class Key, class Next, class Compare>
int32_t run(const TextUnit* pattern, int32_t m, const TextUnit* text, int32_t n, int32_t start,
            bool backward, Key key, Next next, Compare equal)
{
    const Scanner<Key, Next, Compare> scanner(pattern, m, text, key, next, equal);
    if (!backward) {
        // Candidate starts s with s + m <= n: start .. n - m, then 0 .. start - 1.
        const int32_t last = n - m;
        int32_t found = scanner.forward(start, last);
        if (found < 0)
            found = scanner.forward(0, std::min(start - 1, last));
        return found;
    }
    // Candidate ends e with e - m + 1 >= 0: start .. m - 1, then n - 1 .. start + 1.
    const int32_t firstEnd = m - 1;
    int32_t found = scanner.backward(start, firstEnd);
    if (found < 0)
        found = scanner.backward(n - 1, std::max(start + 1, firstEnd));
    return found;
}

// The raw units that fold to unit; an empty result when more than four do.
std::vector<TextUnit> unitsFoldingTo(TextUnit unit, const TextUnit* upper)
{
    std::vector<TextUnit> units;
    for (uint32_t u = 0; u < 65536; ++u) {
        if (upper[u] == unit) {
            if (units.size() == 4)
                return {};
            units.push_back(static_cast<TextUnit>(u));
        }
    }
    return units;
}

// Calls use with the UnitSet of one to four units (three padded to four).
template <class Use>
int32_t withUnitSet(std::vector<TextUnit> units, Use use)
{
    if (units.size() == 1)
        return use(UnitSet<1>(units.data()));
    if (units.size() == 2) {
        const unsigned differ = static_cast<uint16_t>(units[0]) ^ static_cast<uint16_t>(units[1]);
        if ((differ & (differ - 1)) == 0)
            return use(UnitPair(units[0], units[1]));
        return use(UnitSet<2>(units.data()));
    }
    units.resize(4, units[0]);
    return use(UnitSet<4>(units.data()));
}

} // namespace

int32_t searchText(const TextUnit* pattern, int32_t patternLength, const TextUnit* text,
                   int32_t length, int32_t start, bool backward, const TextUnit* upperCase)
{
    const int32_t m = patternLength;
    const int32_t n = length;
    if (!pattern || !text || m <= 0 || n <= 0 || start < 0 || start >= n || m > n)
        return -1;
    // The key unit and the one next to it in the pattern, in scan order.
    const int32_t keyAt = backward ? m - 1 : 0;
    const int32_t nextAt = backward ? m - 2 : 1;
    if (!upperCase) {
        const UnitSet<1> key(pattern + keyAt);
        if (m == 1)
            return run(pattern, m, text, n, start, backward, key, AnyUnit{}, Exact{});
        return run(pattern, m, text, n, start, backward, key, UnitSet<1>(pattern + nextAt), Exact{});
    }
    std::vector<TextUnit> folded(pattern, pattern + m);
    for (TextUnit& unit : folded)
        unit = upperCase[static_cast<uint16_t>(unit)];
    const Folded equal{upperCase};
    std::vector<TextUnit> keyUnits;
    std::vector<TextUnit> nextUnits;
    if (n >= kPreimageFromLength) {
        keyUnits = unitsFoldingTo(folded[keyAt], upperCase);
        if (m > 1)
            nextUnits = unitsFoldingTo(folded[nextAt], upperCase);
    }
    if (keyUnits.empty()) {
        return run(folded.data(), m, text, n, start, backward,
                   KeyThroughTable{upperCase, folded[keyAt]}, AnyUnit{}, equal);
    }
    return withUnitSet(keyUnits, [&](auto key) {
        if (nextUnits.empty())
            return run(folded.data(), m, text, n, start, backward, key, AnyUnit{}, equal);
        return withUnitSet(nextUnits, [&](auto next) {
            return run(folded.data(), m, text, n, start, backward, key, next, equal);
        });
    });
}

int32_t findTextOfferLength(const TextUnit* copied, int32_t length, int32_t limit)
{
    const int32_t most = std::max(std::min(length, limit), 0);
    for (int32_t i = 0; i < most; ++i) {
        if (copied[i] == kLineFeed || copied[i] == 0x000D || copied[i] == 0)
            return i;
    }
    return most;
}
