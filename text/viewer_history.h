// The viewer's per-file memory: code page and page position of up to 2048
// files, keyed by bare file name, kept only in the settings store.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "common/settings_names.h"

constexpr int kHistorySlots = settings::kHistorySlots;

struct HistoryRecord {
    // The file's bare name, as its directory entry gives it.
    std::wstring name;
    int slot = 0;
    // First character of the page last shown, in the record's code page.
    int position = 0;
    // -1: none remembered, decode with "Code_Page".
    int codePage = -1;
};

// Fills the record from slot n; missing values read as empty text and 0.
void loadHistoryRecord(int slot, HistoryRecord& record);
// Writes the record's name, code page and position to its slot.
void saveHistoryRecord(const HistoryRecord& record);
// The record for an exact name (case counts). A name not yet remembered gets
// the first free slot, code page -1 and nothing written; when all slots hold
// other names, the oldest is dropped, the rest move down one slot and the new
// record is saved at once in the last slot. True when the record's slot holds
// the record as filled (found, or saved by the eviction); false for a free slot.
bool findHistoryRecord(const std::wstring& name, HistoryRecord& record);

class SettingsKey;

// Saves one record again and again (the viewer's page turns), writing only
// the values that differ from what its slot holds, through a key held open
// while the writer lives. Every save reaches the settings at once, as
// saveHistoryRecord's do; only the unchanged values are not written again.
class HistoryWriter {
public:
    HistoryWriter();
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    // What the record's slot holds now: stored is the record as it reads
    // from the slot when held is true; with held false the slot's values are
    // not known and the next save writes all three.
    void slotHolds(const HistoryRecord& stored, bool held);
    // Writes the values of record that its slot does not hold yet.
    void save(const HistoryRecord& record);
    // Lets go of the settings key (a save opens it again).
    void close();

private:
    std::unique_ptr<SettingsKey> key_;
    HistoryRecord stored_;
    bool held_ = false;
};

// The code pages the history remembers, read once, for lookups that must not
// change it: a search decodes each file as the viewer would open it, without
// recording the files it merely looked into.
class HistoryCodePages {
public:
    // Reads the names and code pages of the history as it stands now.
    void load();
    // The code page findHistoryRecord would give the name (case counts):
    // the remembered one, or -1 when the history has none for it.
    int codePageOf(const std::wstring& name) const;

private:
    std::unordered_map<std::wstring, int> codePages_;
};
