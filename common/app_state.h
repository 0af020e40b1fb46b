// The process-wide record through which every part reaches the instance, the
// frame window, its menu bar and the file list; every dialog is owned by
// the code that shows it.
#pragma once

#include <windows.h>

class FileListWindow;

struct AppState {
    HINSTANCE instanceHandle = nullptr;
    HWND frameWindow = nullptr;
    HWND menuBar = nullptr;
    // Null until the list's constructor has finished; every use checks it.
    FileListWindow* fileList = nullptr;
    // The cursor current at process start; the wait-cursor convention restores it.
    HCURSOR startupCursor = nullptr;
    // True between WM_ENTERMENULOOP and WM_EXITMENULOOP of the list view.
    bool menuLoopActive = false;
    // True while a popup menu of the find files dialog or its results list is open.
    bool findMenuLoopActive = false;
};

extern AppState appState;
