// History slots "File_Name" n, "File_Code_Page" n and "File_Pos" n, in one
// unbroken run from slot 0, oldest first.
#include "viewer/viewer_history.h"

#include "app/settings_store.h"

namespace {

// Remembers viewed files in numbered registry slots, each holding a name, a code page and a
// position. findHistoryRecord picks the slot for a file and notes it in the record;
// saveHistoryRecord later writes back to that same slot, so the look-up has to come first. Each
// public function opens and closes the key itself, while load and save work on a key already open.
constexpr int kNameBound = 260;

std::wstring nameValue(int slot)
{
    return SettingsStore::indexedName(L"File_Name", slot);
}

std::wstring codePageValue(int slot)
{
    return SettingsStore::indexedName(L"File_Code_Page", slot);
}

std::wstring positionValue(int slot)
{
    return SettingsStore::indexedName(L"File_Pos", slot);
}

void load(HKEY key, int slot, HistoryRecord& record)
{
    record.slot = slot;
    record.name = SettingsStore::readText(key, nameValue(slot).c_str(), kNameBound);
    record.codePage = SettingsStore::readDword(key, codePageValue(slot).c_str());
    record.position = SettingsStore::readDword(key, positionValue(slot).c_str());
}

void save(HKEY key, const HistoryRecord& record)
{
    SettingsStore::writeText(key, nameValue(record.slot).c_str(), record.name);
    SettingsStore::writeDword(key, codePageValue(record.slot).c_str(), record.codePage);
    SettingsStore::writeDword(key, positionValue(record.slot).c_str(), record.position);
}

} // namespace

void loadHistoryRecord(int slot, HistoryRecord& record)
{
    // Reset before the key is opened, so a failed opening leaves defaults and not the caller's
    // earlier record.
    record = HistoryRecord();
    record.slot = slot;
    record.codePage = 0;
    HKEY key = SettingsStore::openKey();
    if (!key)
        return;
    load(key, slot, record);
    RegCloseKey(key);
}

void saveHistoryRecord(const HistoryRecord& record)
{
    HKEY key = SettingsStore::openKey();
    if (!key)
        return;
    save(key, record);
    RegCloseKey(key);
}

void findHistoryRecord(const std::wstring& name, HistoryRecord& record)
{
    HKEY key = SettingsStore::openKey();
    if (!key) {
        // Every name reads as empty: a fresh record in slot 0, saves are lost.
        record = HistoryRecord{name, 0, 0, -1};
        return;
    }
    for (int slot = 0; slot < kHistorySlots; ++slot) {
        const std::wstring stored = SettingsStore::readText(key, nameValue(slot).c_str(), kNameBound);
        // The first empty name ends the search, so a gap would hide the records after it. A file
        // found again keeps its slot; age counts from when it was added.
        if (stored.empty() || stored == name) {
            load(key, slot, record);
            if (stored.empty()) {
                record.name = name;
                record.codePage = -1;
            }
            RegCloseKey(key);
            return;
        }
    }
    // Full: drop the oldest, move every other record down one slot.
    HistoryRecord moved;
    // Must run upwards: each slot is copied down before the next pass overwrites it. A, B, C
    // becomes B, C, C.
    for (int slot = 1; slot < kHistorySlots; ++slot) {
        load(key, slot, moved);
        moved.slot = slot - 1;
        save(key, moved);
    }
    record = HistoryRecord{name, kHistorySlots - 1, 0, -1};
    // Saved at once, because the last slot still duplicates the record just moved below it.
    save(key, record);
    RegCloseKey(key);
}
