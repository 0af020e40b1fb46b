// Renumbering the rows that stay after a removal.
#include "panel/row_renumbering.h"

#include <cstddef>

// Walks both ascending lists once with one shared cursor: rows 1, 3, 5 with 3 removed give 1 and
// 4, since only 5 has a removed row before it.
std::vector<int> survivingRows(const std::vector<int>& rows, const std::vector<int>& removed)
{
    std::vector<int> survivors;
    size_t removedBefore = 0;
    for (int row : rows) {
        while (removedBefore < removed.size() && removed[removedBefore] < row)
            ++removedBefore;
        if (removedBefore < removed.size() && removed[removedBefore] == row)
            continue;
        survivors.push_back(row - static_cast<int>(removedBefore));
    }
    return survivors;
}
