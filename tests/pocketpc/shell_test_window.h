// A plain top-level window that records the commands and setting changes it gets.
#pragma once

#include <windows.h>

#include <vector>

namespace shelltest {

struct Received {
    UINT message;
    WPARAM wParam;
};

// Records WM_COMMAND and WM_SETTINGCHANGE; destroyed with the test's windows.
HWND createRecorder(std::vector<Received>* log);

std::vector<WPARAM> commandsIn(const std::vector<Received>& log);

} // namespace shelltest
