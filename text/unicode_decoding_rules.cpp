// Byte order marks, UTF-8 piece ends, UTF-16 units and text-mode folding.
#include "text/unicode_decoding_rules.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/code_page_table.h"

namespace {

constexpr TextUnit kCarriageReturn = 0x000D;
constexpr TextUnit kEndOfFile = 0x001A;

struct Mark {
    int codePage;
    unsigned char bytes[3];
    size_t length;
};

const Mark kMarks[] = {
    {kCodePageUtf8, {0xEF, 0xBB, 0xBF}, 3},
    {kCodePageUtf16Le, {0xFF, 0xFE, 0}, 2},
    {kCodePageUtf16Be, {0xFE, 0xFF, 0}, 2},
};

bool startsWith(const unsigned char* bytes, size_t count, const Mark& mark)
{
    return count >= mark.length && memcmp(bytes, mark.bytes, mark.length) == 0;
}

// Units up to the first CR or Ctrl-Z from `from`, or to end.
size_t plainRunEnd(const TextUnit* text, size_t from, size_t end)
{
    size_t i = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(static_cast<short>(kCarriageReturn));
    const __m128i sub = _mm_set1_epi16(static_cast<short>(kEndOfFile));
    while (i + 8 <= end) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const unsigned special = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, sub))));
        if (special)
            return i + static_cast<size_t>(__builtin_ctz(special)) / 2;
        i += 8;
    }
#endif
    while (i < end && text[i] != kCarriageReturn && text[i] != kEndOfFile)
        ++i;
    return i;
}

} // namespace

bool isUnicodeCodePage(int codePage)
{
    return codePage == kCodePageUtf8 || codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be;
}

int markCodePage(const unsigned char* bytes, size_t count)
{
    for (const Mark& mark : kMarks) {
        if (startsWith(bytes, count, mark))
            return mark.codePage;
    }
    return -1;
}

size_t markLength(int codePage, const unsigned char* bytes, size_t count)
{
    for (const Mark& mark : kMarks) {
        if (mark.codePage == codePage)
            return startsWith(bytes, count, mark) ? mark.length : 0;
    }
    return 0;
}

size_t utf8PieceEnd(const unsigned char* bytes, size_t count)
{
    // A sequence is at most four bytes: a lead byte further back than that
    // has all its bytes in the piece, and continuation bytes after it that
    // it cannot take are decoded alone, wherever the piece ends.
    for (size_t back = 1; back <= 4 && back <= count; ++back) {
        const unsigned char b = bytes[count - back];
        if ((b & 0xC0) != 0x80)
            return b >= 0xC0 ? count - back : count;
    }
    return count;
}

size_t unitsFromBytes(const unsigned char* bytes, size_t count, bool bigEndian, TextUnit* units)
{
    const size_t pairs = count / 2;
    if (!bigEndian) {
        // The units' own byte order on every machine the program builds for.
        memcpy(units, bytes, pairs * 2);
        return pairs;
    }
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= pairs; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + i), _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)));
    }
#endif
    for (; i < pairs; ++i)
        units[i] = static_cast<TextUnit>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    return pairs;
}

size_t foldTextMode(TextUnit* text, size_t length, size_t end, bool& ended)
{
    size_t out = length;
    size_t in = length;
    // A CR that ended the text so far pairs with an LF that starts the rest.
    if (in < end && out > 0 && text[out - 1] == kCarriageReturn && text[in] == kLineFeed) {
        text[out - 1] = kLineFeed;
        ++in;
    }
    while (in < end) {
        const size_t run = plainRunEnd(text, in, end);
        if (out != in)
            memmove(text + out, text + in, (run - in) * sizeof(TextUnit));
        out += run - in;
        in = run;
        if (in == end)
            break;
        if (text[in] == kEndOfFile) {
            ended = true;
            return out;
        }
        // A CR: with an LF after it the pair is one LF. A CR at the end
        // stays until the units after it are known.
        if (in + 1 < end && text[in + 1] == kLineFeed) {
            text[out++] = kLineFeed;
            in += 2;
        } else {
            text[out++] = kCarriageReturn;
            ++in;
        }
    }
    return out;
}
