// The viewer's per-file memory: code page and page position of up to 2048
// files, keyed by bare file name, kept only in the settings store.
#pragma once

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
// record is saved at once in the last slot.
void findHistoryRecord(const std::wstring& name, HistoryRecord& record);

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
