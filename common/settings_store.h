// Every setting and remembered state as named values of HKCU\Software\Pomli.
#pragma once

#include <windows.h>

#include <string>

// No cache: each operation opens (creating) the key, does one value operation
// and closes it again, so a write is seen at once by every later read.
// Failures are never reported: reads give 0, false or empty text.
class SettingsStore {
public:
    // HKCU\Software\Pomli, created when missing; null when it cannot be opened.
    // The caller closes the key.
    static HKEY openKey();

    static int readDword(const wchar_t* name);
    static void writeDword(const wchar_t* name, int value);
    // True exactly when the stored number is 1.
    static bool readFlag(const wchar_t* name);
    // maxChars counts the terminating zero; a longer stored value reads empty.
    static std::wstring readText(const wchar_t* name, int maxChars);
    static void writeText(const wchar_t* name, const std::wstring& text);

    // Reads from a key the caller holds open, for runs of many values.
    static int readDword(HKEY key, const wchar_t* name);
    static std::wstring readText(HKEY key, const wchar_t* name, int maxChars);
    static void writeDword(HKEY key, const wchar_t* name, int value);
    static void writeText(HKEY key, const wchar_t* name, const std::wstring& text);

    // "%s%d": a base name followed by a decimal index.
    static std::wstring indexedName(const wchar_t* base, int index);
};
