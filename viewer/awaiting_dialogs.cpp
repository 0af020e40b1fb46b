// Stand-in for the Tools dialog and the find-text prompt.
#include "viewer/awaiting_dialogs.h"

namespace {

// Each show call passes its owner window to the handler kept here and returns that handler's
// result. A handler stays set until another replaces it.
AwaitingDialogHandler toolsHandler;
AwaitingDialogHandler findTextHandler;

bool answer(const AwaitingDialogHandler& handler, HWND owner)
{
    // Calling an empty std::function would throw, so it is tested first.
    return handler ? handler(owner) : false;
}

} // namespace

bool showToolsDialog(HWND owner)
{
    return answer(toolsHandler, owner);
}

void closeToolsDialog()
{
}

bool showFindTextDialog(HWND owner)
{
    return answer(findTextHandler, owner);
}

void closeFindTextDialog()
{
}

void setToolsDialogHandler(AwaitingDialogHandler handler)
{
    toolsHandler = std::move(handler);
}

void setFindTextDialogHandler(AwaitingDialogHandler handler)
{
    findTextHandler = std::move(handler);
}
