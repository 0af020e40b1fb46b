// The order the list shows its rows in, and putting one entry where that
// order wants it (a new or renamed entry joins its group in place).
#pragma once

#include "panel/directory_model.h"
#include "panel/sort_order.h"

// A listing orders both groups by name ascending; a column sort by its
// column in the direction its tap gave.
struct ListOrder {
    int column = kColumnName;
    int flag = 0;
};

// The order after a column sort of the model by column (its flag as the
// sort left it).
ListOrder orderAfterSort(const DirectoryModel& model, int column);

// Moves the entry at row among the other rows of its group to where order
// puts it (after any entries it ties with), the rest of the group being in
// that order already; the parent entry stays first. Returns the entry's new
// row, or row itself when it is not one of the model's.
int placeInOrder(DirectoryModel& model, int row, const ListOrder& order);
