// Filling the code page drop-down list from the table and the stored setting.
#include "dialogs/code_page_list.h"

#include "common/settings_names.h"
#include "common/typed_settings.h"
#include "text/code_page_table.h"

void fillCodePageList(HWND list)
{
    fillCodePageList(list, static_cast<int>(TypedSettings::readDword(settings::kCodePage)));
}

void fillCodePageList(HWND list, int stored)
{
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    for (int row = 0; row < CodePageTable::kRowCount; ++row) {
        const std::wstring text = CodePageTable::itemText(row);
        const LRESULT item = SendMessageW(list, CB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(text.c_str()));
        if (CodePageTable::codePage(row) == stored && item >= 0)
            SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }
}
