// The layer's hooks on sent messages set aside for one costly call.
#include "pocketpc/pocketpc_shell.h"

#include "pocketpc/layer_hooks.h"

pocketpc::SentMessageHooksAside::SentMessageHooksAside()
    : topBar_(removeTopBarWatch()), holdGesture_(removeHoldCallHook()), boxFitting_(removeBoxFitting()),
      dialogFace_(removeDialogFace())
{
}

// Back in the order the layer sets them when the program starts: a hook set
// later is called first, so the order each message meets them is kept.
pocketpc::SentMessageHooksAside::~SentMessageHooksAside()
{
    if (topBar_)
        restoreTopBarWatch();
    if (holdGesture_)
        restoreHoldCallHook();
    if (boxFitting_)
        installBoxFitting();
    if (dialogFace_)
        installDialogFace();
}
