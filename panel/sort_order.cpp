// Column orderings and the group sort.
#include "panel/sort_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

inline uint32_t unitValue(wchar_t unit)
{
    // One UTF-16 unit per wchar_t; unsigned whatever the width of wchar_t.
    return static_cast<uint32_t>(unit) & 0xFFFFu;
}

inline uint32_t loweredValue(wchar_t unit)
{
    const uint32_t value = unitValue(unit);
    return value - 'A' < 26 ? value + ('a' - 'A') : value;
}

// The first index below common at which a and b differ, passing equal runs
// eight bytes at a time (keys of one directory tend to share long
// beginnings); common when they do not differ there.
inline size_t firstDifference(const wchar_t* a, const wchar_t* b, size_t common)
{
    constexpr size_t perChunk = sizeof(uint64_t) / sizeof(wchar_t);
    size_t i = 0;
    for (; i + perChunk <= common; i += perChunk) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y)
            break;
    }
    for (; i < common; ++i) {
        if (unitValue(a[i]) != unitValue(b[i]))
            break;
    }
    return i;
}

int compareUnitRuns(const wchar_t* a, size_t aLength, const wchar_t* b, size_t bLength)
{
    const size_t common = aLength < bLength ? aLength : bLength;
    const size_t i = firstDifference(a, b, common);
    if (i < common)
        return unitValue(a[i]) < unitValue(b[i]) ? -1 : 1;
    if (aLength == bLength)
        return 0;
    return aLength < bLength ? -1 : 1;
}

// The same over the runs with A to Z lowered, as the sort keys of names
// compare: units equal as they stand are equal lowered, so only from the
// first difference on are they lowered one by one.
int compareLoweredRuns(const wchar_t* a, size_t aLength, const wchar_t* b, size_t bLength)
{
    const size_t common = aLength < bLength ? aLength : bLength;
    for (size_t i = firstDifference(a, b, common); i < common; ++i) {
        const uint32_t x = loweredValue(a[i]);
        const uint32_t y = loweredValue(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (aLength == bLength)
        return 0;
    return aLength < bLength ? -1 : 1;
}

// Ascending means smallest key first.
bool ascends(int column, int flag)
{
    return (column == kColumnSize || column == kColumnDate) ? flag != 0 : flag == 0;
}

// The text a column sorts by: the extension (held lowered), the attribute
// text, or for Name the name itself, which the comparison lowers.
std::wstring_view textKey(const FileEntry& entry, int column)
{
    switch (column) {
    case kColumnExt:
        return entry.extension();
    case kColumnAttr:
        return entry.attributeText();
    default:
        return entry.isParent ? entry.displayName() : entry.findData.cFileName.view();
    }
}

int compareTextKeys(const wchar_t* a, size_t aLength, const wchar_t* b, size_t bLength, int column)
{
    return column == kColumnName ? compareLoweredRuns(a, aLength, b, bLength)
                                 : compareUnitRuns(a, aLength, b, bLength);
}

// The sort orders small key records, each carrying its entry's storage index,
// and then writes those indexes as the new row order; the records start in
// row order. Number keys come from the group's dense copies of the sizes and
// times. Text keys are read from the entries in storage order, which walks
// them front to back whatever the rows look like, and placed by row.
using NumberKey = EntryGroup::NumberKey;
using TextKey = EntryGroup::TextKey;

// Function objects rather than functions, so that the sort inlines them.
struct NumberBefore {
    bool operator()(const NumberKey& a, const NumberKey& b) const { return a.value < b.value; }
};
// A packed key: the value, made to fit 32 bits, above the storage index. Only
// the value takes part in the comparison, so the sort sees exactly the
// comparisons it would see on the full keys.
struct PackedBefore {
    bool operator()(uint64_t a, uint64_t b) const { return (a >> 32) < (b >> 32); }
};
struct TextBefore {
    bool operator()(const TextKey& a, const TextKey& b) const
    {
        return compareUnitRuns(a.units, a.length, b.units, b.length) < 0;
    }
};
struct TextAfter {
    bool operator()(const TextKey& a, const TextKey& b) const
    {
        return compareUnitRuns(b.units, b.length, a.units, a.length) < 0;
    }
};
struct LoweredBefore {
    bool operator()(const TextKey& a, const TextKey& b) const
    {
        return compareLoweredRuns(a.units, a.length, b.units, b.length) < 0;
    }
};
struct LoweredAfter {
    bool operator()(const TextKey& a, const TextKey& b) const
    {
        return compareLoweredRuns(b.units, b.length, a.units, a.length) < 0;
    }
};

// Sorts the key records. Records already strictly in order, or strictly in
// the reverse order, have only the one sorted order std::sort could give (no
// two equal keys that it might place either way): a header tap that merely
// reverses the rows then costs one pass.
template <typename Key, typename Before>
void sortKeys(Key* keys, size_t count, Before before)
{
    bool forward = true;
    bool backward = true;
    for (size_t i = 1; i < count && (forward || backward); ++i) {
        if (forward && !before(keys[i - 1], keys[i]))
            forward = false;
        if (backward && !before(keys[i], keys[i - 1]))
            backward = false;
    }
    if (forward)
        return;
    if (backward)
        std::reverse(keys, keys + count);
    else
        std::sort(keys, keys + count, before);
}

} // namespace

int compareUnits(const std::wstring& a, const std::wstring& b)
{
    return compareUnitRuns(a.data(), a.size(), b.data(), b.size());
}

bool comesBefore(const FileEntry& a, const FileEntry& b, int column, int flag)
{
    const bool up = ascends(column, flag);
    int order = 0;
    switch (column) {
    case kColumnSize:
        order = a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
        break;
    case kColumnDate: {
        const uint64_t x = fileTimeValue(a.findData.ftLastWriteTime);
        const uint64_t y = fileTimeValue(b.findData.ftLastWriteTime);
        order = x < y ? -1 : (x > y ? 1 : 0);
        break;
    }
    default: {
        const std::wstring_view x = textKey(a, column);
        const std::wstring_view y = textKey(b, column);
        order = compareTextKeys(x.data(), x.size(), y.data(), y.size(), column);
        break;
    }
    }
    return up ? order < 0 : order > 0;
}

void sortGroup(EntryGroup& group, int column, int flag, size_t firstRow)
{
    std::vector<uint32_t>& order = group.order_;
    if (firstRow >= order.size() || order.size() - firstRow < 2)
        return;
    const size_t count = order.size() - firstRow;
    uint32_t* rows = order.data() + firstRow;
    const bool up = ascends(column, flag);

    if (column == kColumnSize || column == kColumnDate) {
        group.renewNumbers();
        // Ascending order of the value is the ascending ordering: a signed size
        // has its sign bit flipped.
        const bool bySize = column == kColumnSize;
        const int64_t* sizes = group.sizes_.data();
        const uint64_t* times = group.times_.data();
        const auto valueAt = [bySize, sizes, times](uint32_t index) {
            return bySize ? static_cast<uint64_t>(sizes[index]) ^ (uint64_t{1} << 63) : times[index];
        };
        // The values of a group usually lie within 2^32 of each other (sizes
        // of ordinary files): then each key is one 64-bit word, value and
        // index, and the sort moves half as much.
        // The bounds are taken over the whole storage, front to back (a row
        // kept out of the sort only widens them).
        uint64_t low = ~uint64_t{0};
        uint64_t high = 0;
        const uint32_t stored = static_cast<uint32_t>(group.storage_.size());
        for (uint32_t index = 0; index < stored; ++index) {
            const uint64_t value = valueAt(index);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        if (high - low <= 0xFFFFFFFFu) {
            std::vector<uint64_t> keys(count);
            for (size_t i = 0; i < count; ++i) {
                const uint64_t value = valueAt(rows[i]);
                keys[i] = ((up ? value - low : high - value) << 32) | rows[i];
            }
            sortKeys(keys.data(), count, PackedBefore());
            for (size_t i = 0; i < count; ++i)
                rows[i] = static_cast<uint32_t>(keys[i]);
            return;
        }
        // A descending ordering takes the complement.
        const uint64_t flip = up ? 0 : ~uint64_t{0};
        std::vector<NumberKey> keys(count);
        for (size_t i = 0; i < count; ++i)
            keys[i] = NumberKey{valueAt(rows[i]) ^ flip, rows[i]};
        sortKeys(keys.data(), count, NumberBefore());
        for (size_t i = 0; i < count; ++i)
            rows[i] = keys[i].index;
        return;
    }

    const auto& storage = group.storage_;
    // keySlot[index]: the position of the key of the entry stored at index, or
    // count for an entry in a row before firstRow.
    std::vector<uint32_t> keySlot(storage.size(), static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i)
        keySlot[rows[i]] = static_cast<uint32_t>(i);
    std::vector<TextKey> keySpace(count);
    TextKey* keys = keySpace.data();
    for (size_t index = 0; index < storage.size(); ++index) {
        const uint32_t slot = keySlot[index];
        if (slot == count)
            continue;
        const std::wstring_view key = textKey(storage[index], column);
        keys[slot] = TextKey{key.data(), static_cast<uint32_t>(key.size()), static_cast<uint32_t>(index)};
    }
    if (column == kColumnName && up)
        sortKeys(keys, count, LoweredBefore());
    else if (column == kColumnName)
        sortKeys(keys, count, LoweredAfter());
    else if (up)
        sortKeys(keys, count, TextBefore());
    else
        sortKeys(keys, count, TextAfter());
    for (size_t i = 0; i < count; ++i)
        rows[i] = keys[i].index;
}
