// Turning the device screen in a test, as a rotation does.
#pragma once

namespace harness {

// Changes the display to width x height and lets the windows hear of it;
// false where the display cannot change.
bool setScreenSize(int width, int height);

} // namespace harness
