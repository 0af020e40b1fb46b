// The 58 code pages the viewer and the find files search decode in, with the
// names the code page lists show.
#pragma once

#include <string>

class CodePageTable {
public:
    static constexpr int kRowCount = 58;

    static int codePage(int row);
    static const wchar_t* displayName(int row);
    // The list item of a row: "%d %s" of its code page and display name.
    static std::wstring itemText(int row);
};

// The code page a list item stands for: the row item - 1 for items 1 to 58;
// 0 (the platform's default) for the empty item 0, for -1 (nothing selected)
// and for any other index.
int codePageForItem(int item);
// The list item that shows a code page: row + 1 of its row, 0 when no row has it.
int itemForCodePage(int codePage);
