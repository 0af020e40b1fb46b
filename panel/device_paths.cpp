// Device paths to full system paths.
#include "panel/device_paths.h"

#include <windows.h>

namespace {

// A name that ends in a dot or a space: the plain path calls drop those, and
// would reach another object ("notes." would become "notes").
bool hasNameEndingInDotOrSpace(const std::wstring& path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        const bool lastOfName = i + 1 == path.size() || path[i + 1] == L'\\';
        if (!lastOfName || (path[i] != L'.' && path[i] != L' '))
            continue;
        // "." and ".." are not names.
        size_t start = path.rfind(L'\\', i);
        start = start == std::wstring::npos ? 0 : start + 1;
        const std::wstring name = path.substr(start, i + 1 - start);
        if (name != L"." && name != L"..")
            return true;
    }
    return false;
}

} // namespace

std::wstring toSystemPath(const std::wstring& devicePath)
{
    const DWORD needed = GetFullPathNameW(devicePath.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return devicePath;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(devicePath.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed)
        return devicePath;
    full.resize(length);
    if (full.size() < MAX_PATH && !hasNameEndingInDotOrSpace(devicePath))
        return full;
    // The literal form, which the platform takes as it stands: the current
    // drive's root followed by the device path unchanged.
    wchar_t root[MAX_PATH] = L"";
    const DWORD rootLength = GetFullPathNameW(L"\\", MAX_PATH, root, nullptr);
    if (rootLength < 2 || rootLength >= MAX_PATH)
        return full;
    return L"\\\\?\\" + std::wstring(root, 2) + (devicePath.empty() ? L"\\" : devicePath);
}
