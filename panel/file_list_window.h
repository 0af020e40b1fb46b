// The file list: container, status bar and owner-data list view of one directory.
#pragma once

#include <windows.h>

class FileListWindow {
public:
    explicit FileListWindow(HWND frame);

    void refresh();
    void updateTitle();
    void relayout(const RECT& client);
    void saveColumnWidths();
};
