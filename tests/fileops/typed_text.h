// Text typed as the soft input panel types it: every character a key press of
// its own through SendInput, pumped as the program's own loop pumps.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/harness/ui_script.h"
#include "tests/harness/user_input.h"

namespace typed {

// Types text into the focused control and pumps until every key has been taken.
inline void typeText(const std::wstring& text)
{
    std::vector<INPUT> keys;
    for (wchar_t c : text) {
        INPUT key = {};
        key.type = INPUT_KEYBOARD;
        key.ki.wScan = c;
        key.ki.dwFlags = KEYEVENTF_UNICODE;
        keys.push_back(key);
        key.ki.dwFlags |= KEYEVENTF_KEYUP;
        keys.push_back(key);
    }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    for (int i = 0; i < 300; ++i) {
        harness::pumpInput(10);
        if (HIWORD(GetQueueStatus(QS_KEY)) == 0)
            break;
    }
    harness::pumpInput(20);
}

// Selects the whole field with keys (End, then Shift+Home), so that typing replaces it.
inline void selectAllWithKeys()
{
    harness::pressKey(VK_END);
    harness::pressKey(VK_HOME, false, true);
}

} // namespace typed
