// Deferred work for a shown dialog.
#include "tests/harness/when_shown.h"

namespace harness {

namespace {

std::function<void()> pendingWork;
HWND pendingDialog = nullptr;

void CALLBACK runPendingWork(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!pendingWork || !IsWindow(pendingDialog)) {
        KillTimer(nullptr, timer);
        return;
    }
    if (!IsWindowVisible(pendingDialog))
        return;
    KillTimer(nullptr, timer);
    // The slot is emptied before the call, so work may itself call whenShown without its new entry
    // being cleared afterwards.
    std::function<void()> work = std::move(pendingWork);
    pendingWork = nullptr;
    work();
}

} // namespace

void whenShown(HWND dialog, std::function<void()> work)
{
    pendingDialog = dialog;
    pendingWork = std::move(work);
    // Without a window the system picks the timer's id; runPendingWork receives it and needs it
    // for KillTimer.
    SetTimer(nullptr, 0, 10, runPendingWork);
}

} // namespace harness
