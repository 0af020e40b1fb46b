// History slots "File_Name" n, "File_Code_Page" n and "File_Pos" n, in one
// unbroken run from slot 0, oldest first.
#include "text/viewer_history.h"

#include "common/settings_key.h"
#include "common/settings_names.h"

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
    for (int slot = 0; slot < kHistorySlots; ++slot) {
        const std::wstring stored = key.readText(nameValue(slot).c_str(), settings::kHistoryFileNameBound);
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
