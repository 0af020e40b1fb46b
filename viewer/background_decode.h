// A file's text decoded on a thread of its own, so that the viewer's window
// is made while the bytes are read and converted.
#pragma once

#include <windows.h>

#include <cstdio>

// Owns the opened file from start until finish (or the object's end), and
// writes the caller's buffer meanwhile: the caller leaves the buffer alone
// until finish has returned.
class BackgroundDecode {
public:
    BackgroundDecode() = default;
    ~BackgroundDecode();
    BackgroundDecode(const BackgroundDecode&) = delete;
    BackgroundDecode& operator=(const BackgroundDecode&) = delete;

    // Decodes file as decodeTextFile does: with onThread on a thread where
    // one can be had, else at once.
    void start(FILE* file, int codePage, int capacity, wchar_t* buffer, bool onThread);
    bool started() const { return file_ != nullptr; }
    // Waits for the decoding, closes the file and gives decodeTextFile's
    // result (-1 also when nothing was started).
    int finish();

private:
    static DWORD WINAPI run(void* self);

    HANDLE thread_ = nullptr;
    FILE* file_ = nullptr;
    int codePage_ = 0;
    int capacity_ = 0;
    wchar_t* buffer_ = nullptr;
    int length_ = -1;
};
