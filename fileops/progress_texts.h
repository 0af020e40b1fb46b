// A copy shown as the tree dialog shows it: the running count and the item
// in two texts, the questions and errors in boxes over an owner window.
#pragma once

#include <windows.h>

#include "fileops/copy_progress.h"

class ProgressTexts : public CopyProgress {
public:
    // count and itemText may be null: the items are then only counted.
    ProgressTexts(HWND owner, HWND count, HWND itemText) : owner_(owner), count_(count), itemText_(itemText) {}

    void item(const std::wstring& source) override;
    ReplaceAnswer askReplace(const std::wstring& source, const std::wstring& target) override;
    void error(unsigned long code) override;

    // Items started so far.
    int doneCount = 0;

private:
    HWND owner_;
    HWND count_;
    HWND itemText_;
};
