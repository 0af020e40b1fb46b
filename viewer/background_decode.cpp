// Decoding a file's text on a thread of its own.
#include "viewer/background_decode.h"

#include "text/text_decoder.h"

BackgroundDecode::~BackgroundDecode()
{
    // The thread works through this object's fields, so it must end before they go.
    finish();
}

void BackgroundDecode::start(FILE* file, int codePage, int capacity, wchar_t* buffer, bool onThread)
{
    // An earlier decoding may still be using the fields set below; its result is dropped.
    finish();
    file_ = file;
    codePage_ = codePage;
    capacity_ = capacity;
    buffer_ = buffer;
    length_ = -1;
    thread_ = onThread ? CreateThread(nullptr, 0, run, this, 0, nullptr) : nullptr;
    // Also taken when CreateThread fails: the decoding then runs before start returns.
    if (!thread_)
        run(this);
}

DWORD WINAPI BackgroundDecode::run(void* self)
{
    auto* decode = static_cast<BackgroundDecode*>(self);
    decode->length_ = decodeTextFile(decode->file_, decode->codePage_, decode->capacity_, decode->buffer_);
    return 0;
}

int BackgroundDecode::finish()
{
    if (thread_) {
        // Until the thread ends, it may still read file_ and set length_.
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    if (file_) {
        fclose(file_);
        file_ = nullptr;
    }
    const int length = length_;
    // A repeated finish gives -1, not the old length.
    length_ = -1;
    return length;
}
