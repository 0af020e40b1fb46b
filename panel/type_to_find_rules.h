// Type-to-find in the list: the letters typed within a second of each other
// make a beginning of a display name, and the next row whose name begins so
// (case aside, as the file system compares) is the one to select, wrapping
// at the end. The parent entry is never found this way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panel/directory_model.h"

// How long after one typed letter the next one still adds to it.
constexpr uint32_t kTypedTextMilliseconds = 1000;

class TypeToFind {
public:
    // A unit typed at time now (milliseconds of a clock that may wrap) with
    // the row current selected (-1 for none): the row to select, or -1 when
    // no row's name begins with what was typed. upper is the case table of
    // name_match_rules.h, the same at every call.
    //
    // A new beginning (the first letter, or one typed more than a second
    // after the last) looks from the row after current; a longer one from
    // current itself, so that the row found stays while it still fits. The
    // same letter typed again and again steps through the names that begin
    // with it.
    int type(const DirectoryModel& model, int current, wchar_t unit, uint32_t now, const wchar_t* upper);

    // The rows changed (a listing, a sort, a row added, removed or renamed):
    // the first letters are read again at the next letter.
    void rowsChanged() { indexed_ = false; }
    // What was typed is forgotten: the next letter begins anew.
    void forget() { typed_.clear(); }
    const std::wstring& typed() const { return typed_; }

private:
    void index(const DirectoryModel& model);
    int find(const DirectoryModel& model, const std::wstring& prefix, int from) const;

    const wchar_t* upper_ = nullptr;
    std::wstring typed_;
    uint32_t typedAt_ = 0;
    // Each row's first unit of its display name in upper case, 0 for the
    // parent entry: the search passes the rows that cannot match without
    // reaching their entries.
    std::vector<wchar_t> firstUnits_;
    bool indexed_ = false;
};
