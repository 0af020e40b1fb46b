// Device paths to full system paths.
#include "panel/device_paths.h"

#include <windows.h>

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
    if (full.size() >= MAX_PATH && full.compare(0, 4, L"\\\\?\\") != 0)
        full.insert(0, L"\\\\?\\");
    return full;
}
