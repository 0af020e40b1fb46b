// The one AppState; the start-up cursor is captured before WinMain runs.
#include "common/app_state.h"

namespace {
AppState makeInitialState()
{
    AppState state;
    state.startupCursor = GetCursor();
    return state;
}
}

AppState appState = makeInitialState();
