// Column orderings and the group sort.
#include "panel/sort_order.h"

#include <algorithm>
#include <cstdint>

namespace {

inline uint32_t unitValue(wchar_t unit)
{
    // One UTF-16 unit per wchar_t; unsigned whatever the width of wchar_t.
    return static_cast<uint32_t>(unit) & 0xFFFFu;
}

int compareUnitRuns(const wchar_t* a, size_t aLength, const wchar_t* b, size_t bLength)
{
    const size_t common = aLength < bLength ? aLength : bLength;
    for (size_t i = 0; i < common; ++i) {
        const uint32_t x = unitValue(a[i]);
        const uint32_t y = unitValue(b[i]);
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

const std::wstring& textKey(const FileEntry& entry, int column)
{
    switch (column) {
    case kColumnExt:
        return entry.extension;
    case kColumnAttr:
        return entry.attributeText;
    default:
        return entry.sortKey;
    }
}

// The sort works on small key records and moves each entry once at the end:
// an entry carries its find record and would be expensive to swap around.
struct TextKey {
    const wchar_t* units;
    size_t length;
    size_t index;
};

struct NumberKey {
    int64_t signedValue;
    uint64_t unsignedValue;
    size_t index;
};

// Puts the entry from keys[i].index at position i, in place along the cycles
// of the permutation: each entry is moved once (plus one move per cycle), and
// no second group is allocated.
template <typename Key>
void permute(std::vector<FileEntry>& group, const std::vector<Key>& keys)
{
    std::vector<char> placed(keys.size(), 0);
    for (size_t start = 0; start < keys.size(); ++start) {
        if (placed[start])
            continue;
        placed[start] = 1;
        if (keys[start].index == start)
            continue;
        FileEntry held = std::move(group[start]);
        size_t position = start;
        for (;;) {
            const size_t source = keys[position].index;
            if (source == start) {
                group[position] = std::move(held);
                break;
            }
            group[position] = std::move(group[source]);
            placed[source] = 1;
            position = source;
        }
    }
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
    default:
        order = compareUnits(textKey(a, column), textKey(b, column));
        break;
    }
    return up ? order < 0 : order > 0;
}

void sortGroup(std::vector<FileEntry>& group, int column, int flag)
{
    const size_t count = group.size();
    if (count < 2)
        return;
    const bool up = ascends(column, flag);
    if (column == kColumnSize || column == kColumnDate) {
        std::vector<NumberKey> keys(count);
        for (size_t i = 0; i < count; ++i) {
            keys[i].index = i;
            keys[i].signedValue = group[i].size;
            keys[i].unsignedValue = fileTimeValue(group[i].findData.ftLastWriteTime);
        }
        if (column == kColumnSize) {
            std::sort(keys.begin(), keys.end(), [up](const NumberKey& a, const NumberKey& b) {
                return up ? a.signedValue < b.signedValue : b.signedValue < a.signedValue;
            });
        } else {
            std::sort(keys.begin(), keys.end(), [up](const NumberKey& a, const NumberKey& b) {
                return up ? a.unsignedValue < b.unsignedValue : b.unsignedValue < a.unsignedValue;
            });
        }
        permute(group, keys);
        return;
    }
    std::vector<TextKey> keys(count);
    for (size_t i = 0; i < count; ++i) {
        const std::wstring& key = textKey(group[i], column);
        keys[i] = TextKey{key.data(), key.size(), i};
    }
    std::sort(keys.begin(), keys.end(), [up](const TextKey& a, const TextKey& b) {
        return up ? compareUnitRuns(a.units, a.length, b.units, b.length) < 0
                  : compareUnitRuns(b.units, b.length, a.units, a.length) < 0;
    });
    permute(group, keys);
}
