// Byte order marks, UTF-8 piece ends, UTF-16 units and text-mode folding.
#include "text/unicode_decoding_rules.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/code_page_table.h"

namespace {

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

// Moves the units text[in, end) down to text[out, ...) up to the first CR
// or Ctrl-Z, eight at a time where it can; in and out end at that unit (or
// at end). A block is stored whole only when it holds neither, so nothing
// not yet read is overwritten (out never passes in).
void moveRun(TextUnit* text, size_t& out, size_t& in, size_t end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(static_cast<short>(kCarriageReturnUnit));
    const __m128i sub = _mm_set1_epi16(static_cast<short>(kEndOfFile));
    if (out == in) {
        while (in + 8 <= end) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + in));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, sub))))
                break;
            in += 8;
        }
        out = in;
    } else {
        while (in + 8 <= end) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + in));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, sub))))
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(text + out), v);
            in += 8;
            out += 8;
        }
    }
#endif
    while (in < end && text[in] != kCarriageReturnUnit && text[in] != kEndOfFile)
        text[out++] = text[in++];
}

// The text mode's folding on units.
template <typename Unit, typename MoveRun>
size_t fold(Unit* text, size_t length, size_t end, bool& ended, MoveRun moveRunOf)
{
    size_t out = length;
    size_t in = length;
    // A CR that ended the text so far pairs with an LF that starts the rest.
    if (in < end && out > 0 && text[out - 1] == kCarriageReturnUnit && text[in] == kLineFeed) {
        text[out - 1] = static_cast<Unit>(kLineFeed);
        ++in;
    }
    while (in < end) {
        moveRunOf(text, out, in, end);
        if (in == end)
            break;
        if (text[in] == kEndOfFile) {
            ended = true;
            return out;
        }
        // A CR: with an LF after it the pair is one LF. A CR at the end
        // stays until the units after it are known.
        if (in + 1 < end && text[in + 1] == kLineFeed) {
            text[out++] = static_cast<Unit>(kLineFeed);
            in += 2;
        } else {
            text[out++] = static_cast<Unit>(kCarriageReturnUnit);
            ++in;
        }
    }
    return out;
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
    // A sequence is at most four bytes, but a converter may take the old
    // five- and six-byte forms' lead bytes (F8 to FD) with as many
    // continuation bytes before it calls them invalid: a lead byte further
    // back than six has all its bytes in the piece, and continuation bytes
    // after it that it cannot take are decoded alone, wherever the piece ends.
    for (size_t back = 1; back <= 6 && back <= count; ++back) {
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
        if (static_cast<const void*>(units) != static_cast<const void*>(bytes))
            memmove(units, bytes, pairs * 2);
        return pairs;
    }
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= pairs; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + i), _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)));
    }
#endif
    for (; i < pairs; ++i) {
        const unsigned high = bytes[2 * i];
        const unsigned low = bytes[2 * i + 1];
        units[i] = static_cast<TextUnit>((high << 8) | low);
    }
    return pairs;
}

size_t foldTextMode(TextUnit* text, size_t length, size_t end, bool& ended)
{
    return fold(text, length, end, ended, moveRun);
}
