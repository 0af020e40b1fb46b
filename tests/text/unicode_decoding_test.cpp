// UTF-8 and UTF-16 files read from the device: real texts, marks, broken
// and cut sequences, and large files whose pieces end anywhere.
#include "text/unicode_decoding.h"

#include "tests/harness/device_test.h"
#include "text/code_page_table.h"
#include "text/text_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UnicodeDecodingTest : public harness::DeviceTest {
protected:
    static std::wstring file(const std::wstring& name, const std::string& bytes)
    {
        makeFile(L"\\" + name, bytes);
        return L"\\" + name;
    }

    // The text as the viewer reads it, with the capacity it gives.
    static std::wstring decode(const std::wstring& path, int codePage, int* count = nullptr)
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
        const int capacity = textCapacity(data.nFileSizeHigh, data.nFileSizeLow);
        std::vector<wchar_t> buffer(static_cast<size_t>(capacity), L'#');
        const int n = readDecodedText(path.c_str(), codePage, capacity, buffer.data());
        if (count)
            *count = n;
        return std::wstring(buffer.data(), n > 0 ? n : 0);
    }

    static int markOf(const std::wstring& path)
    {
        FILE* opened = openTextFile(path.c_str());
        if (!opened)
            return -2;
        const int codePage = fileMarkCodePage(opened);
        // The file is left at its start: what follows reads all of it.
        const long at = ftell(opened);
        fclose(opened);
        return at == 0 ? codePage : -3;
    }
};

const char kMark8[] = "\xEF\xBB\xBF";
// Cyrillic, CJK and an emoji outside the BMP, in UTF-8.
const char kWorld8[] = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80";
const wchar_t kWorld[] = L"\u041F\u0440\u0438\u0432\u0435\u0442 \u4E2D\u6587 \U0001F600";

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

TEST_F(UnicodeDecodingTest, DecodesUtf8AndUtf16WithAndWithoutTheirMarks)
{
    struct Case {
        std::string bytes;
        int codePage;
        std::wstring text;
        int mark;
    };
    const int utf8 = kCodePageUtf8, le = kCodePageUtf16Le, be = kCodePageUtf16Be;
    const Case cases[] = {
        {std::string(kWorld8) + "\r\nend", utf8, std::wstring(kWorld) + L"\nend", -1},
        {std::string(kMark8) + kWorld8, utf8, kWorld, utf8},
        // Broken sequences become U+FFFD and the text goes on.
        {"a\xE2\x82" "b\xFF" "c\xC0\xAF" "d\x80", utf8, L"a\uFFFD" L"b\uFFFD" L"c\uFFFD\uFFFD" L"d\uFFFD", -1},
        // A mark followed by binary: what can be shown is; Ctrl-Z ends it.
        {std::string(kMark8) + bytes({0, 1, 0xFE, 0x1A}) + "after", utf8, std::wstring(L"\0\x01\uFFFD", 3), utf8},
        {kMark8, utf8, L"", utf8},
        {std::string(kMark8) + "x", utf8, L"x", utf8},
        // The mark of the encoding decoded in is dropped, another stays text.
        {std::string(kMark8) + "z", 1252, L"\u00EF\u00BB\u00BFz", utf8},
        {bytes({0xFF, 0xFE, 0x1F, 0x04, 0x40, 0x04, '\r', 0, '\n', 0, 0x3D, 0xD8, 0x00, 0xDE}), le,
         L"\u041F\u0440\n\U0001F600", le},
        // A 0x1A byte inside a unit is not a Ctrl-Z; U+001A is.
        {bytes({'A', 0, 0x1A, 0x04, 0x0D, 0x0A, 'B', 0, 0x1A, 0, 'C', 0}), le, L"A\u041A\u0A0DB", -1},
        {bytes({0xFE, 0xFF, 0x04, 0x1F, 0, '\r', 0, '\n', 0x4E, 0x2D, 0, '\r'}), be, L"\u041F\n\u4E2D\r", be},
        {bytes({0x04, 0x1F, 0, '\r', 0, '\r', 0, '\n'}), be, L"\u041F\r\n", -1},
        // Odd lengths: the pair the file's end cut is U+FFFD.
        {bytes({0xFF, 0xFE, 'A', 0, 'B'}), le, L"A\uFFFD", le},
        {bytes({0xFF, 0xFE, 'A'}), le, L"\uFFFD", le},
        {bytes({0xFE, 0xFF, 'A'}), be, L"\uFFFD", be},
        {bytes({0xFF, 0xFE}), le, L"", le},
        {bytes({'A'}), le, L"\uFFFD", -1},
        // The other byte order's mark is a character of this one.
        {bytes({0xFE, 0xFF, 0, 'A'}), le, L"\uFFFE\u4100", be},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::wstring path = file(L"u" + std::to_wstring(index++) + L".txt", c.bytes);
        int count = 0;
        EXPECT_TRUE(decode(path, c.codePage, &count) == c.text) << "case " << index;
        EXPECT_EQ(count, static_cast<int>(c.text.size())) << "case " << index;
        EXPECT_EQ(markOf(path), c.mark) << "case " << index;
    }
    EXPECT_EQ(markOf(file(L"empty.txt", "")), -1);
}

TEST_F(UnicodeDecodingTest, CapacityBoundsWhatIsRead)
{
    // A file that grew after its listing: the bytes of the listed size are shown.
    const std::wstring path8 = file(L"grown8.txt", std::string(kMark8) + "abcdef");
    std::vector<wchar_t> buffer(16, L'#');
    EXPECT_EQ(readDecodedText(path8.c_str(), kCodePageUtf8, 5, buffer.data()), 2);
    EXPECT_EQ(std::wstring(buffer.data(), 2), L"ab");
    // A pair cut by the capacity, not by the file's end, is not shown.
    const std::wstring path16 = file(L"grown16.txt", bytes({0xFF, 0xFE, 'a', 0, 'b', 0, 'c', 0}));
    EXPECT_EQ(readDecodedText(path16.c_str(), kCodePageUtf16Le, 5, buffer.data()), 1);
    EXPECT_EQ(buffer[0], L'a');
    EXPECT_EQ(readDecodedText(path16.c_str(), kCodePageUtf16Le, 0, buffer.data()), 0);
    EXPECT_EQ(readDecodedText(path16.c_str(), kCodePageUtf16Le, -1, buffer.data()), -1);
    EXPECT_EQ(readDecodedText(L"\\missing.txt", kCodePageUtf16Le, 8, buffer.data()), 0);
}

// Large texts whose pieces end anywhere decode as the whole would: UTF-8
// sequences and CR LF pairs across piece ends, in both UTF-16 orders too.
TEST_F(UnicodeDecodingTest, LargeFilesDecodeAsAWhole)
{
    unsigned seed = 11;
    auto next = [&seed](unsigned range) { return seed = seed * 1103515245u + 12345u, (seed >> 8) % range; };
    const wchar_t pool[] = L"ab \u041F\u0440\u4E2D\r\n\r\u00E9";
    std::wstring text;
    while (text.size() < 300000) {
        const unsigned pick = next(12);
        if (pick == 11)
            text += L"\U0001F600";
        else
            text.push_back(pool[pick]);
    }
    // What the text mode makes of it.
    std::wstring expected;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n'))
            expected.push_back(text[i]);
    }
    const int size8 = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size8), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], size8, nullptr, nullptr);
    std::string little = bytes({0xFF, 0xFE}), big = bytes({0xFE, 0xFF});
    for (wchar_t unit : text) {
        little += bytes({unit & 0xFF, unit >> 8});
        big += bytes({unit >> 8, unit & 0xFF});
    }
    EXPECT_TRUE(decode(file(L"large8.txt", utf8), kCodePageUtf8) == expected);
    EXPECT_TRUE(decode(file(L"large8m.txt", kMark8 + utf8), kCodePageUtf8) == expected);
    EXPECT_TRUE(decode(file(L"large16le.txt", little), kCodePageUtf16Le) == expected);
    EXPECT_TRUE(decode(file(L"large16be.txt", big), kCodePageUtf16Be) == expected);
    // A CR LF pair split at every offset around the first piece's end.
    for (size_t at = 65530; at < 65542; ++at) {
        std::string cut(at, 'a');
        cut += "\r\n\xD0\x9F";
        const std::wstring decoded = decode(file(L"cut.txt", cut), kCodePageUtf8);
        EXPECT_TRUE(decoded == std::wstring(at, L'a') + L"\n\u041F") << at;
    }
}

} // namespace
