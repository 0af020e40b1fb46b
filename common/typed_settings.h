// Reads of settings that take a value of another kind than the one asked for
// as not stored, for dialogs that show a stored value to the user: a number
// or flag must be a REG_DWORD of four bytes, a text a REG_SZ.
#pragma once

#include <string>

class SettingsKey;

class TypedSettings {
public:
    // The stored number, or 0 when none is stored or it is not a number.
    static int readDword(const wchar_t* name);
    // True exactly when a number 1 is stored.
    static bool readFlag(const wchar_t* name);
    // The stored text, as SettingsStore::readText reads it, or empty when the
    // value is not a text.
    static std::wstring readText(const wchar_t* name, int maxChars);

    // The same reads through a key the caller holds open, one query each.
    static int readDword(const SettingsKey& key, const wchar_t* name);
    static bool readFlag(const SettingsKey& key, const wchar_t* name);
    static std::wstring readText(const SettingsKey& key, const wchar_t* name, int maxChars);
};
