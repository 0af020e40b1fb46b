// Placing one entry in the list's order.
#include "panel/list_order.h"

#include <cstddef>

#include "panel/entry_rules.h"

ListOrder orderAfterSort(const DirectoryModel& model, int column)
{
    ListOrder order;
    if (column < 0 || column >= kColumnCount)
        return order;
    order.column = column;
    order.flag = model.sortDirections[column];
    return order;
}

int placeInOrder(DirectoryModel& model, int row, const ListOrder& order)
{
    if (row < 0 || row >= model.entryCount())
        return row;
    const bool directory = row < model.dirCount();
    EntryGroup& group = directory ? model.dirs : model.files;
    const EntryGroup& rows = group;  // read-only: reading marks no sort numbers stale
    const size_t at = static_cast<size_t>(directory ? row : row - model.dirCount());
    const size_t first = directory && !rows.empty() && isParentEntry(rows.front()) ? 1 : 0;
    if (at < first)
        return row;
    // Directories are ordered by name unless the Date column was sorted.
    const int column = directory && order.column != kColumnDate ? kColumnName : order.column;
    const FileEntry& placed = rows[at];
    // The other rows, counted without the placed one: place p is row p
    // before it and row p + 1 from it on. The first place whose entry the
    // placed one comes before is where it goes.
    size_t low = first;
    size_t high = rows.size() - 1;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const FileEntry& other = rows[middle < at ? middle : middle + 1];
        if (comesBefore(placed, other, column, order.flag))
            high = middle;
        else
            low = middle + 1;
    }
    group.moveRow(at, low);
    return static_cast<int>(directory ? low : low + static_cast<size_t>(model.dirCount()));
}
