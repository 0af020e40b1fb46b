// Pen input through SendInput.
#include "tests/pocketpc/stylus_input.h"

#include "tests/harness/ui_script.h"

namespace shelltest {

namespace {

void send(DWORD flags, POINT point)
{
    // SendInput moves Wine's cursor but not the X pointer; when a window takes
    // the capture, Wine reads the pointer back from X and the cursor jumps to
    // where X has it. Warping the X pointer too keeps the two together.
    SetCursorPos(point.x, point.y);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = point.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = point.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

struct Job {
    std::function<void()> steps;
};

DWORD WINAPI runJob(void* parameter)
{
    static_cast<Job*>(parameter)->steps();
    return 0;
}

} // namespace

void penMove(POINT point) { send(0, point); }
void penDown(POINT point) { send(MOUSEEVENTF_LEFTDOWN, point); }
void penUp(POINT point) { send(MOUSEEVENTF_LEFTUP, point); }

void tap(POINT point)
{
    penMove(point);
    penDown(point);
    penUp(point);
}

POINT centreOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT screenPoint(HWND window, const RECT& clientRect)
{
    POINT point = {(clientRect.left + clientRect.right) / 2, (clientRect.top + clientRect.bottom) / 2};
    ClientToScreen(window, &point);
    return point;
}

void whilePumping(const std::function<void()>& steps, DWORD limit)
{
    Job job{steps};
    HANDLE thread = CreateThread(nullptr, 0, runJob, &job, 0, nullptr);
    const DWORD end = GetTickCount() + limit;
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, 20, QS_ALLINPUT) != WAIT_OBJECT_0
           && GetTickCount() < end)
        harness::pumpMessages();
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    harness::pumpMessages(50);
}

} // namespace shelltest
