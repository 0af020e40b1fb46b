// Turning the device screen in a test, as a rotation does.
#pragma once

#include <functional>

namespace harness {

// Turns the screen a quarter (its width and height swapped), lets the windows
// hear of it, runs `look` on the turned screen and turns the screen upright
// again. False, with `look` not run, where the display cannot turn.
bool whileTurned(const std::function<void()>& look);

// What a test that needs the turn says when it skips.
constexpr const char* kCannotTurn = "this display cannot rotate";

} // namespace harness
