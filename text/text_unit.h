// The code unit of decoded texts: one UTF-16 unit, whichever compiler builds it.
#pragma once

#if defined(_WIN32)
using TextUnit = wchar_t;
#else
using TextUnit = char16_t;
#endif

static_assert(sizeof(TextUnit) == 2, "decoded texts are UTF-16");

// The line feed that ends a paragraph.
constexpr TextUnit kLineFeed = 0x000A;
// A carriage return ends a paragraph too, unless a line feed follows it
// (the pair is one line end, the line feed's).
constexpr TextUnit kCarriageReturnUnit = 0x000D;
// A tab advances to the next tab stop.
constexpr TextUnit kTabUnit = 0x0009;
