// Reading a file in text mode and converting it with MultiByteToWideChar.
#include "text/text_decoder.h"

#include "text/unicode_decoding.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <io.h>
#include <memory>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = '\x1A';

// Sixteen bytes from kBeforeMasks + 16 - k: all ones in the first k lanes.
alignas(16) const unsigned char kBeforeMasks[32] = {255, 255, 255, 255, 255, 255, 255, 255,
                                                    255, 255, 255, 255, 255, 255, 255, 255};

// What the runtime's text mode delivers from a file: a CR LF pair becomes LF
// and a Ctrl-Z ends the file. The runtime reads in small pieces and
// translates byte by byte, several times the cost of the conversion under
// Wine; this reads the raw bytes through the file's handle and translates
// them in place, sixteen bytes at a time, with the same bytes as a result.
class TextModeReader {
public:
    explicit TextModeReader(FILE* file)
        : handle_(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))))
    {
    }

    // The next translated bytes, up to count, as fread in text mode gives them.
    size_t read(char* buffer, size_t count)
    {
        size_t filled = 0;
        // The last byte delivered is a CR that ended the raw bytes read so far:
        // the next raw byte decides whether it is half of a CR LF pair.
        bool crPending = false;
        while (filled < count && !ended_) {
            const size_t got = readRaw(buffer + filled, count - filled);
            if (got == 0)
                break;
            const size_t from = crPending ? filled - 1 : filled;
            filled = translate(buffer, from, filled + got);
            crPending = !ended_ && buffer[filled - 1] == kCarriageReturn && rawEndsInCr_;
        }
        if (crPending && filled == count) {
            // Full with a CR last: like the runtime, look at the next byte.
            char next = 0;
            if (readRaw(&next, 1) == 1) {
                if (next == kLineFeed)
                    buffer[filled - 1] = kLineFeed;
                else
                    unread_ = next, hasUnread_ = true;
            }
        }
        return filled;
    }

private:
    size_t readRaw(char* buffer, size_t count)
    {
        size_t total = 0;
        if (hasUnread_ && count > 0) {
            buffer[total++] = unread_;
            hasUnread_ = false;
        }
        while (total < count) {
            const DWORD piece = static_cast<DWORD>(std::min<size_t>(count - total, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(handle_, buffer + total, piece, &got, nullptr) || got == 0)
                break;
            total += got;
        }
        return total;
    }

#if defined(__SSE2__)
    // The index of the first Ctrl-Z in buffer[in, end), or end.
    static size_t firstEndOfFile(const char* buffer, size_t in, size_t end)
    {
        const __m128i sub = _mm_set1_epi8(kEndOfFile);
        size_t at = in;
        for (; at + 64 <= end; at += 64) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + at));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + at + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + at + 32));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + at + 48));
            const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, sub), _mm_cmpeq_epi8(b, sub)),
                                               _mm_or_si128(_mm_cmpeq_epi8(c, sub), _mm_cmpeq_epi8(d, sub)));
            if (_mm_movemask_epi8(found))
                break;
        }
        for (; at < end; ++at) {
            if (buffer[at] == kEndOfFile)
                return at;
        }
        return end;
    }
#endif

    // Translates the raw bytes buffer[from, end) in place; returns the new end.
    size_t translate(char* buffer, size_t from, size_t end)
    {
        const bool endsInCr = end > from && buffer[end - 1] == kCarriageReturn;
        size_t out = from;
        size_t in = from;
#if defined(__SSE2__)
        // No Ctrl-Z lies before this index (end, or the first one from in on).
        size_t clearTo = 0;
#endif
        for (;;) {
#if defined(__SSE2__)
            const __m128i cr = _mm_set1_epi8(kCarriageReturn);
            const __m128i lf = _mm_set1_epi8(kLineFeed);
            const __m128i sub = _mm_set1_epi8(kEndOfFile);
            // Up to the first CR or Ctrl-Z every byte is in place already.
            while (in == out && in + 16 <= end) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + in));
                const unsigned special = static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, sub))));
                if (special) {
                    in += static_cast<size_t>(__builtin_ctz(special));
                    out = in;
                    break;
                }
                in += 16;
                out = in;
            }
            // Blocks with one CR LF pair at most, with no branch on where the
            // pair lies, up to the first Ctrl-Z (found ahead, so that the
            // blocks need not look for it). The store never reaches past the
            // block. A lone CR stays as it is: the byte after it is in sight.
            if (clearTo < in + 17)
                clearTo = firstEndOfFile(buffer, in, end);
            while (in + 17 <= clearTo) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + in));
                const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + in + 1));
                const __m128i pair = _mm_and_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(next, lf));
                const unsigned pairs = static_cast<unsigned>(_mm_movemask_epi8(pair));
                if (pairs & (pairs - 1))
                    break;
                // The bytes before the CR from the block, the rest from the
                // block one byte later.
                const unsigned at = static_cast<unsigned>(__builtin_ctz(pairs | 0x10000u));
                const __m128i before =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBeforeMasks + 16 - at));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer + out),
                                 _mm_or_si128(_mm_and_si128(before, v), _mm_andnot_si128(before, next)));
                in += 16;
                out += pairs ? 15 : 16;
            }
            // Any other block moves up to its first CR or Ctrl-Z.
            if (in + 16 <= end) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + in));
                const unsigned special = static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, sub))));
                const size_t before = special ? static_cast<size_t>(__builtin_ctz(special)) : 16;
                if (special == 0 || in - out >= 16)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer + out), v);
                else
                    memmove(buffer + out, buffer + in, before);
                in += before;
                out += before;
                if (special == 0)
                    continue;
            }
#endif
            if (in == end)
                break;
            const char c = buffer[in];
            if (c == kEndOfFile) {
                ended_ = true;
                rawEndsInCr_ = false;
                return out;
            }
            if (c == kCarriageReturn && in + 1 < end && buffer[in + 1] == kLineFeed) {
                buffer[out++] = kLineFeed;
                in += 2;
            } else {
                buffer[out++] = c;
                ++in;
            }
        }
        rawEndsInCr_ = endsInCr;
        return out;
    }

    HANDLE handle_;
    bool ended_ = false;
    bool rawEndsInCr_ = false;
    bool hasUnread_ = false;
    char unread_ = 0;
};

// Code pages whose conversion can be split after any byte that is not a lead
// byte, with the same result as one conversion: the single-byte pages
// and the double-byte pages of the table. Stateful and longer encodings are
// converted in one piece.
bool splittable(int codePage, bool leadBytes[256])
{
    CPINFO info = {};
    if (!GetCPInfo(static_cast<UINT>(codePage), &info))
        return false;
    std::fill(leadBytes, leadBytes + 256, false);
    if (info.MaxCharSize == 1)
        return true;
    const UINT resolved = codePage == CP_ACP ? GetACP() : static_cast<UINT>(codePage);
    if (info.MaxCharSize != 2 || !(resolved == 932 || resolved == 936 || resolved == 949 ||
                                   resolved == 950 || resolved == 1361))
        return false;
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i]; i += 2) {
        for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
            leadBytes[b] = true;
    }
    return true;
}

// The conversion the caller asked for: at most capacity bytes, one call.
int decodeWhole(TextModeReader& reader, int codePage, int capacity, wchar_t* buffer)
{
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[static_cast<size_t>(capacity)]);
    if (!bytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return -1;
    }
    const size_t read = reader.read(bytes.get(), static_cast<size_t>(capacity));
    if (read == 0)
        return 0;
    return MultiByteToWideChar(static_cast<UINT>(codePage), 0, bytes.get(), static_cast<int>(read),
                               buffer, capacity);
}

// The same result through a small buffer that stays in the cache: a buffer the
// size of the file costs more in first-touch page faults than the conversion.
int decodeInPieces(TextModeReader& reader, int codePage, int capacity, wchar_t* buffer,
                   const bool leadBytes[256])
{
    size_t pieceSize = 128 * 1024;
    std::unique_ptr<char[]> piece(new (std::nothrow) char[pieceSize]);
    if (!piece) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return -1;
    }
    size_t left = static_cast<size_t>(capacity); // bytes the caller still takes
    size_t held = 0;                             // bytes carried to the next piece
    int written = 0;
    bool last = false;
    while (!last) {
        const size_t want = std::min(pieceSize - held, left);
        const size_t got = reader.read(piece.get() + held, want);
        left -= got;
        last = got < want || left == 0;
        const size_t have = held + got;
        // Split after a byte that is not a lead byte: whether it stands alone
        // or ends a pair, a character ends with it.
        size_t split = have;
        if (!last) {
            while (split > 0 && leadBytes[static_cast<unsigned char>(piece[split - 1])])
                --split;
            if (split == 0) {
                // No safe point yet: make room and read on.
                std::unique_ptr<char[]> larger(new (std::nothrow) char[pieceSize * 2]);
                if (!larger) {
                    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                    return -1;
                }
                memcpy(larger.get(), piece.get(), have);
                piece = std::move(larger);
                pieceSize *= 2;
                held = have;
                continue;
            }
        }
        if (split > 0) {
            const int count = MultiByteToWideChar(static_cast<UINT>(codePage), 0, piece.get(),
                                                  static_cast<int>(split), buffer + written,
                                                  capacity - written);
            // A code page that can't convert fails on the first piece already;
            // a failure later on still leaves no partial text.
            if (count == 0)
                return 0;
            written += count;
        }
        held = have - split;
        memmove(piece.get(), piece.get() + split, held);
    }
    return written;
}

} // namespace

int textCapacity(uint32_t sizeHigh, uint32_t sizeLow)
{
    const uint64_t size = (uint64_t{sizeHigh} << 32) | sizeLow;
    return size < uint64_t{INT_MAX} ? static_cast<int>(size + 1) : -1;
}

FILE* openTextFile(const wchar_t* path)
{
    // Opened as the runtime opens a file for reading; the text-mode
    // translation is done by TextModeReader.
    FILE* file = _wfopen(path, L"rb");
    if (!file) {
        // The runtime keeps the system's reason; a failure of its own (no
        // free stream) still reports one.
        const DWORD reason = GetLastError();
        SetLastError(reason != ERROR_SUCCESS ? reason : ERROR_OPEN_FAILED);
    }
    return file;
}

int decodeTextFile(FILE* file, int codePage, int capacity, wchar_t* buffer)
{
    // The size the caller passed may be stale or wrapped: a file that can't
    // have a 32-bit capacity is refused as if memory had run out.
    const int64_t length = _filelengthi64(_fileno(file));
    if (capacity < 0 || length >= int64_t{INT_MAX}) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return -1;
    }
    if (isUnicodeCodePage(codePage))
        return decodeUnicodeFile(file, codePage, capacity, buffer);
    TextModeReader reader(file);
    bool leadBytes[256];
    return splittable(codePage, leadBytes) ? decodeInPieces(reader, codePage, capacity, buffer, leadBytes)
                                           : decodeWhole(reader, codePage, capacity, buffer);
}

int readDecodedText(const wchar_t* path, int codePage, int capacity, wchar_t* buffer)
{
    FILE* file = openTextFile(path);
    if (!file)
        return 0;
    const int count = decodeTextFile(file, codePage, capacity, buffer);
    fclose(file);
    return count;
}
