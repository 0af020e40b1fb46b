// Which directories a walk enters, and parents of device paths.
#include "fileops/tree_rules.h"

bool entersDirectory(const FindRecord& record, bool top, TopLink topLink)
{
    if (!isDirectoryRecord(record))
        return false;
    if (!(record.dwFileAttributes & kAttributeReparsePoint))
        return true;
    return top && topLink == TopLink::Enter;
}

std::wstring parentPath(const std::wstring& path)
{
    const size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos)
        return std::wstring();
    return path.substr(0, slash);
}
