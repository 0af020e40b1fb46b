// Stored settings read back: which paths and column widths count as stored.
#include <gtest/gtest.h>

#include "common/settings_rules.h"

TEST(SettingsRules, StoredPathKeptOnlyInTheModelsForm)
{
    const struct {
        const wchar_t* stored;
        const wchar_t* path;
    } cases[] = {
        {L"", L""},
        {L"\\Docs", L"\\Docs"},
        {L"\\Storage Card\\Photos 2005", L"\\Storage Card\\Photos 2005"},
        {L"\\My Documents\\\u041c\u043e\u0438", L"\\My Documents\\\u041c\u043e\u0438"},
        {L"\\notes.\\a b ", L"\\notes.\\a b "},    // names ending in a dot or a space are names
        {L"\\.profile\\...", L"\\.profile\\..."},
        {L"Docs", L""},
        {L"/Docs", L""},
        {L"\\Docs/Sub", L""},
        {L"\\", L""},
        {L"\\Docs\\", L""},
        {L"\\\\Docs", L""},
        {L"\\Docs\\\\Sub", L""},
        {L"\\..\\..", L""},
        {L"\\Docs\\..", L""},
        {L"\\.\\Docs", L""},
        {L"\\\\?\\Z:\\etc", L""},
        {L"\\Z:\\etc", L""},
        {L"\\a*", L""},
        {L"\\a?b", L""},
        {L"\\a\"b", L""},
        {L"\\a<b", L""},
        {L"\\a>b", L""},
        {L"\\a|b", L""},
        {L"\\a\tb", L""},
    };
    for (const auto& c : cases) {
        const std::wstring stored = c.stored;
        EXPECT_EQ(directoryPathFromStored(stored), c.path) << std::string(stored.begin(), stored.end());
    }
    // A zero inside the stored text is no name character either.
    EXPECT_EQ(directoryPathFromStored(std::wstring(L"\\a\0b", 4)), L"");
}

TEST(SettingsRules, StoredColumnWidthUsedOnlyWhenItFitsTenScreens)
{
    const struct {
        int stored;
        int width;
    } cases[] = {
        {0, 51},            // not stored
        {1, 1},
        {90, 90},
        {2400, 2400},       // ten screens of 240
        {2401, 51},
        {-1, 51},           // 0xFFFFFFFF
        {-2147483647 - 1, 51},
        {2147483647, 51},
    };
    for (const auto& c : cases)
        EXPECT_EQ(columnWidthFromStored(c.stored, 51, 240), c.width) << c.stored;
}
