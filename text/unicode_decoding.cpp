// UTF-8 through MultiByteToWideChar and UTF-16 by copying, in pieces that
// stay in the cache, with the text mode applied to the decoded units.
#include "text/unicode_decoding.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <io.h>
#include <memory>
#include <new>

#include "text/code_page_table.h"

namespace {

// UTF-8 goes through a piece that stays in the cache; UTF-16 is read
// straight into the text, where larger reads cost less.
constexpr size_t kPieceBytes = 64 * 1024;
constexpr size_t kUtf16PieceBytes = 1024 * 1024;
constexpr wchar_t kReplacement = 0xFFFD;

HANDLE fileHandle(FILE* file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

// Up to count bytes; fewer only at the end of the file (or on a failure,
// which ends the text there).
size_t readBytes(HANDLE handle, unsigned char* bytes, size_t count)
{
    size_t total = 0;
    while (total < count) {
        DWORD got = 0;
        if (!ReadFile(handle, bytes + total, static_cast<DWORD>(count - total), &got, nullptr) || got == 0)
            break;
        total += got;
    }
    return total;
}

bool rewind(HANDLE handle)
{
    LARGE_INTEGER start = {};
    return SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) != FALSE;
}

// Reads the file in pieces and hands each one to decodePiece(bytes, count,
// last), which decodes what it can and returns the bytes it left for the
// next piece (they come first in it). The mark is dropped from the first.
template <typename DecodePiece>
bool readPieces(HANDLE handle, int codePage, size_t capacity, DecodePiece decodePiece)
{
    std::unique_ptr<unsigned char[]> piece(new (std::nothrow) unsigned char[kPieceBytes]);
    if (!piece) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    size_t left = capacity;  // bytes the caller still takes
    size_t held = 0;         // bytes carried into this piece
    bool first = true;
    for (;;) {
        const size_t want = std::min(kPieceBytes - held, left);
        const size_t got = readBytes(handle, piece.get() + held, want);
        left -= got;
        const bool fileEnded = got < want;
        const bool last = fileEnded || left == 0;
        size_t have = held + got;
        size_t skip = 0;
        if (first) {
            skip = markLength(codePage, piece.get(), have);
            first = false;
        }
        const size_t kept = decodePiece(piece.get() + skip, have - skip, last, fileEnded);
        if (last || kept == static_cast<size_t>(-1))
            return true;
        memmove(piece.get(), piece.get() + have - kept, kept);
        held = kept;
    }
}

int decodeUtf8(HANDLE handle, int capacity, wchar_t* buffer)
{
    size_t written = 0;
    bool ended = false;
    bool failed = false;
    const bool read = readPieces(handle, kCodePageUtf8, static_cast<size_t>(capacity),
                                 [&](const unsigned char* bytes, size_t count, bool last, bool) -> size_t {
        const size_t end = last ? count : utf8PieceEnd(bytes, count);
        if (end > 0) {
            // Without MB_ERR_INVALID_CHARS an invalid sequence becomes U+FFFD.
            const int units = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(bytes),
                                                  static_cast<int>(end), buffer + written,
                                                  capacity - static_cast<int>(written));
            if (units <= 0) {
                failed = true;
                return static_cast<size_t>(-1);
            }
            written = foldTextMode(buffer, written, written + static_cast<size_t>(units), ended);
            if (ended)
                return static_cast<size_t>(-1);
        }
        return count - end;
    });
    if (!read)
        return -1;
    // A failure part way leaves no partial text, as in the other code pages.
    return failed ? 0 : static_cast<int>(written);
}

// UTF-16 read straight into the caller's buffer (it holds twice the bytes
// read), turned into units in place and folded there. A byte left over by
// a piece waits just after the units for the rest of its pair.
int decodeUtf16(HANDLE handle, int codePage, int capacity, wchar_t* buffer)
{
    const bool bigEndian = codePage == kCodePageUtf16Be;
    unsigned char* const bytes = reinterpret_cast<unsigned char*>(buffer);
    size_t left = static_cast<size_t>(capacity);
    size_t written = 0;
    size_t odd = 0;  // a byte at bytes[2 * written], from the piece before
    bool first = true;
    bool ended = false;
    for (;;) {
        const size_t want = std::min(kUtf16PieceBytes, left);
        unsigned char* const at = bytes + 2 * written;
        const size_t got = readBytes(handle, at + odd, want);
        left -= got;
        const bool fileEnded = got < want;
        const bool last = fileEnded || left == 0;
        size_t have = odd + got;
        if (first) {
            const size_t mark = markLength(codePage, at, have);
            memmove(at, at + mark, have - mark);
            have -= mark;
            first = false;
        }
        const size_t units = unitsFromBytes(at, have, bigEndian, buffer + written);
        size_t end = written + units;
        odd = have % 2;
        const unsigned char leftOver = odd ? at[have - 1] : 0;
        // A pair the file's end cut in half is U+FFFD; one the capacity cut
        // is not shown at all.
        if (last && odd && fileEnded && end < static_cast<size_t>(capacity))
            buffer[end++] = kReplacement;
        written = foldTextMode(buffer, written, end, ended);
        if (last || ended)
            return static_cast<int>(written);
        if (odd)
            bytes[2 * written] = leftOver;
    }
}

} // namespace

int decodeUnicodeFile(FILE* file, int codePage, int capacity, wchar_t* buffer)
{
    if (capacity <= 0)
        return capacity < 0 ? -1 : 0;
    const HANDLE handle = fileHandle(file);
    if (codePage == kCodePageUtf8)
        return decodeUtf8(handle, capacity, buffer);
    return decodeUtf16(handle, codePage, capacity, buffer);
}

int fileMarkCodePage(FILE* file)
{
    const HANDLE handle = fileHandle(file);
    unsigned char bytes[3] = {};
    const size_t count = readBytes(handle, bytes, sizeof(bytes));
    const int codePage = markCodePage(bytes, count);
    return rewind(handle) ? codePage : -1;
}
