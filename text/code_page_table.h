// The code pages the viewer and the find files search decode in, with the
// names the code page lists show: the platform's 58, then UTF-8 and UTF-16.
#pragma once

#include <string>

class CodePageTable {
public:
    // The platform's code pages come first: list items 1 to 58 and the
    // numbers stored for them keep their meaning. The Unicode rows follow.
    static constexpr int kPlatformRowCount = 58;
    static constexpr int kRowCount = kPlatformRowCount + 3;

    static int codePage(int row);
    static const wchar_t* displayName(int row);
    // The list item of a row: "%d %s" of its code page and display name; the
    // display name alone for UTF-16, whose numbers are the program's own.
    static std::wstring itemText(int row);
};

// UTF-8 is the platform's own code page number for it, converted by the
// platform. UTF-16 is not converted by the platform at all: the decoder
// copies its units. Its two byte orders take numbers above 65535, where no
// code page of the platform lies (the platform's are 16-bit numbers), so
// that they are never confused with one the converter knows. 1200 is taken
// already: it is the table's "ANSI Unicode" row, stored and handed to the
// converter as it always was.
constexpr int kCodePageUtf8 = 65001;
constexpr int kCodePageUtf16Le = 0x10000 + 1200;
constexpr int kCodePageUtf16Be = 0x10000 + 1201;

// The code page a list item stands for: the row item - 1 for items 1 to 61;
// 0 (the platform's default) for the empty item 0, for -1 (nothing selected)
// and for any other index.
int codePageForItem(int item);
// The list item that shows a code page: row + 1 of its row, 0 when no row has it.
int itemForCodePage(int codePage);
