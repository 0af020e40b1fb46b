// The texts and attribute rule of the properties dialog, in plain C++ (no
// platform header), so that they are tested natively as well.
#pragma once

#include <cstdint>
#include <string>

#include "pocketpc/find_record.h"

// "dd.mm.yy hh:mm" of a file time as the file system stores it (UTC, no time
// zone conversion); empty for a time the platform cannot convert.
std::wstring formatFileTime(FindFileTime time);

// "Unknown" for a size of 0 or less (an empty file, a directory whose total
// is not known), else the size text and the whole 64-bit byte count:
// "4.77M (5000000B)".
std::wstring sizeFieldText(int64_t size, const std::wstring& sizeText);

// The attributes to write: the read-only and hidden bits as checked, every
// other bit of current as it is.
uint32_t appliedAttributes(uint32_t current, bool readOnly, bool hidden);
