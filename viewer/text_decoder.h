// Reading a whole file and decoding it to UTF-16 in one code page.
#pragma once

#include <cstdint>

// Characters to allocate for the text of a file of the given size: the size
// + 1, or -1 when that does not fit a signed 32-bit count (files of 2 GiB and
// more), which the caller treats as missing memory.
int textCapacity(uint32_t sizeHigh, uint32_t sizeLow);

// Reads the file in text mode and converts the bytes read (at most capacity)
// with MultiByteToWideChar into buffer, which holds capacity characters.
// Returns the number of characters written: 0 also when the file can't be
// opened or the code page can't convert it; -1 when the working memory can't
// be had, the capacity is negative or the file is too large to decode.
int readDecodedText(const wchar_t* path, int codePage, int capacity, wchar_t* buffer);
