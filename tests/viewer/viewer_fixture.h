// The text viewer under Wine: the real frame, the real viewer dialog on a
// private device, and helpers that read its page, its pixels and its menu bar.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "common/settings_names.h"
#include "common/settings_store.h"
#include "pocketpc/pocketpc_shell.h"
#include "tests/harness/shown_dialog.h"
#include "tests/harness/user_input.h"
#include "tests/harness/when_shown.h"
#include "tests/panel/panel_fixture.h"
#include "viewer/find_text_dialog.h"
#include "viewer/tools_dialog.h"
#include "viewer/view_file_dialog.h"

namespace viewer_test {

// The viewer on the screen (the test fails when none shows).
inline ViewFileDialog& viewer()
{
    return harness::shownDialog<ViewFileDialog>("viewer");
}

// Lines "line 000\n", "line 001\n", ... of nine characters each.
inline std::string numberedLines(int count)
{
    std::string text;
    char line[16];
    for (int i = 0; i < count; ++i) {
        snprintf(line, sizeof(line), "line %03d\n", i);
        text += line;
    }
    return text;
}

class ViewerTest : public panel_test::PanelTest {
protected:
    // Opens the viewer on a device path (with a found range when first is not
    // -1) and runs work once it is on the screen; closes it afterwards unless
    // work did. Returns when the viewer has closed.
    void view(const std::wstring& path, const std::function<void(HWND)>& work, int first = -1, int last = -1)
    {
        if (!appState.frameWindow)
            start();
        ui.onDialog([work](HWND window) {
            harness::whenShown(window, [work, window] {
                UpdateWindow(window);
                work(window);
                if (viewer().dialogWindow == window)
                    SendMessageW(window, WM_CLOSE, 0, 0);
            });
        });
        if (first == -1)
            openViewer(appState.frameWindow, path);
        else
            openViewerAt(appState.frameWindow, path, first, last);
        harness::pumpMessages();
    }

    // A key at the viewer as the dialog manager's loop takes it.
    static void dialogKey(HWND dialog, WORD virtualKey)
    {
        SetFocus(dialog);
        harness::pressDialogKey(dialog, virtualKey, 40);
    }

    // Runs a command as the menu bar or a menu sends it.
    static void viewerCommand(HWND dialog, UINT command)
    {
        SendMessageW(dialog, WM_COMMAND, command, 0);
        harness::pumpMessages();
    }

    static void repaint(HWND dialog)
    {
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        harness::pumpMessages(20);
    }

    // The client-area pixel, as it is on the screen.
    static COLORREF pixel(HWND dialog, int x, int y)
    {
        HDC dc = GetDC(dialog);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(dialog, dc);
        return colour;
    }

    // How many pixels of a client rectangle have this colour.
    static int pixelsOf(HWND dialog, const RECT& area, COLORREF colour)
    {
        HDC dc = GetDC(dialog);
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += GetPixel(dc, x, y) == colour;
        ReleaseDC(dialog, dc);
        return count;
    }

    // The advance of a character in the viewer's text font.
    static int advance(HWND dialog, wchar_t ch)
    {
        HDC dc = GetDC(dialog);
        HGDIOBJ previous = SelectObject(dc, viewer().textFont);
        INT width = 0;
        GetCharWidth32W(dc, ch, ch, &width);
        SelectObject(dc, previous);
        ReleaseDC(dialog, dc);
        return width;
    }

    // The cell of character index on page line `line`: x from 3 plus the
    // advances of the line's characters before it.
    static RECT cellOf(HWND dialog, int line, int32_t index)
    {
        const ViewFileDialog& v = viewer();
        const int32_t start = v.page.pageLines[static_cast<size_t>(line)].start;
        int x = 3;
        for (int32_t i = start; i < index; ++i)
            x += advance(dialog, v.page.text[i]);
        const int top = 3 + line * v.page.lineSpacing;
        return RECT{x, top, x + advance(dialog, v.page.text[index]), top + v.page.lineSpacing};
    }

    static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    static POINT onScreen(HWND dialog, POINT client)
    {
        ClientToScreen(dialog, &client);
        return client;
    }

    // Whether a find button of the viewer's menu bar is enabled.
    static bool buttonEnabled(HWND dialog, UINT command)
    {
        HWND bar = SHFindMenuBar(dialog);
        const LRESULT state = SendMessageW(bar, TB_GETSTATE, command, 0);
        return state != -1 && (state & TBSTATE_ENABLED) != 0;
    }

    static int storedNumber(const wchar_t* name) { return SettingsStore::readDword(name); }
    static void storeNumber(const wchar_t* name, int value) { SettingsStore::writeDword(name, value); }
    static std::wstring historyName(int slot)
    {
        return SettingsStore::readText(SettingsStore::indexedName(settings::kHistoryFileName, slot).c_str(), 260);
    }
    static int historyPosition(int slot)
    {
        return storedNumber(SettingsStore::indexedName(settings::kHistoryPosition, slot).c_str());
    }
    static int historyCodePage(int slot)
    {
        return storedNumber(SettingsStore::indexedName(settings::kHistoryCodePage, slot).c_str());
    }
    static void storeHistory(int slot, const std::wstring& name, int codePage, int position)
    {
        SettingsStore::writeText(SettingsStore::indexedName(settings::kHistoryFileName, slot).c_str(), name);
        storeNumber(SettingsStore::indexedName(settings::kHistoryCodePage, slot).c_str(), codePage);
        storeNumber(SettingsStore::indexedName(settings::kHistoryPosition, slot).c_str(), position);
    }

    // The problems of the script, for a failure message.
    std::string problems() const
    {
        const std::wstring text = ui.problems();
        return std::string(text.begin(), text.end());
    }
};

} // namespace viewer_test
