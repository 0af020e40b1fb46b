// The drop-down list of code pages shared by the Tools and find files dialogs.
#pragma once

#include <windows.h>

// Fills an empty, unsorted combo box with the empty item and the code pages
// of the table, and selects the item of the stored "Code_Page" (the empty
// item when no row has it, or the stored value is not a number).
void fillCodePageList(HWND list);
// The same with the item of this code page selected.
void fillCodePageList(HWND list, int codePage);
