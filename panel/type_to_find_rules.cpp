// Finding the next row by its typed beginning.
#include "panel/type_to_find_rules.h"

#include "panel/entry_rules.h"
#include "panel/name_match_rules.h"

int TypeToFind::type(const DirectoryModel& model, int current, wchar_t unit, uint32_t now, const wchar_t* upper)
{
    if (upper != upper_)
        indexed_ = false;
    upper_ = upper;
    // Unsigned difference: right across a wrap of the clock.
    const bool goesOn = !typed_.empty() && now - typedAt_ <= kTypedTextMilliseconds;
    if (!goesOn)
        typed_.clear();
    typed_ += unit;
    typedAt_ = now;

    const int count = model.entryCount();
    if (count == 0)
        return -1;
    if (!indexed_ || firstUnits_.size() != static_cast<size_t>(count))
        index(model);
    bool oneLetter = true;
    for (wchar_t typedUnit : typed_)
        oneLetter = oneLetter && foldedUnit(typedUnit, upper_) == foldedUnit(typed_[0], upper_);
    const int start = current < 0 || current >= count ? 0 : current;
    if (oneLetter) {
        // "a", or "aaa": the next name beginning with a, after the current row.
        return find(model, typed_.substr(0, 1), (start + 1) % count);
    }
    return find(model, typed_, start);
}

void TypeToFind::index(const DirectoryModel& model)
{
    const int count = model.entryCount();
    firstUnits_.assign(static_cast<size_t>(count), 0);
    for (int row = 0; row < count; ++row) {
        const FileEntry* entry = model.entryAt(row);
        if (entry && !isParentEntry(*entry) && !entry->displayName().empty())
            firstUnits_[static_cast<size_t>(row)] = foldedUnit(entry->displayName()[0], upper_);
    }
    indexed_ = true;
}

int TypeToFind::find(const DirectoryModel& model, const std::wstring& prefix, int from) const
{
    const int count = static_cast<int>(firstUnits_.size());
    const wchar_t first = foldedUnit(prefix[0], upper_);
    if (first == 0)
        return -1;  // never the parent entry
    const wchar_t* units = firstUnits_.data();
    for (int step = 0, row = from; step < count; ++step, row = row + 1 == count ? 0 : row + 1) {
        if (units[row] != first)
            continue;
        const FileEntry* entry = model.entryAt(row);
        if (entry && (prefix.size() == 1 || startsWithFolded(entry->displayName(), prefix, upper_)))
            return row;
    }
    return -1;
}
