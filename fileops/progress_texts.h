// A copy shown as the tree dialog shows it: the count and the bytes of their
// totals and the item in texts drawn at screen rate, the questions and
// errors in boxes over an owner window. While the copy runs, the window's
// queue is served between items and chunks, so that the menu bar's Cancel
// (or Escape) can stop it; every other input is dropped, and commands posted
// meanwhile wait until the copy ends.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "fileops/copy_progress.h"

class ProgressTexts : public CopyProgress {
public:
    ProgressTexts() = default;
    // The texts may be null: the items are then only counted. Input to
    // menuBar (the dialog's, with its Cancel) is served while the copy runs.
    ProgressTexts(HWND owner, HWND count, HWND bytes, HWND itemText, HWND menuBar)
        : owner_(owner), count_(count), bytes_(bytes), itemText_(itemText), menuBar_(menuBar)
    {
    }

    // The work's size, counted before it starts: objects and file bytes.
    void setTotals(uint64_t items, uint64_t bytes);
    void item(const std::wstring& source) override;
    void written(uint64_t bytes) override;
    bool stopped() override;
    ReplaceAnswer askReplace(const std::wstring& source, const std::wstring& target) override;
    void error(unsigned long code) override;
    // The copy has ended: input made meanwhile is served (or dropped) as
    // while it ran, the last state is drawn (all of the totals when it
    // handled everything), and the commands that waited are posted again.
    void finish(bool handledAll);

    // Items started so far.
    int doneCount = 0;
    // Set by the dialog's Cancel (or Escape) while the copy runs.
    bool cancelRequested = false;

private:
    // Draws and serves the queue once a screen frame has passed since the last time.
    void atFrame();
    void draw();
    void serveQueue();

    HWND owner_ = nullptr;
    HWND count_ = nullptr;
    HWND bytes_ = nullptr;
    HWND itemText_ = nullptr;
    HWND menuBar_ = nullptr;
    uint64_t totalItems_ = 0;
    uint64_t totalBytes_ = 0;
    uint64_t itemsDone_ = 0;
    uint64_t bytesDone_ = 0;      // of the files finished before the current one
    uint64_t currentBytes_ = 0;   // written of the current file
    std::wstring currentItem_;
    ULONGLONG lastFrame_ = 0;
    std::vector<MSG> waiting_;
};
