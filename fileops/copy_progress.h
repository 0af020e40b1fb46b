// What a copy tells whoever shows it: each item it starts, each question
// before a file is replaced, each error that stops it.
//
// Plain C++: no platform header.
#pragma once

#include <string>

enum class ReplaceAnswer { Yes, No, Cancel };

class CopyProgress {
public:
    virtual ~CopyProgress() = default;
    // The copy starts on the object at the device path source.
    virtual void item(const std::wstring& source) = 0;
    // target is there already: whether source replaces it.
    virtual ReplaceAnswer askReplace(const std::wstring& source, const std::wstring& target) = 0;
    // The copy stops for this system error code.
    virtual void error(unsigned long code) = 0;
};
