// One file's bytes copied to a new file in chunks, so that the copy can be
// stopped part way; whatever it made is removed when it does not finish.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FileCopy {
public:
    // Heard after every chunk with the bytes of the file written so far;
    // false stops the copy.
    using Chunk = std::function<bool(uint64_t written)>;

    // Copies systemSource to systemTarget, which this call creates: an
    // object already there is left as it is (ERROR_FILE_EXISTS). The copy
    // keeps the source's times and its read-only, hidden and system
    // attributes. False with the last error set (ERROR_CANCELLED when chunk
    // stopped it); a target this call made is then removed, never one that
    // was there before.
    bool copyNew(const std::wstring& systemSource, const std::wstring& systemTarget, const Chunk& chunk);

    // Whether the last copyNew was stopped by its chunk.
    bool stopped = false;

private:
    std::vector<char> buffer_;
};
