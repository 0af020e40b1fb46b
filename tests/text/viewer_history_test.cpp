// The history's slots in the registry after lookups, saves and the eviction.
#include "text/viewer_history.h"

#include "common/settings_names.h"
#include "common/settings_store.h"
#include "tests/harness/device_test.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Slot {
    std::wstring name;
    int codePage;
    int position;
    bool operator==(const Slot& other) const
    {
        return name == other.name && codePage == other.codePage && position == other.position;
    }
};

std::ostream& operator<<(std::ostream& out, const Slot& slot)
{
    return out << std::string(slot.name.begin(), slot.name.end()) << " cp " << slot.codePage
               << " pos " << slot.position;
}

class ViewerHistoryTest : public harness::DeviceTest {
protected:
    HKEY key = nullptr;

    void SetUp() override
    {
        harness::DeviceTest::SetUp();
        key = SettingsStore::openKey();
        ASSERT_NE(key, nullptr);
    }
    void TearDown() override
    {
        RegCloseKey(key);
        harness::DeviceTest::TearDown();
    }

    Slot slot(int n) const
    {
        return {SettingsStore::readText(key, SettingsStore::indexedName(settings::kHistoryFileName, n).c_str(), 260),
                SettingsStore::readDword(key, SettingsStore::indexedName(settings::kHistoryCodePage, n).c_str()),
                SettingsStore::readDword(key, SettingsStore::indexedName(settings::kHistoryPosition, n).c_str())};
    }
    DWORD valueCount() const
    {
        DWORD count = 0;
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                         nullptr, nullptr, nullptr);
        return count;
    }
    void fill(int slots)
    {
        for (int n = 0; n < slots; ++n) {
            SettingsStore::writeText(key, SettingsStore::indexedName(settings::kHistoryFileName, n).c_str(),
                                     L"file" + std::to_wstring(n) + L".txt");
            SettingsStore::writeDword(key, SettingsStore::indexedName(settings::kHistoryCodePage, n).c_str(), 1000 + n);
            SettingsStore::writeDword(key, SettingsStore::indexedName(settings::kHistoryPosition, n).c_str(), n * 10);
        }
    }
};

TEST_F(ViewerHistoryTest, NewNameGetsTheFirstFreeSlotAndWritesNothing)
{
    HistoryRecord record;
    findHistoryRecord(L"a.txt", record);
    EXPECT_EQ(record.name, L"a.txt");
    EXPECT_EQ(record.slot, 0);
    EXPECT_EQ(record.codePage, -1);
    EXPECT_EQ(record.position, 0);
    EXPECT_EQ(valueCount(), 0u);

    fill(3);
    findHistoryRecord(L"b.txt", record);
    EXPECT_EQ(record.slot, 3);
    EXPECT_EQ(record.codePage, -1);
    EXPECT_EQ(valueCount(), 9u);
}

TEST_F(ViewerHistoryTest, SavedRecordsAreFoundByExactNameAndKeepTheirSlot)
{
    HistoryRecord record;
    findHistoryRecord(L"Notes.txt", record);
    record.position = 1234;
    record.codePage = 1251;
    saveHistoryRecord(record);
    EXPECT_EQ(slot(0), (Slot{L"Notes.txt", 1251, 1234}));

    // Names that differ only in case are different records.
    HistoryRecord other;
    findHistoryRecord(L"notes.txt", other);
    EXPECT_EQ(other.slot, 1);
    EXPECT_EQ(other.codePage, -1);
    saveHistoryRecord(other);
    EXPECT_EQ(slot(1), (Slot{L"notes.txt", -1, 0}));

    HistoryRecord found;
    findHistoryRecord(L"Notes.txt", found);
    EXPECT_EQ(found.slot, 0);
    EXPECT_EQ(found.codePage, 1251);
    EXPECT_EQ(found.position, 1234);
    // A code page of -1 reads back as -1.
    findHistoryRecord(L"notes.txt", found);
    EXPECT_EQ(found.slot, 1);
    EXPECT_EQ(found.codePage, -1);

    HistoryRecord loaded;
    loadHistoryRecord(0, loaded);
    EXPECT_EQ(loaded.name, L"Notes.txt");
    EXPECT_EQ(loaded.slot, 0);
    loadHistoryRecord(7, loaded);
    EXPECT_EQ(loaded.name, L"");
    EXPECT_EQ(loaded.slot, 7);
    EXPECT_EQ(loaded.codePage, 0);
    EXPECT_EQ(loaded.position, 0);
    EXPECT_EQ(valueCount(), 6u);
}

TEST_F(ViewerHistoryTest, FullHistoryDropsTheOldestForANewName)
{
    fill(kHistorySlots);

    // A name already there is found in place; nothing moves.
    HistoryRecord record;
    findHistoryRecord(L"file2047.txt", record);
    EXPECT_EQ(record.slot, 2047);
    EXPECT_EQ(record.position, 20470);
    EXPECT_EQ(slot(0), (Slot{L"file0.txt", 1000, 0}));

    findHistoryRecord(L"new.txt", record);
    EXPECT_EQ(record.name, L"new.txt");
    EXPECT_EQ(record.slot, 2047);
    EXPECT_EQ(record.codePage, -1);
    EXPECT_EQ(record.position, 0);
    for (int n = 0; n < kHistorySlots - 1; ++n) {
        const Slot expected{L"file" + std::to_wstring(n + 1) + L".txt", 1001 + n, (n + 1) * 10};
        ASSERT_EQ(slot(n), expected) << "slot " << n;
    }
    EXPECT_EQ(slot(2047), (Slot{L"new.txt", -1, 0}));
    EXPECT_EQ(valueCount(), 3u * kHistorySlots);

    // The dropped name is new again and evicts the next oldest.
    findHistoryRecord(L"file0.txt", record);
    EXPECT_EQ(record.slot, 2047);
    EXPECT_EQ(slot(0), (Slot{L"file2.txt", 1002, 20}));
    EXPECT_EQ(slot(2046), (Slot{L"new.txt", -1, 0}));
}

// Look-ups may keep the names they read, but a change to the settings made
// between two look-ups by someone else (here the test, through its own key)
// is seen by the second exactly as a walk of the registry would see it.
TEST_F(ViewerHistoryTest, LookUpsSeeChangesMadeBehindThem)
{
    const auto setName = [&](int n, const wchar_t* name) {
        SettingsStore::writeText(key, SettingsStore::indexedName(settings::kHistoryFileName, n).c_str(), name);
    };
    const auto dropName = [&](int n) {
        RegDeleteValueW(key, SettingsStore::indexedName(settings::kHistoryFileName, n).c_str());
    };
    struct Case {
        const char* change;
        std::function<void()> make;
        const wchar_t* name;
        int slot;
        bool found;
        int codePage;
    };
    const Case cases[] = {
        {"an earlier slot takes the name", [&] { setName(1, L"file3.txt"); }, L"file3.txt", 1, true, 1001},
        {"an earlier slot empties", [&] { dropName(2); }, L"file3.txt", 2, false, -1},
        {"the name's slot is renamed", [&] { setName(3, L"renamed.txt"); }, L"file3.txt", 4, false, -1},
        {"a slot is added after the run", [&] { setName(4, L"other.txt"); }, L"other.txt", 4, true, 0},
        {"the key is deleted and made again",
         [&] {
             RegCloseKey(key);
             RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Pomli");
             RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Pomli");
             key = SettingsStore::openKey();
             setName(0, L"x.txt");
         },
         L"file3.txt", 1, false, -1},
    };
    for (const Case& c : cases) {
        RegDeleteTreeW(key, nullptr);
        fill(4);
        // Long enough after the last write that the names read may be kept.
        Sleep(80);
        HistoryRecord record;
        ASSERT_TRUE(findHistoryRecord(L"file3.txt", record));
        ASSERT_FALSE(findHistoryRecord(L"other.txt", record));
        ASSERT_EQ(record.slot, 4);
        c.make();
        EXPECT_EQ(findHistoryRecord(c.name, record), c.found) << c.change;
        EXPECT_EQ(record.slot, c.slot) << c.change;
        EXPECT_EQ(record.codePage, c.codePage) << c.change;
    }
}

// The writer of the viewer's page turns saves the whole record where its slot
// is not known, and afterwards only what changed: a value changed behind its
// back (here by the test) is left as it is unless the record's own changes.
TEST_F(ViewerHistoryTest, WriterSavesOnlyWhatChangedSinceTheSlotWasKnown)
{
    fill(2);
    HistoryRecord record;
    HistoryWriter writer;
    EXPECT_TRUE(findHistoryRecord(L"file1.txt", record));
    writer.slotHolds(record, true);
    const auto markCodePage = [&](int n) {
        SettingsStore::writeDword(key, SettingsStore::indexedName(settings::kHistoryCodePage, n).c_str(), 77);
    };
    markCodePage(1);
    record.position = 500;
    writer.save(record);
    EXPECT_EQ(slot(1), (Slot{L"file1.txt", 77, 500}));  // the position alone written
    record.codePage = 866;
    writer.save(record);
    EXPECT_EQ(slot(1), (Slot{L"file1.txt", 866, 500}));
    // Saved twice at the same position: nothing to write, nothing lost.
    markCodePage(1);
    writer.save(record);
    EXPECT_EQ(slot(1), (Slot{L"file1.txt", 77, 500}));

    // A new name's free slot is not known: the first save writes all three.
    EXPECT_FALSE(findHistoryRecord(L"fresh.txt", record));
    EXPECT_EQ(record.slot, 2);
    writer.slotHolds(record, false);
    record.codePage = 1251;
    writer.save(record);
    EXPECT_EQ(slot(2), (Slot{L"fresh.txt", 1251, 0}));
    // Another slot than the one known: all three again.
    markCodePage(0);
    HistoryRecord other{L"file0.txt", 0, 0, 1000};
    writer.save(other);
    EXPECT_EQ(slot(0), (Slot{L"file0.txt", 1000, 0}));
    EXPECT_EQ(valueCount(), 9u);
}

} // namespace
