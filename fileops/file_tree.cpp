// Looking objects up, walking trees and adding up their bytes.
#include "fileops/file_tree.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "pocketpc/device_files.h"

namespace {

// One directory the walk is in: its listing, open while the walk is below it.
struct Frame {
    std::wstring path;
    std::unique_ptr<DeviceFind> listing;
};

// Walks below the directory at path. rootLinks: links listed in the root
// are entered (the storage cards); no other link ever is.
bool walkFrom(const std::wstring& path, bool rootLinks, const TreeVisitor& visit, const TreeLeave& leave,
              const TreeOpened& opened)
{
    std::vector<Frame> stack;
    stack.push_back(Frame{path, nullptr});
    while (!stack.empty()) {
        Frame& top = stack.back();
        bool entries = true;
        if (!top.listing) {
            top.listing.reset(new DeviceFind(top.path + L"\\*"));
            if (opened) {
                const unsigned long listError = top.listing->found() ? ERROR_SUCCESS : GetLastError();
                const WalkStep step = opened(top.path, listError);
                if (step == WalkStep::Stop)
                    return false;
                entries = step == WalkStep::Enter;
            }
        } else {
            top.listing->next();
        }
        if (entries && top.listing->found()) {
            const FindRecord& record = top.listing->record();
            const std::wstring name = findRecordName(record);
            std::wstring child = top.path + L"\\" + name;
            const WalkStep step = visit(child, record);
            if (step == WalkStep::Stop)
                return false;
            // A nameless entry would list its parent again, without end.
            if (step == WalkStep::Enter && !name.empty()
                && entersDirectory(record, rootLinks && top.path.empty(), TopLink::Enter))
                stack.push_back(Frame{std::move(child), nullptr});
            continue;
        }
        const std::wstring done = std::move(top.path);
        stack.pop_back();
        if (leave && !leave(done))
            return false;
    }
    return true;
}

} // namespace

bool findObject(const std::wstring& path, FindRecord& record)
{
    DeviceFind find(path);
    if (!find.found())
        return false;
    record = find.record();
    return true;
}

bool walkTree(const std::wstring& path, const FindRecord& record, TopLink topLink, const TreeVisitor& visit)
{
    const WalkStep step = visit(path, record);
    if (step == WalkStep::Stop)
        return false;
    if (step == WalkStep::Skip || !entersDirectory(record, true, topLink))
        return true;
    return walkFrom(path, false, visit, nullptr, nullptr);
}

bool walkBelow(const std::wstring& path, const TreeVisitor& visit, const TreeLeave& leave, const TreeOpened& opened)
{
    return walkFrom(path, true, visit, leave, opened);
}

uint64_t pathSize(const std::wstring& path)
{
    FindRecord record;
    if (!findObject(path, record))
        return 0;
    uint64_t total = 0;
    walkTree(path, record, TopLink::Enter, [&total](const std::wstring&, const FindRecord& found) {
        if (!isDirectoryRecord(found))
            total += recordSize(found);
        return WalkStep::Enter;
    });
    return total;
}
