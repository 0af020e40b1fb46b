// History slots "File_Name" n, "File_Code_Page" n and "File_Pos" n, in one
// unbroken run from slot 0, oldest first.
#include "text/viewer_history.h"

#include "common/settings_key.h"
#include "common/settings_names.h"

#include <cstdint>
#include <vector>

namespace {

std::wstring nameValue(int slot)
{
    return SettingsStore::indexedName(settings::kHistoryFileName, slot);
}

std::wstring codePageValue(int slot)
{
    return SettingsStore::indexedName(settings::kHistoryCodePage, slot);
}

std::wstring positionValue(int slot)
{
    return SettingsStore::indexedName(settings::kHistoryPosition, slot);
}

void load(const SettingsKey& key, int slot, HistoryRecord& record)
{
    record.slot = slot;
    record.name = key.readText(nameValue(slot).c_str(), settings::kHistoryFileNameBound);
    record.codePage = key.readDword(codePageValue(slot).c_str());
    record.position = key.readDword(positionValue(slot).c_str());
}

void save(const SettingsKey& key, const HistoryRecord& record)
{
    key.writeText(nameValue(record.slot).c_str(), record.name);
    key.writeDword(codePageValue(record.slot).c_str(), record.codePage);
    key.writeDword(positionValue(record.slot).c_str(), record.position);
}

// The key's last write time: it moves with every change to the key's values,
// by this program or any other; false when the key can't say (deleted).
bool lastWrite(HKEY key, uint64_t& time)
{
    FILETIME written = {};
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, &written) != ERROR_SUCCESS)
        return false;
    time = (uint64_t{written.dwHighDateTime} << 32) | written.dwLowDateTime;
    return true;
}

// A change this recent may share its time with the next one where the
// platform's clock is coarse (a timer tick): names read under it are not kept.
constexpr uint64_t kSettledAfter = 50 * 10000;  // 50 ms in 100 ns units

bool settled(uint64_t written)
{
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    const uint64_t time = (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
    return time > written && time - written >= kSettledAfter;
}

// The names of slots 0, 1, ... as the walks of the look-ups read them, kept
// for as long as the key's last write time stays what it was before they
// were read: a look-up then walks the names in memory, and reads the
// registry only past the slots read so far. A registry read costs a round
// trip to the platform's registry (tens of microseconds under Wine), and a
// full history is 2048 names.
struct SlotNames {
    bool known = false;
    uint64_t written = 0;
    // Slots 0 .. names.size() - 1, none of them empty.
    std::vector<std::wstring> names;
    // The walk has reached the end of the run: the slot after the names is
    // empty, or all slots hold names.
    bool complete = false;
};

SlotNames& slotNames()
{
    static SlotNames kept;
    return kept;
}

} // namespace

void loadHistoryRecord(int slot, HistoryRecord& record)
{
    record = HistoryRecord();
    record.slot = slot;
    record.codePage = 0;
    const SettingsKey key;
    if (key.isOpen())
        load(key, slot, record);
}

void saveHistoryRecord(const HistoryRecord& record)
{
    const SettingsKey key;
    save(key, record);
}

bool findHistoryRecord(const std::wstring& name, HistoryRecord& record)
{
    const SettingsKey key;
    if (!key.isOpen()) {
        // Every name reads as empty: a fresh record in slot 0, saves are lost.
        record = HistoryRecord{name, 0, 0, -1};
        return false;
    }
    // The walk of the slots: over the names already read while the key is
    // unchanged, then on in the registry.
    SlotNames& kept = slotNames();
    uint64_t written = 0;
    const bool stamped = lastWrite(key.handle(), written);
    if (!stamped || !kept.known || kept.written != written) {
        kept.names.clear();
        kept.complete = false;
    }
    kept.known = stamped && settled(written);
    kept.written = written;
    for (size_t slot = 0; slot < kept.names.size(); ++slot) {
        if (kept.names[slot] == name) {
            record = HistoryRecord{name, static_cast<int>(slot), 0, 0};
            record.codePage = key.readDword(codePageValue(record.slot).c_str());
            record.position = key.readDword(positionValue(record.slot).c_str());
            return true;
        }
    }
    for (int slot = static_cast<int>(kept.names.size()); slot < kHistorySlots && !kept.complete; ++slot) {
        const std::wstring stored = key.readText(nameValue(slot).c_str(), settings::kHistoryFileNameBound);
        if (stored.empty())
            kept.complete = true;
        else
            kept.names.push_back(stored);
        if (stored.empty() || stored == name) {
            load(key, slot, record);
            if (stored.empty()) {
                record.name = name;
                record.codePage = -1;
                return false;
            }
            return true;
        }
    }
    kept.complete = true;
    if (kept.names.size() < static_cast<size_t>(kHistorySlots)) {
        // The run ended before the last slot: the first free one.
        load(key, static_cast<int>(kept.names.size()), record);
        record.name = name;
        record.codePage = -1;
        return false;
    }
    // Full: drop the oldest, move every other record down one slot.
    HistoryRecord moved;
    for (int slot = 1; slot < kHistorySlots; ++slot) {
        load(key, slot, moved);
        moved.slot = slot - 1;
        save(key, moved);
    }
    record = HistoryRecord{name, kHistorySlots - 1, 0, -1};
    save(key, record);
    return true;
}

HistoryWriter::HistoryWriter() = default;
HistoryWriter::~HistoryWriter() = default;

void HistoryWriter::slotHolds(const HistoryRecord& stored, bool held)
{
    stored_ = stored;
    held_ = held;
}

void HistoryWriter::save(const HistoryRecord& record)
{
    if (!key_ || !key_->isOpen())
        key_ = std::make_unique<SettingsKey>();
    // In saveHistoryRecord's order: name, code page, position.
    const bool same = held_ && stored_.slot == record.slot;
    if (!same || stored_.name != record.name)
        key_->writeText(nameValue(record.slot).c_str(), record.name);
    if (!same || stored_.codePage != record.codePage)
        key_->writeDword(codePageValue(record.slot).c_str(), record.codePage);
    if (!same || stored_.position != record.position)
        key_->writeDword(positionValue(record.slot).c_str(), record.position);
    // A key that could not be opened wrote nothing: the next save tries again.
    held_ = key_->isOpen();
    stored_ = record;
}

void HistoryWriter::close()
{
    key_.reset();
}

void HistoryCodePages::load()
{
    codePages_.clear();
    const SettingsKey key;
    if (!key.isOpen())
        return;
    // findHistoryRecord stops at the first empty slot and takes the first
    // slot holding the name: so does this.
    for (int slot = 0; slot < kHistorySlots; ++slot) {
        const std::wstring stored = key.readText(nameValue(slot).c_str(), settings::kHistoryFileNameBound);
        if (stored.empty())
            break;
        if (codePages_.count(stored) == 0)
            codePages_.emplace(stored, key.readDword(codePageValue(slot).c_str()));
    }
}

int HistoryCodePages::codePageOf(const std::wstring& name) const
{
    const auto found = codePages_.find(name);
    return found == codePages_.end() ? -1 : found->second;
}
