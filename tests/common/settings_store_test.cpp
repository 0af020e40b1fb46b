// The settings store against the real registry of the prefix.
#include "common/settings_key.h"
#include "common/settings_names.h"
#include "common/settings_store.h"
#include "common/typed_settings.h"
#include "tests/harness/device_test.h"

#include <vector>

namespace {

// The tests rely on starting without the Software\Pomli key: the first one asserts its absence
// before it reads anything.
class SettingsStoreTest : public harness::DeviceTest {};

// Looks with RegOpenKeyExW, which never creates a key, so asking does not bring about the state
// the test is checking.
bool keyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Pomli", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Goes past the store's own writers, so a test can pair any registry type with any bytes. The size
// is in bytes and covers a terminating zero only if the caller counted it.
void storeRaw(const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = SettingsStore::openKey();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(key, nullptr);
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

TEST_F(SettingsStoreTest, FirstReadCreatesTheKeyAndReadsNothing)
{
    // Must come before any read through the store, since the first read creates the key.
    ASSERT_FALSE(keyExists());
    // A value that is not there reads as 0, the same as a stored 0.
    EXPECT_EQ(SettingsStore::readDword(settings::kCodePage), 0);
    EXPECT_TRUE(keyExists());
    EXPECT_EQ(SettingsStore::readText(settings::kPath, settings::kPathBound), L"");
    EXPECT_FALSE(SettingsStore::readFlag(settings::kMatchCase));
}

TEST_F(SettingsStoreTest, NumbersAndTextsReadBackAtOnce)
{
    SettingsStore::writeDword(settings::kCodePage, 1251);
    EXPECT_EQ(SettingsStore::readDword(settings::kCodePage), 1251);
    // A negative number travels as its 32 bits, 0xFFFFFFF9 for -7, and must come back with its
    // sign.
    SettingsStore::writeDword(settings::kCodePage, -7);
    EXPECT_EQ(SettingsStore::readDword(settings::kCodePage), -7);
    // The %d has to survive as plain characters, which it would not if the text were ever used as
    // a format string.
    SettingsStore::writeText(settings::kSelectedFileName, L"100%d.txt");
    EXPECT_EQ(SettingsStore::readText(settings::kSelectedFileName, settings::kSelectedFileNameBound), L"100%d.txt");
    SettingsStore::writeText(settings::kPath, L"\\\u041c\u043e\u0438 \u0444\u0430\u0439\u043b\u044b");
    EXPECT_EQ(SettingsStore::readText(settings::kPath, settings::kPathBound), L"\\\u041c\u043e\u0438 \u0444\u0430\u0439\u043b\u044b");
}

TEST_F(SettingsStoreTest, TextIsStoredAsRegSzWithItsZero)
{
    SettingsStore::writeText(settings::kFindText, L"ab");
    HKEY key = SettingsStore::openKey();
    DWORD type = 0;
    DWORD size = 0;
    // With no data buffer the query reports just the type and the size in bytes.
    ASSERT_EQ(RegQueryValueExW(key, settings::kFindText, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Two letters and the zero are three units of two bytes each.
    EXPECT_EQ(size, 6u);
}

TEST_F(SettingsStoreTest, FlagIsTrueOnlyForOne)
{
    // 2 and -1 are the telling cases: a test for non-zero would take them as true.
    const struct { int stored; bool expected; } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        SettingsStore::writeDword(settings::kBlackScreen, c.stored);
        EXPECT_EQ(SettingsStore::readFlag(settings::kBlackScreen), c.expected) << c.stored;
    }
}

TEST_F(SettingsStoreTest, TextBoundsCountTheTerminatingZero)
{
    // 259 characters fit a bound of 260, 260 do not, 261 do not.
    SettingsStore::writeText(settings::kPath, std::wstring(259, L'a'));
    EXPECT_EQ(SettingsStore::readText(settings::kPath, settings::kPathBound).size(), 259u);
    SettingsStore::writeText(settings::kPath, std::wstring(260, L'b'));
    // A text that does not fit reads as empty; it is not cut to the bound.
    EXPECT_EQ(SettingsStore::readText(settings::kPath, settings::kPathBound), L"");
    SettingsStore::writeText(settings::kPath, std::wstring(261, L'c'));
    EXPECT_EQ(SettingsStore::readText(settings::kPath, settings::kPathBound), L"");
    // The stored value is left as it is.
    EXPECT_EQ(SettingsStore::readText(settings::kPath, 262).size(), 261u);
}

TEST_F(SettingsStoreTest, ReadsDoNotCheckTheStoredType)
{
    // A text "1" stored as REG_SZ is four bytes: read as a number it gives
    // those bytes; a number read as text gives its units up to the first zero.
    const wchar_t one[] = L"1";
    // The bytes are 31 00 00 00, the character and its zero, which read as a little-endian number
    // give 0x31.
    storeRaw(settings::kFontSize, REG_SZ, one, sizeof(one));
    EXPECT_EQ(SettingsStore::readDword(settings::kFontSize), 0x31);
    // In memory this is 42 00 41 00, so the units are B and then A. No zero is stored after them,
    // so the read has to end the text itself.
    const DWORD number = 0x00410042;
    storeRaw(settings::kFontName, REG_DWORD, &number, sizeof(number));
    EXPECT_EQ(SettingsStore::readText(settings::kFontName, settings::kFontNameBound), L"BA");
    // A value too large for a number's four bytes reads as 0, and a flag
    // stored as text reads false.
    const unsigned char eight[8] = {1, 0, 0, 0, 5, 6, 7, 8};
    storeRaw(settings::kCodePage, REG_BINARY, eight, sizeof(eight));
    // The first four bytes alone would have given 1, so a 0 shows that no part of the value was
    // used.
    EXPECT_EQ(SettingsStore::readDword(settings::kCodePage), 0);
    const wchar_t yes[] = L"1";
    storeRaw(settings::kMatchCase, REG_SZ, yes, sizeof(yes));
    // The text reads as the number 0x31, which is not 1.
    EXPECT_FALSE(SettingsStore::readFlag(settings::kMatchCase));
}

// The kind-checked reads give the same through a key held open as through
// their own opening, whatever kind of value is stored: a number only from a
// four-byte REG_DWORD, a text only from a REG_SZ that fits the bound.
TEST_F(SettingsStoreTest, KindCheckedReadsAgreeThroughAHeldKey)
{
    // Each case carries both expected results, because the same bytes are read once as a number
    // and once as a text.
    struct Stored {
        const char* what;
        DWORD type;
        std::vector<unsigned char> bytes;
        int number;
        std::wstring text;
    };
    // Turns a text into its raw bytes, with or without the zero. c_str() guarantees a zero after
    // the last character, so copying one unit more stays inside the string: Tahoma with its zero
    // is 14 bytes.
    const auto bytesOf = [](const std::wstring& text, bool zero) {
        const auto* first = reinterpret_cast<const unsigned char*>(text.c_str());
        return std::vector<unsigned char>(first, first + (text.size() + (zero ? 1 : 0)) * sizeof(wchar_t));
    };
    const Stored cases[] = {
        {"a number", REG_DWORD, {1, 0, 0, 0}, 1, L""},
        {"a number of two bytes", REG_DWORD, {1, 0}, 0, L""},
        {"four bytes of another kind", REG_BINARY, {1, 0, 0, 0}, 0, L""},
        {"eight bytes", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, 0, L""},
        {"a text", REG_SZ, bytesOf(L"Tahoma", true), 0, L"Tahoma"},
        {"a text without its zero", REG_SZ, bytesOf(L"Arial", false), 0, L"Arial"},
        {"a text of the bound", REG_SZ, bytesOf(std::wstring(8, L'x'), true), 0, L""},
        {"an expandable text", REG_EXPAND_SZ, bytesOf(L"Tahoma", true), 0, L""},
        {"nothing", REG_NONE, {}, 0, L""},
    };
    // The bound counts the zero: Tahoma needs 7 units and fits, eight x need 9 and do not.
    const int bound = 8;
    for (const Stored& c : cases) {
        // Clears what the previous case stored; without this the case that stores nothing would
        // read old values. The result is not checked, as the key may not exist yet.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Pomli");
        // REG_NONE marks the case that writes nothing; it is never stored as a type.
        if (c.type != REG_NONE) {
            storeRaw(settings::kFontSize, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
            storeRaw(settings::kFontName, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        }
        EXPECT_EQ(TypedSettings::readDword(settings::kFontSize), c.number) << c.what;
        EXPECT_EQ(TypedSettings::readText(settings::kFontName, bound), c.text) << c.what;
        // Opened anew in each round, because a handle to a key that has been deleted can no longer
        // be used to read values.
        const SettingsKey key;
        EXPECT_EQ(TypedSettings::readDword(key, settings::kFontSize), c.number) << c.what;
        // The flag is read from the number's value, so it is expected to be true only where that
        // number is 1.
        EXPECT_EQ(TypedSettings::readFlag(key, settings::kFontSize), c.number == 1) << c.what;
        EXPECT_EQ(TypedSettings::readText(key, settings::kFontName, bound), c.text) << c.what;
    }
}

// The index follows the base name directly, and index 0 still gets its digit.
TEST_F(SettingsStoreTest, IndexedNamesAreDecimalWithoutLeadingZeros)
{
    EXPECT_EQ(SettingsStore::indexedName(settings::kColumnWidth, 0), L"Column_Width0");
    EXPECT_EQ(SettingsStore::indexedName(settings::kHistoryFileName, 2047), L"File_Name2047");
}

TEST_F(SettingsStoreTest, AKeyHeldOpenForARunOfValuesIsSeenAtOnce)
{
    {
        // The inner block limits the life of this key, so that the last read of the test happens
        // after it has gone.
        SettingsKey key;
        ASSERT_TRUE(key.isOpen());
        key.writeDword(settings::kFontSize, 12);
        key.writeText(settings::kFontName, L"Tahoma");
        // Read through the one-shot operations while the key is still held.
        EXPECT_EQ(SettingsStore::readDword(settings::kFontSize), 12);
        EXPECT_EQ(key.readText(settings::kFontName, settings::kFontNameBound), L"Tahoma");
        // Now the other direction: written by a one-shot operation, read through the key that was
        // already open.
        SettingsStore::writeDword(settings::kBlackScreen, 1);
        EXPECT_TRUE(key.readFlag(settings::kBlackScreen));
    }
    EXPECT_EQ(SettingsStore::readText(settings::kFontName, settings::kFontNameBound), L"Tahoma");
}

} // namespace
