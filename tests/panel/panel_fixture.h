// The file panel under Wine: the real frame and list window on a private
// device, with helpers that act and read through the list view itself.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "common/app_state.h"
#include "app/frame_window.h"
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "panel/file_list_window.h"
#include "resources/resource_ids.h"
#include "tests/harness/device_test.h"
#include "tests/harness/list_reader.h"
#include "tests/harness/user_input.h"

namespace panel_test {

class PanelTest : public harness::DeviceTest {
protected:
    // Starts the program's frame, which builds the list of the stored directory.
    FileListWindow& start()
    {
        EXPECT_TRUE(initInstance(GetModuleHandleW(nullptr), SW_SHOW));
        harness::pumpMessages();
        EXPECT_NE(appState.fileList, nullptr);
        return *appState.fileList;
    }

    // Ends the program as Exit does, and starts it again.
    FileListWindow& restart()
    {
        SendMessageW(appState.frameWindow, WM_CLOSE, 0, 0);
        harness::pumpMessages();
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        UnregisterClassW(L"POMLI", GetModuleHandleW(nullptr));
        return start();
    }

public:
    static HWND list() { return appState.fileList->window(); }

protected:

    static int rowCount() { return harness::listRowCount(list()); }
    static std::wstring cell(int row, int column) { return harness::listCell(list(), row, column); }

    // Name and Ext of every row, as "name|ext".
    static std::vector<std::wstring> rows()
    {
        std::vector<std::wstring> result;
        for (int row = 0; row < rowCount(); ++row)
            result.push_back(cell(row, 0) + L"|" + cell(row, 1));
        return result;
    }

    static std::wstring status()
    {
        wchar_t text[200] = L"";
        SendMessageW(appState.fileList->statusWindow(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }

    static std::wstring caption() { return harness::windowText(appState.frameWindow); }

    // Asked of the list view's own walk, not of the program's shortcut.
    static std::vector<int> selected() { return harness::listSelectedRows(list()); }
    static int selectionMark() { return static_cast<int>(SendMessageW(list(), LVM_GETSELECTIONMARK, 0, 0)); }

    static POINT rowPoint(int row) { return harness::listRowPoint(list(), row); }

    // A stylus tap on a row, through the real input path.
    static void tap(int row)
    {
        SendMessageW(list(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        harness::focusWindow(list());
        harness::tapAt(list(), rowPoint(row));
    }

    // A tap with Ctrl or Shift held: adds a row to the selection, or a range.
    static void tapWith(WORD heldKey, int row)
    {
        SendMessageW(list(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        harness::focusWindow(list());
        harness::tapWithKeyAt(list(), rowPoint(row), heldKey);
    }

    static void doubleTap(int row)
    {
        SendMessageW(list(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        harness::focusWindow(list());
        harness::doubleTapAt(list(), rowPoint(row));
        harness::pumpInput(20);
    }

    // Selects exactly these rows, the first becoming the selection mark (none
    // for no rows), as a selection by the user leaves the list.
    static void selectRows(const std::vector<int>& selection)
    {
        LVITEMW clear = {};
        clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
        for (int row : selection) {
            LVITEMW item = {};
            item.stateMask = LVIS_SELECTED;
            item.state = LVIS_SELECTED;
            SendMessageW(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        }
        SendMessageW(list(), LVM_SETSELECTIONMARK, 0, selection.empty() ? -1 : selection.front());
        appState.fileList->selectionChanged();
    }

    // Tap-and-hold over a row.
    static void holdOn(int row)
    {
        SendMessageW(list(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        harness::focusWindow(list());
        harness::holdAt(list(), rowPoint(row));
    }

    // A key pressed at the list, as the keyboard sends it.
    static void key(WORD virtualKey, bool ctrl = false, bool shift = false)
    {
        harness::focusWindow(list());
        harness::pressKey(virtualKey, ctrl, shift);
    }

    static void command(UINT id)
    {
        SendMessageW(list(), WM_COMMAND, id, 0);
        harness::pumpMessages();
    }

    // The command texts of a menu the script met, separators as "-".
    static std::vector<std::wstring> menuTexts(const harness::Seen& seen)
    {
        std::vector<std::wstring> texts;
        for (const harness::MenuItemSeen& item : seen.items)
            texts.push_back(item.separator ? L"-" : item.text);
        return texts;
    }

    // A file of a path too long for the plain calls.
    static void makeLongFile(const std::wstring& devicePath, const std::string& bytes)
    {
        const std::wstring path = L"\\\\?\\" + harness::deviceDrive() + devicePath;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    static bool longExists(const std::wstring& devicePath)
    {
        const std::wstring path = L"\\\\?\\" + harness::deviceDrive() + devicePath;
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    static void storeText(const wchar_t* name, const std::wstring& value) { SettingsStore::writeText(name, value); }
    static std::wstring storedText(const wchar_t* name) { return SettingsStore::readText(name, 260); }
};

using Rows = std::vector<std::wstring>;

} // namespace panel_test
