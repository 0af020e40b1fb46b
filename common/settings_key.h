// The settings key held open for a run of values (the column widths, a walk
// of the viewer's history), closed when its owner goes.
#pragma once

#include <windows.h>

#include <string>

#include "common/settings_store.h"

// Opens (creating) HKCU\Software\Pomli at construction and closes it at
// destruction. When the key cannot be opened, reads give 0 or empty text and
// writes are dropped, as with SettingsStore's own operations.
class SettingsKey {
public:
    SettingsKey() : key_(SettingsStore::openKey()) {}
    ~SettingsKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    bool isOpen() const { return key_ != nullptr; }
    HKEY handle() const { return key_; }

    int readDword(const wchar_t* name) const { return key_ ? SettingsStore::readDword(key_, name) : 0; }
    bool readFlag(const wchar_t* name) const { return readDword(name) == 1; }
    std::wstring readText(const wchar_t* name, int maxChars) const
    {
        return key_ ? SettingsStore::readText(key_, name, maxChars) : std::wstring();
    }
    void writeDword(const wchar_t* name, int value) const
    {
        if (key_)
            SettingsStore::writeDword(key_, name, value);
    }
    void writeText(const wchar_t* name, const std::wstring& text) const
    {
        if (key_)
            SettingsStore::writeText(key_, name, text);
    }

private:
    HKEY key_;
};
