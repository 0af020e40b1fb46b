// The code page rows, in the order the lists show them.
#include "text/code_page_table.h"

namespace {

// Answers code page look-ups from one constant array, by row or by list item. Rows count from 0
// and list items from 1, which leaves item 0 for the platform's default. Indexes outside the table
// give 0 or an empty string, and the two item functions at the end undo each other for every row.
struct CodePageRow {
    int codePage;
    const wchar_t* name;
};

// The fixed size rejects surplus rows at compile time, but a shortfall would compile and leave
// zeroed rows with a null name, so change kRowCount together with the rows.
const CodePageRow kRows[CodePageTable::kRowCount] = {
    {437, L"OEM MS-DOS US"},
    {708, L"OEM Arabic"},
    {709, L"OEM Arabic"},
    {710, L"OEM Arabic"},
    {720, L"OEM Arabic"},
    {737, L"OEM Greek"},
    {775, L"OEM Baltic"},
    {850, L"OEM MS-DOS Multilingual (Latin I)"},
    {852, L"OEM MS-DOS (Latin II)"},
    {855, L"OEM IBM Cyrillic"},
    {857, L"OEM IBM Turkish"},
    {858, L"OEM MS-DOS Multilingual (Latin I + Euro)"},
    {860, L"OEM MS-DOS Portuguese"},
    {861, L"OEM MS-DOS Icelandic"},
    {862, L"OEM Hebrew"},
    {863, L"OEM MS-DOS Canadian-French"},
    {864, L"OEM Arabic"},
    {865, L"OEM MS-DOS Nordic"},
    {866, L"OEM MS-DOS Russian"},
    {869, L"OEM MS-DOS Modern Greek"},
    {874, L"ANSI & OEM Thai"},
    {932, L"ANSI & OEM Japanese Shift-JIS"},
    {936, L"ANSI & OEM ANSI & OEM Chinese"},
    {949, L"ANSI & OEM Korean"},
    {950, L"ANSI & OEM ANSI & OEM Chinese"},
    {1200, L"ANSI Unicode"},
    {1250, L"ANSI MS Windows Central European"},
    {1251, L"ANSI MS Windows Cyrillic"},
    {1252, L"ANSI MS Windows US"},
    {1253, L"ANSI MS Windows Greek"},
    {1254, L"ANSI MS Windows Turkish"},
    {1255, L"ANSI Hebrew"},
    {1256, L"ANSI Arabic"},
    {1257, L"ANSI Baltic"},
    {1258, L"ANSI & OEM Vietnamese"},
    {1361, L"ANSI & OEM Korean"},
    {20000, L"CNS - Taiwan"},
    {20001, L"TCA - Taiwan"},
    {20002, L"E-Ten - Taiwan"},
    {20003, L"IBM5550 - Taiwan"},
    {20004, L"TeleText - Taiwan"},
    {20005, L"Wang - Taiwan"},
    {20127, L"US ASCII"},
    {20261, L"T.61"},
    {20269, L"ISO ISO-6937"},
    {20866, L"Ukrainian - KOI8-U"},
    {21027, L"Ext Alpha Lowercase"},
    {21866, L"Ukranian - KOI8"},
    {28591, L"ISO 8859-1 Latin I"},
    {28592, L"ISO 8859-2 Eastern Europe"},
    {28593, L"ISO 8859-3 Turkish"},
    {28594, L"ISO 8859-4 Baltic"},
    {28595, L"ISO 8859-5 Cyrillic"},
    {28596, L"ISO 8859-6 Arabic"},
    {28597, L"ISO 8859-7 Greek"},
    {28598, L"ISO 8859-8 Hebrew"},
    {28599, L"ISO 8859-9 Latin Alphabet No.5"},
    {29001, L"Europa 3"},
    {kCodePageUtf8, L"UTF-8"},
    {kCodePageUtf16Le, L"UTF-16 LE"},
    {kCodePageUtf16Be, L"UTF-16 BE"},
};

bool validRow(int row)
{
    return row >= 0 && row < CodePageTable::kRowCount;
}

} // namespace

int CodePageTable::codePage(int row)
{
    // No row holds 0, so a result of 0 always means the row was out of range.
    return validRow(row) ? kRows[row].codePage : 0;
}

const wchar_t* CodePageTable::displayName(int row)
{
    return validRow(row) ? kRows[row].name : L"";
}

std::wstring CodePageTable::itemText(int row)
{
    if (!validRow(row))
        return std::wstring();
    // UTF-16's numbers are the program's own and mean nothing to the user.
    if (kRows[row].codePage == kCodePageUtf16Le || kRows[row].codePage == kCodePageUtf16Be)
        return kRows[row].name;
    // The number tells apart rows that share a name, such as 708 and 709; row 0 gives "437 OEM
    // MS-DOS US".
    return std::to_wstring(kRows[row].codePage) + L" " + kRows[row].name;
}

int codePageForItem(int item)
{
    // Item 61 reads row 60, UTF-16 BE, the last one.
    return item >= 1 && item <= CodePageTable::kRowCount ? kRows[item - 1].codePage : 0;
}

int itemForCodePage(int codePage)
{
    // The first row wins; no code page appears twice.
    for (int row = 0; row < CodePageTable::kRowCount; ++row) {
        // 1252 is found at row 28 and gives item 29.
        if (kRows[row].codePage == codePage)
            return row + 1;
    }
    // Code page 0 ends here too, matching the 0 that codePageForItem gives for item 0.
    return 0;
}
