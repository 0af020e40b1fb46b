// Looking objects up, walking trees and adding up their bytes.
#include "fileops/file_tree.h"

#include "pocketpc/device_files.h"

namespace {

// Walks a tree by recursion: each object is visited before its children, and one false from the
// visitor unwinds every level. top is true only for the starting object, so entersDirectory can
// treat a link there differently from one met below.
bool walkFrom(const std::wstring& path, const FindRecord& record, bool top, TopLink topLink,
              const TreeVisitor& visit)
{
    if (!visit(path, record))
        return false;
    if (!entersDirectory(record, top, topLink))
        return true;
    for (DeviceFind find(path + L"\\*"); find.found(); find.next()) {
        if (!walkFrom(path + L"\\" + findRecordName(find.record()), find.record(), false, topLink, visit))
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
    return walkFrom(path, record, true, topLink, visit);
}

uint64_t pathSize(const std::wstring& path)
{
    FindRecord record;
    if (!findObject(path, record))
        return 0;
    uint64_t total = 0;
    // TopLink::Enter makes a selected link count its contents. Directories add nothing themselves,
    // and the visitor returns true throughout, so the walk's result is not needed.
    walkTree(path, record, TopLink::Enter, [&total](const std::wstring&, const FindRecord& found) {
        if (!isDirectoryRecord(found))
            total += recordSize(found);
        return true;
    });
    return total;
}
