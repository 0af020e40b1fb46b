// The directory model's rules: groups, selection by name, walking, row edits, sorting.
#include "panel/directory_model.h"

#include <algorithm>

DirectoryModel::DirectoryModel() : parentEntry(makeParentEntry()) {}

void DirectoryModel::applyListing(std::vector<FileEntry> listed)
{
    dirs.clear();
    files.clear();
    for (FileEntry& entry : listed) {
        if (entry.displayName.empty())
            continue;
        if (entry.isDirectory)
            dirs.push_back(std::move(entry));
        else
            files.push_back(std::move(entry));
    }
    // A listing always shows name ascending, whatever the column flags hold.
    sortGroup(dirs, kColumnName, 0);
    sortGroup(files, kColumnName, 0);
    if (!currentPath.empty())
        dirs.insert(dirs.begin(), parentEntry);
    restoreSelection();
}

void DirectoryModel::restoreSelection()
{
    selection = -1;
    for (size_t i = 0; i < dirs.size(); ++i) {
        if (dirs[i].displayName == selectedName)
            selection = static_cast<int>(i);
    }
    if (selection < 0) {
        for (size_t i = 0; i < files.size(); ++i) {
            if (files[i].displayName == selectedName)
                selection = dirCount() + static_cast<int>(i);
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
    return const_cast<FileEntry*>(static_cast<const DirectoryModel*>(this)->entryAt(row));
}

const wchar_t* DirectoryModel::columnText(int row, int column) const
{
    const FileEntry* entry = entryAt(row);
    if (!entry)
        return L"";
    switch (column) {
    case kColumnName:
        return entry->displayName.c_str();
    case kColumnExt:
        return entry->extension.c_str();
    case kColumnSize:
        return entry->sizeText;
    case kColumnDate:
        return entry->dateText;
    case kColumnAttr:
        return entry->attributeText.c_str();
    default:
        return L"";
    }
}

bool DirectoryModel::enterSelected()
{
    if (selection == -1)
        return false;
    if (selectedName != parentEntry.displayName) {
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
                dirs.erase(dirs.begin() + row);
            else
                files.erase(files.begin() + (row - dirCount()));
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
    auto compact = [&doomed](std::vector<FileEntry>& group, int firstRow) {
        size_t kept = 0;
        for (size_t i = 0; i < group.size(); ++i) {
            if (doomed[static_cast<size_t>(firstRow) + i])
                continue;
            if (kept != i)
                group[kept] = std::move(group[i]);
            ++kept;
        }
        group.resize(kept);
    };
    compact(dirs, 0);
    compact(files, dirTotal);
}

bool DirectoryModel::isParentRow(const std::vector<FileEntry>& group) const
{
    return !group.empty() && group.front().displayName == parentEntry.displayName;
}

void DirectoryModel::sortByColumn(int column)
{
    if (column < 0 || column >= kColumnCount)
        return;
    int& flag = sortDirections[column];
    flag = flag == 0 ? 1 : 0;
    if (isParentRow(dirs))
        dirs.erase(dirs.begin());
    sortGroup(dirs, column == kColumnDate ? kColumnDate : kColumnName, flag);
    if (!currentPath.empty())
        dirs.insert(dirs.begin(), parentEntry);
    sortGroup(files, column, flag);
}
