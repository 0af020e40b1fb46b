// Kind-checked reads of the settings key's values.
#include "common/typed_settings.h"

#include <windows.h>

#include "common/settings_key.h"

namespace {

// The kind and size in bytes of a stored value; false when there is none.
bool storedKind(HKEY key, const wchar_t* name, DWORD& type, DWORD& size)
{
    type = REG_NONE;
    size = 0;
    return key && RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

} // namespace

int TypedSettings::readDword(const wchar_t* name)
{
    SettingsKey key;
    DWORD type = REG_NONE, size = 0;
    if (!storedKind(key.handle(), name, type, size) || type != REG_DWORD || size != sizeof(DWORD))
        return 0;
    return key.readDword(name);
}

bool TypedSettings::readFlag(const wchar_t* name)
{
    return readDword(name) == 1;
}

std::wstring TypedSettings::readText(const wchar_t* name, int maxChars)
{
    SettingsKey key;
    DWORD type = REG_NONE, size = 0;
    if (!storedKind(key.handle(), name, type, size) || type != REG_SZ)
        return std::wstring();
    return key.readText(name, maxChars);
}
