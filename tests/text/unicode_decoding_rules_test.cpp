// Byte order marks, UTF-8 piece ends, UTF-16 units and the text mode on units.
#include "text/unicode_decoding_rules.h"

#include "tests/text/text_units.h"
#include "text/code_page_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

const unsigned char* raw(const std::string& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

TEST(UnicodeDecodingRules, MarksNameTheirEncoding)
{
    struct Case {
        std::string bytes;
        int codePage;
    };
    const Case cases[] = {
        {bytesOf({0xEF, 0xBB, 0xBF}), kCodePageUtf8},
        {bytesOf({0xEF, 0xBB, 0xBF, 'a'}), kCodePageUtf8},
        {bytesOf({0xFF, 0xFE}), kCodePageUtf16Le},
        {bytesOf({0xFF, 0xFE, 0x41}), kCodePageUtf16Le},
        {bytesOf({0xFE, 0xFF, 0, 0x41}), kCodePageUtf16Be},
        // Cut marks and near misses are none.
        {bytesOf({0xEF, 0xBB}), -1},
        {bytesOf({0xEF, 0xBF, 0xBB}), -1},
        {bytesOf({0xFF}), -1},
        {bytesOf({0xFE}), -1},
        {bytesOf({'a', 0xFF, 0xFE}), -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(markCodePage(raw(c.bytes), c.bytes.size()), c.codePage) << c.bytes.size();
        for (int codePage : {kCodePageUtf8, kCodePageUtf16Le, kCodePageUtf16Be, 1252}) {
            const size_t expected = codePage != c.codePage ? 0 : codePage == kCodePageUtf8 ? 3 : 2;
            EXPECT_EQ(markLength(codePage, raw(c.bytes), c.bytes.size()), expected) << codePage;
        }
    }
    EXPECT_TRUE(isUnicodeCodePage(kCodePageUtf16Be));
    EXPECT_FALSE(isUnicodeCodePage(1200));
    EXPECT_FALSE(isUnicodeCodePage(0));
}

TEST(UnicodeDecodingRules, Utf8PiecesEndBeforeACharacterThatMayGoOn)
{
    struct Case {
        std::string bytes;
        size_t end;
    };
    const Case cases[] = {
        {"abc", 3},
        {"ab" + bytesOf({0xD0}), 2},                    // a lead byte alone
        {"ab" + bytesOf({0xD0, 0x9F}), 2},              // a whole two-byte character is carried too
        {"a" + bytesOf({0xF0, 0x9F, 0x98}), 1},         // three of four bytes
        {"a" + bytesOf({0xF0, 0x9F, 0x98, 0x80}), 1},   // four of four: the lead is the fourth byte back
        {"a" + bytesOf({0xE4, 0xB8, 0xAD}) + "b", 5},   // ASCII last
        {bytesOf({0x80, 0x80, 0x80, 0x80, 0x80}), 5},   // stray continuation bytes
        {bytesOf({0xF8, 0x80, 0x80, 0x80, 0x80}), 0},   // an old five-byte form's lead
        {bytesOf({0xD0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}), 7},  // a lead further back than any form reaches
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8PieceEnd(raw(c.bytes), c.bytes.size()), c.end) << c.bytes.size();
}

TEST(UnicodeDecodingRules, UnitsInEitherByteOrder)
{
    // Long enough for the block copies, with an odd byte left over.
    std::string little, big;
    Text expected;
    for (int i = 0; i < 21; ++i) {
        const TextUnit unit = static_cast<TextUnit>(0x0400 + i * 0x0101);
        expected.push_back(unit);
        little += bytesOf({unit & 0xFF, unit >> 8});
        big += bytesOf({unit >> 8, unit & 0xFF});
    }
    little.push_back('x');
    big.push_back('x');
    for (bool bigEndian : {false, true}) {
        const std::string& bytes = bigEndian ? big : little;
        Text units(32, 0);
        ASSERT_EQ(unitsFromBytes(raw(bytes), bytes.size(), bigEndian, &units[0]), expected.size());
        units.resize(expected.size());
        EXPECT_TRUE(units == expected) << bigEndian;
    }
}

// What the runtime's text mode does to the same characters as bytes.
Text textMode(const Text& raw)
{
    Text out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == 0x1A)
            break;
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        out.push_back(raw[i]);
    }
    return out;
}

TEST(UnicodeDecodingRules, TextModeOnUnitsWhereverThePiecesEnd)
{
    std::vector<Text> texts = {units("a\r\nb\rc"), units("\r\r\n"), units("x\r"), units("\r"), units("\r\n\r\n"),
                               units("ab\x1A\r\ncd"), units("\n\r\n\r"), units(u"\u040D\u0A0D\r\u1A0A\n")};
    // Longer, for the block scan: letters, CR LF pairs, lone CRs, a Ctrl-Z.
    unsigned seed = 5;
    for (int i = 0; i < 20; ++i) {
        Text text;
        for (int k = 0; k < 20 + i * 7; ++k) {
            seed = seed * 1103515245u + 12345u;
            const unsigned pick = (seed >> 16) % 30;
            if (pick < 24)
                text.push_back(static_cast<TextUnit>('a' + pick));
            else if (pick < 27)
                text += units("\r\n");
            else if (pick < 29)
                text.push_back('\r');
            else
                text.push_back(i % 3 == 0 ? 0x1A : '\n');
        }
        texts.push_back(text);
    }
    for (const Text& text : texts) {
        const Text expected = textMode(text);
        for (size_t split = 0; split <= text.size(); ++split) {
            Text buffer = text;
            bool ended = false;
            size_t length = foldTextMode(&buffer[0], 0, split, ended);
            if (!ended) {
                // The rest of the units arrive after what is folded so far.
                std::copy(text.begin() + static_cast<long>(split), text.end(), buffer.begin() + static_cast<long>(length));
                length = foldTextMode(&buffer[0], length, length + text.size() - split, ended);
            }
            EXPECT_TRUE(Text(buffer.data(), length) == expected)
                << narrow(text.data(), static_cast<int>(text.size())) << " split " << split;
        }
    }
}

} // namespace
