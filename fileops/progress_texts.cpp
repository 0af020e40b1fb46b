// The copy's progress texts, the queue served while it runs, the replace
// question and the error box.
#include "fileops/progress_texts.h"

#include <string>

#include "common/messages.h"
#include "fileops/copy_move_rules.h"
#include "fileops/replace_dialog.h"

namespace {

// About one frame of the screen: drawing oftener shows nothing more, and
// under Wine every text set costs a trip to the server.
const ULONGLONG kFrameMilliseconds = 16;

bool isKeyInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

bool isPointerInput(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_NCMOUSEMOVE && message <= 0x00AD);
}

} // namespace

void ProgressTexts::setTotals(uint64_t items, uint64_t bytes)
{
    totalItems_ = items;
    totalBytes_ = bytes;
    draw();
}

void ProgressTexts::item(const std::wstring& source)
{
    if (doneCount > 0)
        ++itemsDone_;
    ++doneCount;
    bytesDone_ += currentBytes_;
    currentBytes_ = 0;
    currentItem_ = source;
    atFrame();
}

void ProgressTexts::written(uint64_t bytes)
{
    currentBytes_ = bytes;
    atFrame();
}

bool ProgressTexts::stopped()
{
    return cancelRequested;
}

void ProgressTexts::finish(bool handledAll)
{
    // A tap or key made while the copy ran is taken now, while it can still
    // only reach the Cancel: served later, it would act on whatever shows
    // in that place once the dialog has gone.
    serveQueue();
    if (handledAll) {
        itemsDone_ = totalItems_;
        bytesDone_ = totalBytes_;
        currentBytes_ = 0;
    }
    draw();
    for (const MSG& message : waiting_) {
        if (message.message == WM_QUIT)
            PostQuitMessage(static_cast<int>(message.wParam));
        else
            PostMessageW(message.hwnd, message.message, message.wParam, message.lParam);
    }
    waiting_.clear();
}

void ProgressTexts::atFrame()
{
    const ULONGLONG now = GetTickCount64();
    if (now - lastFrame_ < kFrameMilliseconds)
        return;
    lastFrame_ = now;
    draw();
    serveQueue();
}

void ProgressTexts::draw()
{
    if (count_) {
        SetWindowTextW(count_, progressCountText(itemsDone_, totalItems_).c_str());
        UpdateWindow(count_);
    }
    if (bytes_) {
        SetWindowTextW(bytes_, progressBytesText(bytesDone_ + currentBytes_, totalBytes_).c_str());
        UpdateWindow(bytes_);
    }
    if (itemText_) {
        SetWindowTextW(itemText_, currentItem_.c_str());
        UpdateWindow(itemText_);
    }
}

void ProgressTexts::serveQueue()
{
    if (!owner_)
        return;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            waiting_.push_back(message);
            continue;
        }
        const bool toMenuBar = menuBar_ && (message.hwnd == menuBar_ || IsChild(menuBar_, message.hwnd));
        if (isKeyInput(message.message)) {
            if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)
                cancelRequested = true;
            continue;
        }
        if (isPointerInput(message.message) && !toMenuBar)
            continue;
        // A command for another window (the frame's) is not run while the
        // copy runs: it comes again once the copy has ended.
        if ((message.message == WM_COMMAND || message.message == WM_SYSCOMMAND) && message.hwnd != owner_
            && !toMenuBar) {
            waiting_.push_back(message);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

ReplaceAnswer ProgressTexts::askReplace(const std::wstring& source, const std::wstring& target)
{
    // What waited behind the copy is drawn before the question covers it.
    draw();
    return ReplaceDialog::ask(owner_, L"Replace " + target + L" with " + source + L"?");
}

void ProgressTexts::error(unsigned long code)
{
    draw();
    SetLastError(code);
    // The object the copy was working on when it stopped: what was written
    // of it has been removed, and the user may want to look at it.
    showLastErrorAbout(owner_, currentItem_.empty() ? std::wstring() : L"Stopped at " + currentItem_ + L".");
}
