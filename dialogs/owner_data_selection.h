// Moving an owner-data list view's selection at the cost of the rows that
// are selected, not of the list's length; and reading and setting the
// selected rows at that cost.
#pragma once

#include <windows.h>

#include <vector>

// The list's selected rows, ascending.
std::vector<int> listSelectedRows(HWND list);
// Selects or deselects one row; its focus and the selection mark stay.
void setListRowSelected(HWND list, int row, bool selected);
// Sets or clears the selection (and clears the focus, with withFocus) of
// every row of the list in one change.
void setEveryListRowSelected(HWND list, bool selected, bool withFocus);
// Clears the selection of these rows of the list: a few one by one, many as
// one change of every row.
void unselectListRows(HWND list, const std::vector<int>& rows);

// Wine's owner-data list view clears a selection by visiting every row,
// unless nothing is selected: at 100,000 rows one key press or tap took tens
// of seconds. A list's subclass procedure hands every message through
// beforeMessage and afterMessage around the list view's own handling: before
// the list view makes a new selection of one row or of a range (a move key
// or a tap, with or without Shift but not with Ctrl; a right tap away from
// the selection), the few selected rows are cleared here, one by one.
//
// A plain press on a selected row keeps the selection: the pen held there
// opens the menu for all of it. Only the release of that press over the same
// row leaves the row alone selected, so the rows are cleared then instead.
class OwnerDataSelection {
public:
    // Returns the rows it cleared, for afterMessage.
    std::vector<int> beforeMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    // A key that moved nothing (Home on the first row) leaves the rows it
    // would have replaced selected.
    static void afterMessage(HWND list, UINT message, const std::vector<int>& cleared);

private:
    int pressedSelectedRow_ = -1;
};
