// Values put into HKCU\Software\Pomli as any kind and size of bytes, as an
// older build, another program or a hand edit may have left them.
#pragma once

#include <windows.h>

#include "common/settings_key.h"

namespace harness {

inline void storeRawSetting(const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    SettingsKey key;
    RegSetValueExW(key.handle(), name, 0, type, static_cast<const BYTE*>(data), size);
}

} // namespace harness
