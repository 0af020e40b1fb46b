// Finds a pattern in a decoded text, forward or backward, wrapping around once.
#pragma once

#include "text/text_unit.h"

#include <cstdint>
#if defined(_WIN32)
#include <string>
#endif

// Index of the first character of the match, or -1. Forward, candidates start
// at start, start + 1, ... and after the last one at 0; backward, candidates
// end at start, start - 1, ... and after 0 at length - 1. A match never runs
// past the end or before index 0. upperCase maps each of the 65,536 units to
// its upper case, and both sides are compared through it; null matches case.
// An empty pattern, an empty text or a start outside the text finds nothing.
int32_t searchText(const TextUnit* pattern, int32_t patternLength, const TextUnit* text,
                   int32_t length, int32_t start, bool backward, const TextUnit* upperCase);

// How many of a copied text's first characters the find-text prompt, a
// one-line field of limit characters, can hold and show: those before the
// first line break (LF or CR) or zero character, and at most limit.
int32_t findTextOfferLength(const TextUnit* copied, int32_t length, int32_t limit);

#if defined(_WIN32)
// The same, folding case as the platform upper-cases one character at a time.
int searchText(const std::wstring& pattern, const wchar_t* text, int length, int start,
               bool backward, bool matchCase);
// 65,536 entries: each UTF-16 unit upper-cased on its own by the platform.
// Built on first use.
const wchar_t* platformUpperCase();
#endif
