// The ten orderings of file entries: five columns, each in two directions.
// Texts compare by UTF-16 unit as unsigned values, with no locale; there is no
// tie-break, so entries with equal keys have no defined relative order.
#pragma once

#include <cstddef>

#include "panel/entry_group.h"
#include "panel/file_entry.h"

enum ListColumn : int {
    kColumnName = 0,
    kColumnExt = 1,
    kColumnSize = 2,
    kColumnDate = 3,
    kColumnAttr = 4,
    kColumnCount = 5
};

// <0, 0 or >0: unit by unit as unsigned 16-bit values; a prefix comes first.
int compareUnits(const std::wstring& a, const std::wstring& b);

// True when a must stand strictly before b under the column's ordering for
// the direction flag (0 or 1): Name, Ext and Attr ascend for 0; Size and
// Date put the largest and newest first for 0.
bool comesBefore(const FileEntry& a, const FileEntry& b, int column, int flag);

// Orders the rows of one group from firstRow on by the column's ordering for
// the flag; the rows before firstRow stay where they are. Only the row order
// is rewritten: no entry moves.
void sortGroup(EntryGroup& group, int column, int flag, size_t firstRow = 0);
