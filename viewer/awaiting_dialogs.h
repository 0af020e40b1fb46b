// The viewer's two nested dialogs, the Tools dialog and the find-text prompt,
// reached through these four calls. Until the dialogs themselves are linked
// in, a stand-in answers them: a handler set by whoever drives the viewer
// decides what each show stores and returns.
#pragma once

#include <windows.h>

#include <functional>

// Shows the Tools dialog owned by owner; true when it stored its settings.
bool showToolsDialog(HWND owner);
// Closes the Tools dialog if it is open.
void closeToolsDialog();
// Shows the find-text prompt owned by owner; true when it stored the find text.
bool showFindTextDialog(HWND owner);
// Closes the find-text prompt if it is open.
void closeFindTextDialog();

// The stand-in's answers: each show calls the handler (null: cancelled).
using AwaitingDialogHandler = std::function<bool(HWND owner)>;
void setToolsDialogHandler(AwaitingDialogHandler handler);
void setFindTextDialogHandler(AwaitingDialogHandler handler);
