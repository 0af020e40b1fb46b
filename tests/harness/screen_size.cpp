// Display changes for the tests.
#include "tests/harness/screen_size.h"

#include <windows.h>

#include "tests/harness/ui_script.h"

namespace harness {

bool setScreenSize(int width, int height)
{
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    // Only the fields flagged here are taken from the mode, so the colour depth and refresh rate
    // are not requested.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const bool changed = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
    // Lets this thread's windows handle the size messages before the caller looks at them.
    pumpMessages(50);
    return changed;
}

} // namespace harness
