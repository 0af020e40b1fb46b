// Runs work with most of a thread's stack used up, so that a test can tell a
// walk that keeps its place on the heap from one that takes a frame for each
// level of a tree: the second runs out at once, the first finishes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <utility>

namespace harness {

// Runs `work` on a thread of its own with only about `left` bytes of the
// thread's stack unused: frames of a page each take the rest first. The
// platform may give a thread more stack than it asks for, so a small stack
// is made this way rather than asked for.
class ShortStack {
public:
    ShortStack(size_t left, std::function<void()> work) : left_(left), work_(std::move(work)) {}

    // Whether `work` ran to its end; a thread that runs out of stack ends
    // before that, or, where it ran out inside the platform, may hang the
    // test until its time limit.
    bool run()
    {
        HANDLE thread = CreateThread(nullptr, 0, start, this, 0, nullptr);
        if (!thread)
            return false;
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        return finished_;
    }

private:
    static DWORD WINAPI start(void* self)
    {
        ShortStack& stack = *static_cast<ShortStack*>(self);
        // The thread's whole stack is one reservation; its base is the
        // lowest address the stack can reach.
        MEMORY_BASIC_INFORMATION region = {};
        VirtualQuery(&region, &region, sizeof(region));
        stack.bottom_ = static_cast<const char*>(region.AllocationBase);
        stack.take();
        return 0;
    }
    __attribute__((noinline)) void take()
    {
        volatile char page[4096];
        page[sizeof(page) - 1] = 0;
        page[0] = 0;
        const size_t unused = static_cast<size_t>(const_cast<const char*>(&page[0]) - bottom_);
        if (unused > left_ + sizeof(page)) {
            take();
        } else {
            work_();
            finished_ = true;
        }
        // Used after the call, so that the call is no tail call.
        page[1] = page[0];
    }

    const size_t left_;
    const std::function<void()> work_;
    const char* bottom_ = nullptr;
    bool finished_ = false;
};

} // namespace harness
