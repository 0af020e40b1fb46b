// Reading a whole file and decoding it to UTF-16 in one code page.
#pragma once

#include <cstdint>
#include <cstdio>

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

// The two halves of readDecodedText, for a caller that must know that a file
// can be read before it acts on it. openTextFile opens the file for reading
// as the runtime does; null when it can't be opened (held by another program
// without sharing, no access, gone), with the system's reason left in the
// last error. decodeTextFile reads and converts an opened file as
// readDecodedText does, with its results; the caller closes the file.
FILE* openTextFile(const wchar_t* path);
int decodeTextFile(FILE* file, int codePage, int capacity, wchar_t* buffer);
