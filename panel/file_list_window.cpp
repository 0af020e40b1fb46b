// Placeholder until the list window exists: the frame runs with an empty client
// area and AppState.fileList stays null.
#include "panel/file_list_window.h"

FileListWindow::FileListWindow(HWND) {}
void FileListWindow::refresh() {}
void FileListWindow::updateTitle() {}
void FileListWindow::relayout(const RECT&) {}
void FileListWindow::saveColumnWidths() {}
