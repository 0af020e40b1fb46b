// Builds decoded texts for tests from string literals in either build.
#pragma once

#include "text/text_unit.h"

#include <string>

using Text = std::basic_string<TextUnit>;

inline Text units(const char* ascii)
{
    Text text;
    // Going through unsigned char keeps a byte such as 0x82 at 0x0082 where char is signed,
    // instead of sign-extending it.
    for (const char* c = ascii; *c; ++c)
        text.push_back(static_cast<TextUnit>(static_cast<unsigned char>(*c)));
    return text;
}

inline Text units(const char16_t* utf16)
{
    Text text;
    for (const char16_t* c = utf16; *c; ++c)
        text.push_back(static_cast<TextUnit>(*c));
    return text;
}

inline std::string narrow(const TextUnit* text, int length)
{
    std::string out;
    // Each unit gives one char, so positions still match; 0x00E4 prints as '?'.
    for (int i = 0; i < length; ++i)
        out.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
    return out;
}
