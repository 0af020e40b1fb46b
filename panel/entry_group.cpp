// Row edits of one entry group: storage, row order and sort numbers kept in step.
#include "panel/entry_group.h"

#include <algorithm>
#include <cstring>
#include <utility>

void EntryStorage::push_back(FileEntry entry)
{
    if (size_ == blocks_.size() * kBlock)
        blocks_.push_back(std::make_unique<FileEntry[]>(kBlock));
    (*this)[size_] = std::move(entry);
    ++size_;
}

void EntryStorage::shrink(size_t count)
{
    if (count >= size_)
        return;
    // Emptied in place, so that nothing of theirs stays behind.
    for (size_t index = count; index < size_; ++index)
        (*this)[index] = FileEntry();
    size_ = count;
    blocks_.resize((count + kBlock - 1) / kBlock);
}

void EntryStorage::clear()
{
    // Given back, not kept for the next listing.
    std::vector<std::unique_ptr<FileEntry[]>>().swap(blocks_);
    size_ = 0;
}

EntryGroup::EntryGroup(std::initializer_list<FileEntry> entries)
{
    reserve(entries.size());
    for (const FileEntry& entry : entries)
        push_back(entry);
}

void EntryGroup::clear()
{
    storage_.clear();
    order_.clear();
    sizes_.clear();
    times_.clear();
    changed_.clear();
}

void EntryGroup::reserve(size_t count)
{
    order_.reserve(count);
    sizes_.reserve(count);
    times_.reserve(count);
    changed_.reserve(count);
}

uint32_t EntryGroup::store(FileEntry entry)
{
    sizes_.push_back(entry.size);
    times_.push_back(fileTimeValue(entry.findData.ftLastWriteTime));
    changed_.push_back(0);
    storage_.push_back(std::move(entry));
    return static_cast<uint32_t>(storage_.size() - 1);
}

void EntryGroup::moveStored(uint32_t from, uint32_t to)
{
    storage_[to] = std::move(storage_[from]);
    sizes_[to] = sizes_[from];
    times_[to] = times_[from];
    changed_[to] = changed_[from];
}

void EntryGroup::shrinkStorage(size_t count)
{
    storage_.shrink(count);
    sizes_.resize(count);
    times_.resize(count);
    changed_.resize(count);
}

void EntryGroup::renewNumbers()
{
    // Few entries are ever reached for writing between two sorts (the rows
    // drawn, a sized one): find them without testing every flag in turn.
    char* const flags = changed_.data();
    char* const end = flags + changed_.size();
    for (char* flag = flags; flag < end; ++flag) {
        flag = static_cast<char*>(std::memchr(flag, 1, static_cast<size_t>(end - flag)));
        if (!flag)
            break;
        const size_t index = static_cast<size_t>(flag - flags);
        sizes_[index] = storage_[index].size;
        times_[index] = fileTimeValue(storage_[index].findData.ftLastWriteTime);
        *flag = 0;
    }
}

void EntryGroup::push_back(FileEntry entry)
{
    order_.push_back(store(std::move(entry)));
}

void EntryGroup::pushFront(FileEntry entry)
{
    order_.insert(order_.begin(), store(std::move(entry)));
}

void EntryGroup::eraseRow(size_t row)
{
    // The last stored entry fills the hole, so one entry moves at most.
    const uint32_t hole = order_[row];
    const uint32_t last = static_cast<uint32_t>(storage_.size() - 1);
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(row));
    if (hole != last) {
        moveStored(last, hole);
        for (uint32_t& index : order_) {
            if (index == last) {
                index = hole;
                break;
            }
        }
    }
    shrinkStorage(last);
}

void EntryGroup::moveRow(size_t from, size_t to)
{
    if (from >= order_.size() || to >= order_.size() || from == to)
        return;
    const auto first = order_.begin();
    if (from < to)
        std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    else
        std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
}

void EntryGroup::eraseMarkedRows(const char* doomed)
{
    const size_t count = size();
    std::vector<char> dropped(count, 0);
    size_t removed = 0;
    for (size_t row = 0; row < count; ++row) {
        if (doomed[row]) {
            dropped[order_[row]] = 1;
            ++removed;
        }
    }
    if (removed == 0)
        return;
    // The entries stored beyond the kept count fill the holes below it, so
    // only as many entries move as there are holes to fill.
    const size_t kept = count - removed;
    std::vector<uint32_t> newIndex(count);
    for (size_t index = 0; index < kept; ++index)
        newIndex[index] = static_cast<uint32_t>(index);
    size_t hole = 0;
    for (size_t index = kept; index < count; ++index) {
        if (dropped[index])
            continue;
        while (!dropped[hole])
            ++hole;
        moveStored(static_cast<uint32_t>(index), static_cast<uint32_t>(hole));
        newIndex[index] = static_cast<uint32_t>(hole);
        ++hole;
    }
    shrinkStorage(kept);
    size_t next = 0;
    for (size_t row = 0; row < count; ++row) {
        if (!doomed[row])
            order_[next++] = newIndex[order_[row]];
    }
    order_.resize(next);
}
