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
