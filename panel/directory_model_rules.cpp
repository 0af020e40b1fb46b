// The directory model's rules: groups, selection by name, walking, row edits, sorting.
#include "panel/directory_model.h"

#include <algorithm>
#include <iterator>

#include "panel/entry_rules.h"

DirectoryModel::DirectoryModel() : parentEntry(makeParentEntry())
{
    // Room for any name a record holds, so that serving rows allocates nothing.
    shownName_.reserve(std::size(FindRecord{}.cFileName));
}

void DirectoryModel::applyListing(std::vector<FileEntry> listed)
{
    beginListing();
    for (FileEntry& entry : listed)
        addListed(std::move(entry));
    endListing();
}

void DirectoryModel::beginListing()
{
    dirs.clear();
    files.clear();
}

void DirectoryModel::addListed(FileEntry entry)
{
    if (entry.displayName().empty())
        return;
    if (entry.isDirectory)
        dirs.push_back(std::move(entry));
    else
        files.push_back(std::move(entry));
}

void DirectoryModel::endListing()
{
    // A listing always shows name ascending, whatever the column flags hold.
    sortGroup(dirs, kColumnName, 0);
    sortGroup(files, kColumnName, 0);
    if (!currentPath.empty())
        dirs.pushFront(parentEntry);
    restoreSelection();
}

void DirectoryModel::restoreSelection()
{
    // Read-only walks: reaching a row for writing would mark its sort numbers stale.
    selection = -1;
    int row = 0;
    for (const FileEntry& entry : dirs) {
        if (entry.displayName() == selectedName)
            selection = row;
        ++row;
    }
    if (selection < 0) {
        for (const FileEntry& entry : files) {
            if (entry.displayName() == selectedName)
                selection = row;
            ++row;
        }
    }
    if (selection < 0)
        selection = 0;
}

const FileEntry* DirectoryModel::entryAt(int row) const
{
    if (row < 0 || row >= entryCount())
        return nullptr;
    if (row < dirCount())
        return &dirs[static_cast<size_t>(row)];
    return &files[static_cast<size_t>(row - dirCount())];
}

FileEntry* DirectoryModel::entryAt(int row)
{
    // Through the groups' writing access, which has their sort numbers taken
    // afresh at the next sort.
    if (row < 0 || row >= entryCount())
        return nullptr;
    if (row < dirCount())
        return &dirs[static_cast<size_t>(row)];
    return &files[static_cast<size_t>(row - dirCount())];
}

const wchar_t* DirectoryModel::columnText(int row, int column) const
{
    const FileEntry* entry = entryAt(row);
    if (!entry)
        return L"";
    switch (column) {
    case kColumnName:
        // The display name is the beginning of the entry's one copy of its
        // name: served zero-terminated from the model's own room for it.
        shownName_.assign(entry->displayName());
        return shownName_.c_str();
    case kColumnExt:
        return entry->extension().data();
    case kColumnSize:
        entry->sizeTextInto(shownSize_);
        return shownSize_;
    case kColumnDate:
        entry->dateTextInto(shownDate_);
        return shownDate_;
    case kColumnAttr:
        return entry->attributeText().data();
    default:
        return L"";
    }
}

bool DirectoryModel::enterSelected()
{
    // The selected row decides, not its name: a file "..." shows ".." as well.
    const FileEntry* entry = selectedEntry();
    if (!entry)
        return false;
    if (!isParentEntry(*entry)) {
        if (selection >= dirCount())
            return false;
        currentPath += L"\\";
        currentPath += selectedName;
        selectedName.clear();
        return true;
    }
    const size_t slash = currentPath.rfind(L'\\');
    if (slash == std::wstring::npos)
        return false;
    selectedName = currentPath.substr(slash + 1);
    currentPath.resize(slash);
    return true;
}

std::wstring DirectoryModel::currentDirName() const
{
    const size_t slash = currentPath.rfind(L'\\');
    if (slash == std::wstring::npos)
        return std::wstring();
    return currentPath.substr(slash + 1);
}

std::wstring DirectoryModel::pathOf(const FileEntry& entry) const
{
    return currentPath + L"\\" + findRecordName(entry.findData);
}

int DirectoryModel::addEntry(const FileEntry& entry)
{
    if (entry.isDirectory) {
        dirs.push_back(entry);
        return dirCount() - 1;
    }
    files.push_back(entry);
    return entryCount() - 1;
}

void DirectoryModel::removeRows(const std::vector<int>& rows)
{
    bool strictlyAscending = true;
    for (size_t k = 1; k < rows.size(); ++k) {
        if (rows[k] <= rows[k - 1])
            strictlyAscending = false;
    }
    if (!strictlyAscending) {
        for (size_t k = 0; k < rows.size(); ++k) {
            const int row = rows[k] - static_cast<int>(k);
            if (row < 0 || row >= entryCount())
                continue;
            if (row < dirCount())
                dirs.eraseRow(static_cast<size_t>(row));
            else
                files.eraseRow(static_cast<size_t>(row - dirCount()));
        }
        return;
    }
    // Strictly ascending rows: the k-th removal at rows[k] - k is the original
    // row rows[k], so the whole set goes in one pass over each group.
    const int dirTotal = dirCount();
    const int total = entryCount();
    std::vector<char> doomed(static_cast<size_t>(total), 0);
    for (int row : rows) {
        if (row >= 0 && row < total)
            doomed[static_cast<size_t>(row)] = 1;
    }
    dirs.eraseMarkedRows(doomed.data());
    files.eraseMarkedRows(doomed.data() + dirTotal);
}

bool DirectoryModel::isParentRow(const EntryGroup& group) const
{
    return !group.empty() && isParentEntry(group.front());
}

void DirectoryModel::sortByColumn(int column)
{
    if (column < 0 || column >= kColumnCount)
        return;
    int& flag = sortDirections[column];
    flag = flag == 0 ? 1 : 0;
    // The parent entry stays out of the sort. Where it goes back in front, its
    // row is simply kept (renewed from parentEntry) rather than taken out and
    // put back.
    size_t firstRow = 0;
    if (isParentRow(dirs)) {
        if (currentPath.empty())
            dirs.eraseRow(0);
        else
            firstRow = 1;
    }
    sortGroup(dirs, column == kColumnDate ? kColumnDate : kColumnName, flag, firstRow);
    if (firstRow == 1)
        dirs.front() = parentEntry;
    else if (!currentPath.empty())
        dirs.pushFront(parentEntry);
    sortGroup(files, column, flag);
}
