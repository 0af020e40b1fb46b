// One group of the file list (the directories or the files): the entries in
// rows, held so that reordering the rows never moves an entry.
//
// An entry is large (four texts and the whole find record), so the entries sit
// in a storage vector that a sort leaves alone, and the rows are a vector of
// storage indexes that the sort rewrites. Every access by row goes through
// that order; the storage order itself is never visible.
//
// Beside the storage the group keeps a copy of each entry's size and
// last-write time, packed densely, so that the Size and Date sorts never walk
// the large entries. A row reached for writing (the non-const accessors)
// marks its copy as possibly stale, and the next sort takes it afresh; so an
// entry may be changed through a reference as long as the reference is not
// kept across a sort (which never held: a sort used to move the entries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <iterator>
#include <vector>

#include "panel/file_entry.h"

// Entries by index in blocks of a fixed count: a growing listing never holds
// its entries twice while they move to a larger block, and an entry costs
// its own size and nothing beside it.
class EntryStorage {
public:
    size_t size() const { return size_; }
    const FileEntry& operator[](size_t index) const { return blocks_[index / kBlock][index % kBlock]; }
    FileEntry& operator[](size_t index) { return blocks_[index / kBlock][index % kBlock]; }
    void push_back(FileEntry entry);
    // Keeps the first count entries; the blocks no longer needed go.
    void shrink(size_t count);
    // Every entry and block given back.
    void clear();

private:
    static constexpr size_t kBlock = 512;
    std::vector<std::unique_ptr<FileEntry[]>> blocks_;
    size_t size_ = 0;
};

class EntryGroup;
// Declared with its default in sort_order.h.
void sortGroup(EntryGroup& group, int column, int flag, size_t firstRow);

class EntryGroup {
public:
    EntryGroup() = default;
    EntryGroup(std::initializer_list<FileEntry> entries);

    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

    // The entry in a row, 0 .. size() - 1.
    const FileEntry& operator[](size_t row) const { return storage_[order_[row]]; }
    FileEntry& operator[](size_t row)
    {
        const uint32_t index = order_[row];
        changed_[index] = 1;
        return storage_[index];
    }
    const FileEntry& front() const { return (*this)[0]; }
    FileEntry& front() { return (*this)[0]; }
    const FileEntry& back() const { return (*this)[size() - 1]; }
    FileEntry& back() { return (*this)[size() - 1]; }

    void clear();
    void reserve(size_t count);
    // Appends an entry as the last row.
    void push_back(FileEntry entry);
    // Puts an entry in front of every row.
    void pushFront(FileEntry entry);
    // Removes one row; the later rows move up by one.
    void eraseRow(size_t row);
    // Takes the row at from out and puts it back so that it becomes row to
    // (counted without it); the rows between shift by one. No entry moves.
    void moveRow(size_t from, size_t to);
    // Removes every row r with doomed[r] set (doomed holds size() flags); the
    // remaining rows keep their relative order.
    void eraseMarkedRows(const char* doomed);

    // The rows in order, for range-for.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FileEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const FileEntry*;
        using reference = const FileEntry&;

        const_iterator(const EntryGroup* group, size_t row) : group_(group), row_(row) {}
        reference operator*() const { return (*group_)[row_]; }
        pointer operator->() const { return &(*group_)[row_]; }
        const_iterator& operator++()
        {
            ++row_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++row_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return row_ == other.row_; }
        bool operator!=(const const_iterator& other) const { return row_ != other.row_; }

    private:
        const EntryGroup* group_;
        size_t row_;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // The records the column sort orders, each naming its entry's storage index.
    struct NumberKey {
        uint64_t value;  // made so that ascending order of value is the ordering wanted
        uint32_t index;
    };
    struct TextKey {
        const wchar_t* units;
        uint32_t length;
        uint32_t index;
    };

private:
    // The column sort reads the storage in place and writes a new row order.
    friend void sortGroup(EntryGroup& group, int column, int flag, size_t firstRow);

    // Appends an entry to the storage (and its numbers); returns its index.
    uint32_t store(FileEntry entry);
    // Moves the entry stored at from to index to, numbers with it.
    void moveStored(uint32_t from, uint32_t to);
    void shrinkStorage(size_t count);
    // Takes the numbers of every entry reached for writing since the last time.
    void renewNumbers();

    EntryStorage storage_;
    std::vector<uint32_t> order_;  // order_[row] is the row's index in storage_
    // By storage index: the entry's size and last-write time as the last
    // sort (or storing it) saw them, and whether it may have changed since.
    std::vector<int64_t> sizes_;
    std::vector<uint64_t> times_;
    std::vector<char> changed_;
};
