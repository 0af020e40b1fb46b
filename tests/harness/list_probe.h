// What a benchmark sets up in the file list beyond its narrow face: the
// model whose listing and sorting it times. Tests read the list through its
// read-only accessors instead.
#pragma once

#include "panel/file_list_window.h"

struct FileListProbe {
    static DirectoryModel& benchModel(FileListWindow& list) { return list.model; }
    static HWND listView(const FileListWindow& list) { return list.window(); }
};
