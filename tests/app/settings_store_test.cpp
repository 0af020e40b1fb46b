// The settings store against the real registry of the prefix.
#include "app/settings_store.h"
#include "tests/harness/device_test.h"

namespace {

class SettingsStoreTest : public harness::DeviceTest {};

// Opens without creating, unlike a read through the store, so the check itself does not bring the
// key into being.
bool keyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Pomli", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Writes bytes of a chosen registry type that the typed writers would not produce. The size is in
// bytes and, for a text, has to include the terminating zero. The key comes from the store, so the
// value lands where its reads look, and it is closed here.
void storeRaw(const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = SettingsStore::openKey();
    ASSERT_NE(key, nullptr);
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

TEST_F(SettingsStoreTest, FirstReadCreatesTheKeyAndReadsNothing)
{
    ASSERT_FALSE(keyExists());
    EXPECT_EQ(SettingsStore::readDword(L"Code_Page"), 0);
    EXPECT_TRUE(keyExists());
    EXPECT_EQ(SettingsStore::readText(L"Path", 260), L"");
    EXPECT_FALSE(SettingsStore::readFlag(L"Match_Case"));
}

TEST_F(SettingsStoreTest, NumbersAndTextsReadBackAtOnce)
{
    SettingsStore::writeDword(L"Code_Page", 1251);
    EXPECT_EQ(SettingsStore::readDword(L"Code_Page"), 1251);
    SettingsStore::writeDword(L"Code_Page", -7);
    EXPECT_EQ(SettingsStore::readDword(L"Code_Page"), -7);
    SettingsStore::writeText(L"Selected_File_Name", L"100%d.txt");
    EXPECT_EQ(SettingsStore::readText(L"Selected_File_Name", 260), L"100%d.txt");
    SettingsStore::writeText(L"Path", L"\\\u041c\u043e\u0438 \u0444\u0430\u0439\u043b\u044b");
    EXPECT_EQ(SettingsStore::readText(L"Path", 260), L"\\\u041c\u043e\u0438 \u0444\u0430\u0439\u043b\u044b");
}

TEST_F(SettingsStoreTest, TextIsStoredAsRegSzWithItsZero)
{
    SettingsStore::writeText(L"Find_Text", L"ab");
    HKEY key = SettingsStore::openKey();
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExW(key, L"Find_Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 6u);
}

TEST_F(SettingsStoreTest, FlagIsTrueOnlyForOne)
{
    const struct { int stored; bool expected; } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        SettingsStore::writeDword(L"Black_Screen", c.stored);
        EXPECT_EQ(SettingsStore::readFlag(L"Black_Screen"), c.expected) << c.stored;
    }
}

TEST_F(SettingsStoreTest, TextBoundsCountTheTerminatingZero)
{
    // 259 characters fit a bound of 260, 260 do not, 261 do not.
    SettingsStore::writeText(L"Path", std::wstring(259, L'a'));
    EXPECT_EQ(SettingsStore::readText(L"Path", 260).size(), 259u);
    SettingsStore::writeText(L"Path", std::wstring(260, L'b'));
    EXPECT_EQ(SettingsStore::readText(L"Path", 260), L"");
    SettingsStore::writeText(L"Path", std::wstring(261, L'c'));
    EXPECT_EQ(SettingsStore::readText(L"Path", 260), L"");
    // The stored value is left as it is.
    EXPECT_EQ(SettingsStore::readText(L"Path", 262).size(), 261u);
}

TEST_F(SettingsStoreTest, ReadsDoNotCheckTheStoredType)
{
    // A text "1" stored as REG_SZ is four bytes: read as a number it gives
    // those bytes; a number read as text gives its units up to the first zero.
    const wchar_t one[] = L"1";
    storeRaw(L"Font_Size", REG_SZ, one, sizeof(one));
    EXPECT_EQ(SettingsStore::readDword(L"Font_Size"), 0x31);
    const DWORD number = 0x00410042;
    storeRaw(L"Font_Name", REG_DWORD, &number, sizeof(number));
    EXPECT_EQ(SettingsStore::readText(L"Font_Name", 256), L"BA");
    // A value too large for a number's four bytes reads as 0, and a flag
    // stored as text reads false.
    const unsigned char eight[8] = {1, 0, 0, 0, 5, 6, 7, 8};
    storeRaw(L"Code_Page", REG_BINARY, eight, sizeof(eight));
    EXPECT_EQ(SettingsStore::readDword(L"Code_Page"), 0);
    const wchar_t yes[] = L"1";
    storeRaw(L"Match_Case", REG_SZ, yes, sizeof(yes));
    EXPECT_FALSE(SettingsStore::readFlag(L"Match_Case"));
}

TEST_F(SettingsStoreTest, IndexedNamesAreDecimalWithoutLeadingZeros)
{
    EXPECT_EQ(SettingsStore::indexedName(L"Column_Width", 0), L"Column_Width0");
    EXPECT_EQ(SettingsStore::indexedName(L"File_Name", 2047), L"File_Name2047");
}

} // namespace
