// Reading a file in UTF-8 or UTF-16, and the code page a file is shown in
// when its byte order mark decides.
#pragma once

#include <cstdio>

#include "text/unicode_decoding_rules.h"

// Reads the file opened by openTextFile from its start and decodes at most
// capacity bytes of it into buffer (capacity characters) in a Unicode code
// page: UTF-8 through the platform's converter, UTF-16 unit by unit. The
// encoding's own mark is not part of the text; an invalid or cut sequence
// (a byte pair cut by the file's end) becomes U+FFFD and the decoding goes
// on; CR LF and Ctrl-Z are as the text mode makes them in the other code
// pages. Returns the characters written, or -1 when the working memory
// can't be had.
int decodeUnicodeFile(FILE* file, int codePage, int capacity, wchar_t* buffer);

// The code page the byte order mark at the start of the opened file names,
// -1 for none or when it can't be read. The file is left at its start.
int fileMarkCodePage(FILE* file);

// The code page a file is decoded in: the one remembered for it (not -1),
// else the one its mark names (marked, -1 for none), else the default.
inline int chosenCodePage(int remembered, int marked, int fallback)
{
    return remembered != -1 ? remembered : marked != -1 ? marked : fallback;
}
