// Program entry.
#include "app/frame_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand)
{
    // Without a frame, nothing here would post the WM_QUIT that ends the loop.
    if (!initInstance(instance, showCommand))
        return 0;
    return runMessageLoop();
}
