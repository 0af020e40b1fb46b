// Builders of find records and entries for the panel's pure tests.
#pragma once

#include <cstdint>
#include <string>

#include "panel/file_entry.h"

namespace panel_test {

// A file time from seconds since 1970-01-01 UTC.
inline FindFileTime fileTimeFromUnix(int64_t seconds)
{
    // The offset is the number of seconds from 1601 to 1970, and a tick is 100 ns. It is added
    // while the value is still signed, so times before 1970 work too: -11644473600 gives tick 0.
    const uint64_t ticks = static_cast<uint64_t>(seconds + 11644473600LL) * 10000000ULL;
    return FindFileTime{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
}

inline FindRecord makeRecord(const std::wstring& name, uint32_t attributes = 0, uint64_t size = 0,
                             int64_t writtenUnix = 1110153600 /* 7 March 2005 */)
{
    FindRecord record{};
    record.dwFileAttributes = attributes;
    record.nFileSizeHigh = static_cast<uint32_t>(size >> 32);
    record.nFileSizeLow = static_cast<uint32_t>(size);
    record.ftLastWriteTime = fileTimeFromUnix(writtenUnix);
    // The copy stops after 259 units, so the last unit of the zeroed record stays zero and the
    // name is terminated even when a longer one is cut.
    for (size_t i = 0; i < name.size() && i < 259; ++i)
        record.cFileName[i] = name[i];
    return record;
}

inline FileEntry file(const std::wstring& name, uint64_t size = 0, int64_t writtenUnix = 1110153600,
                      uint32_t attributes = 0)
{
    return entryFromRecord(makeRecord(name, attributes, size, writtenUnix));
}

inline FileEntry dir(const std::wstring& name, int64_t writtenUnix = 1110153600)
{
    // The size passed is 0, yet the entry reports -1, because entryFromRecord sets a directory's
    // size itself.
    return entryFromRecord(makeRecord(name, kAttributeDirectory, 0, writtenUnix));
}

} // namespace panel_test
