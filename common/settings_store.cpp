// Registry-backed settings: open, one value operation, close.
#include "common/settings_store.h"

#include <vector>

// Keeps settings as registry values under one key of the current user. Each operation comes in two
// forms: one works on a key the caller holds open, the other opens the key, calls the first and
// closes it again. Holding the key suits runs of values. Failures are not reported: reads fall
// back to 0 or empty text, and writes are dropped. The caller closes the key that is returned
// here.
HKEY SettingsStore::openKey()
{
    HKEY software = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software", 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &software, nullptr) != ERROR_SUCCESS)
        return nullptr;
    HKEY key = nullptr;
    LONG result = RegCreateKeyExW(software, L"Pomli", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    // The inner key's handle stays valid after its parent is closed.
    RegCloseKey(software);
    return result == ERROR_SUCCESS ? key : nullptr;
}

int SettingsStore::readDword(HKEY key, const wchar_t* name)
{
    // A missing value leaves this 0 in place, so it reads the same as a stored 0.
    DWORD value = 0;
    DWORD type = REG_DWORD;
    DWORD size = sizeof(value);
    RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    return static_cast<int>(value);
}

int SettingsStore::readDword(const wchar_t* name)
{
    HKEY key = openKey();
    if (!key)
        return 0;
    int value = readDword(key, name);
    RegCloseKey(key);
    return value;
}

void SettingsStore::writeDword(HKEY key, const wchar_t* name, int value)
{
    DWORD data = static_cast<DWORD>(value);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
}

void SettingsStore::writeDword(const wchar_t* name, int value)
{
    HKEY key = openKey();
    if (!key)
        return;
    writeDword(key, name, value);
    RegCloseKey(key);
}

bool SettingsStore::readFlag(const wchar_t* name)
{
    // Only exactly 1 counts as set; a missing value or any other number reads as false.
    return readDword(name) == 1;
}

std::wstring SettingsStore::readText(HKEY key, const wchar_t* name, int maxChars)
{
    if (maxChars <= 0)
        return std::wstring();
    std::vector<wchar_t> buffer(static_cast<size_t>(maxChars), L'\0');
    DWORD type = REG_SZ;
    // The size is in bytes, not characters: a bound of 260 gives 520.
    DWORD size = static_cast<DWORD>(maxChars) * sizeof(wchar_t);
    // A value larger than the buffer fails with ERROR_MORE_DATA, so an overlong text comes back
    // empty rather than cut short.
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size)
        != ERROR_SUCCESS)
        return std::wstring();
    // The stored bytes need not end in a zero: never read past the buffer.
    size_t length = 0;
    while (length < buffer.size() && buffer[length] != L'\0')
        ++length;
    return std::wstring(buffer.data(), length);
}

std::wstring SettingsStore::readText(const wchar_t* name, int maxChars)
{
    HKEY key = openKey();
    if (!key)
        return std::wstring();
    std::wstring text = readText(key, name, maxChars);
    RegCloseKey(key);
    return text;
}

void SettingsStore::writeText(HKEY key, const wchar_t* name, const std::wstring& text)
{
    // The text is stored literally (a '%' stays a '%'), with its terminating zero.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SettingsStore::writeText(const wchar_t* name, const std::wstring& text)
{
    HKEY key = openKey();
    if (!key)
        return;
    writeText(key, name, text);
    RegCloseKey(key);
}

// The number is appended without padding or separator: "File_Pos" and 7 give "File_Pos7".
std::wstring SettingsStore::indexedName(const wchar_t* base, int index)
{
    return std::wstring(base) + std::to_wstring(index);
}
