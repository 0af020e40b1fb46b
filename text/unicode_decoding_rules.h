// The parts of UTF-8 and UTF-16 decoding that need no platform: byte order
// marks, where a piece of UTF-8 may end, UTF-16 units from bytes, and the
// runtime's text mode applied to decoded units.
//
// Plain C++: no platform header.
#pragma once

#include <cstddef>

#include "text/text_unit.h"

// UTF-8, UTF-16 LE or UTF-16 BE: the code pages the program decodes itself
// or around the converter, with their byte order marks.
bool isUnicodeCodePage(int codePage);

// The code page the byte order mark at the start of the bytes names: UTF-8
// for EF BB BF, UTF-16 LE for FF FE, UTF-16 BE for FE FF; -1 for none.
int markCodePage(const unsigned char* bytes, size_t count);

// The bytes of the mark of codePage that the bytes start with; 0 when they
// start with none, or with another encoding's.
size_t markLength(int codePage, const unsigned char* bytes, size_t count);

// Where a piece of UTF-8 that more bytes follow can end without cutting a
// character: before a lead byte among its last six bytes, else at its end.
// Whatever comes before a lead byte is decoded the same whatever follows it.
size_t utf8PieceEnd(const unsigned char* bytes, size_t count);

// UTF-16 units from count / 2 byte pairs in either byte order; returns the
// units written. A byte left over is the caller's. The units may be the
// bytes themselves (a conversion in place).
size_t unitsFromBytes(const unsigned char* bytes, size_t count, bool bigEndian, TextUnit* units);

// The runtime's text mode on decoded units, as it is on bytes for the other
// code pages: a CR LF pair becomes LF, a lone CR stays, and the first Ctrl-Z
// ends the text. The text text[0, length) is folded already; the units
// text[length, end) that follow it are folded onto its end (a CR it ends in
// pairs with an LF they start with). Returns the new length; sets ended at
// a Ctrl-Z, after which nothing more belongs to the text.
size_t foldTextMode(TextUnit* text, size_t length, size_t end, bool& ended);
