// Kind-checked reads of the settings key's values.
#include "common/typed_settings.h"

#include <windows.h>

#include "common/settings_key.h"

#include <vector>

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

int TypedSettings::readDword(const SettingsKey& key, const wchar_t* name)
{
    DWORD value = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof(value);
    if (!key.isOpen() ||
        RegQueryValueExW(key.handle(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(DWORD))
        return 0;
    return static_cast<int>(value);
}

bool TypedSettings::readFlag(const SettingsKey& key, const wchar_t* name)
{
    return readDword(key, name) == 1;
}

std::wstring TypedSettings::readText(const SettingsKey& key, const wchar_t* name, int maxChars)
{
    if (!key.isOpen() || maxChars <= 0)
        return std::wstring();
    // As SettingsStore::readText reads it: a value longer than the buffer
    // reads empty, and the text ends at its first zero or the buffer's end.
    std::vector<wchar_t> buffer(static_cast<size_t>(maxChars), L'\0');
    DWORD type = REG_NONE;
    DWORD size = static_cast<DWORD>(maxChars) * sizeof(wchar_t);
    if (RegQueryValueExW(key.handle(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::wstring();
    size_t length = 0;
    while (length < buffer.size() && buffer[length] != L'\0')
        ++length;
    return std::wstring(buffer.data(), length);
}
