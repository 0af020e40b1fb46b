// What a copy tells whoever shows it: each item it starts and the bytes of
// the file it writes, each question before a file is replaced, each error
// that stops it; and what it asks: whether the user has stopped it.
//
// Plain C++: no platform header.
#pragma once

#include <cstdint>
#include <string>

// An answer to the replace question; the "to all" answers hold for every
// later question of the same operation.
enum class ReplaceAnswer { Yes, YesToAll, No, NoToAll, Cancel };

class CopyProgress {
public:
    virtual ~CopyProgress() = default;
    // The copy starts on the object at the device path source.
    virtual void item(const std::wstring& source) = 0;
    // Of the file being copied, written bytes are there so far.
    virtual void written(uint64_t bytes) { (void)bytes; }
    // Asked between items and between the chunks of a file: true once the
    // user has asked the copy to stop.
    virtual bool stopped() { return false; }
    // target is there already: whether source replaces it.
    virtual ReplaceAnswer askReplace(const std::wstring& source, const std::wstring& target) = 0;
    // The copy stops for this system error code.
    virtual void error(unsigned long code) = 0;
};
