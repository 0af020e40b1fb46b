// Reading and decoding whole files, and the code page drop-down list.
#include "text/text_decoder.h"

#include "common/settings_names.h"
#include "common/settings_store.h"
#include "tests/harness/device_test.h"
#include "dialogs/code_page_list.h"
#include "text/code_page_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Decoded {
    int count;
    std::wstring text;
};

Decoded decode(const std::wstring& path, int codePage, int capacity)
{
    std::vector<wchar_t> buffer(capacity > 0 ? capacity : 1, L'#');
    const int count = readDecodedText(path.c_str(), codePage, capacity, buffer.data());
    return {count, std::wstring(buffer.data(), count > 0 ? count : 0)};
}

// A test on the private device: files are made at its root, and a device path
// such as "\\a.txt" is the full path the viewer passes.
class TextDecoderTest : public harness::DeviceTest {
protected:
    static std::wstring file(const std::wstring& name, const std::string& bytes)
    {
        makeFile(L"\\" + name, bytes);
        return L"\\" + name;
    }
};

Decoded decodeFile(const std::wstring& path, int codePage)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return decode(path, codePage, textCapacity(data.nFileSizeHigh, data.nFileSizeLow));
}

TEST_F(TextDecoderTest, DecodesInTheGivenCodePage)
{
    struct Case {
        const char* bytes;
        int codePage;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"", 1251, L""},
        {"\xCF\xF0\xE8\xE2\xE5\xF2", 1251, L"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {"\x8F\xE0\xA8\xA2\xA5\xE2", 866, L"\u041F\u0440\u0438\u0432\u0435\u0442"},
        // Double-byte characters: fewer characters than bytes.
        {"\x82\xA0\x82\xA2x", 932, L"\u3042\u3044x"},
        // Text mode: CR LF arrives as LF, a lone CR stays, Ctrl-Z ends the text.
        {"a\r\nb\rc\x1A" "d", 1252, L"a\nb\rc"},
        // A byte-order mark is converted like any other bytes.
        {"\xEF\xBB\xBFz", 1252, L"\u00EF\u00BB\u00BFz"},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::wstring path = file(L"case" + std::to_wstring(index++) + L".txt", c.bytes);
        const Decoded result = decodeFile(path, c.codePage);
        EXPECT_EQ(result.text, c.text) << c.codePage;
        EXPECT_EQ(result.count, static_cast<int>(wcslen(c.text)));
    }
}

// The bytes decoded are what the runtime's text mode delivers, for every
// capacity: CR LF pairs, lone CRs, a CR at the capacity's edge, Ctrl-Z, in
// short files and in lines long enough for the decoder's block copies.
TEST_F(TextDecoderTest, ReadsWhatTheRuntimesTextModeReads)
{
    std::vector<std::string> contents = {"a\r\nb", "\r\r\n", "x\r", "\r", "\r\x1A\n", "ab\x1A\r\n",
                                         "\n\r\n\r", "\r\n\r\n\r\n"};
    unsigned seed = 3;
    for (int i = 0; i < 40; ++i) {
        std::string random;
        const int length = 1 + i % 23;
        for (int k = 0; k < length; ++k) {
            seed = seed * 1103515245u + 12345u;
            const char pick[] = "a\r\r\n\n\r\x1A";
            random.push_back(pick[(seed >> 16) % (i % 4 == 0 ? 7 : 6)]);
        }
        contents.push_back(random);
    }
    // Longer lines: mostly letters, CR LF pairs alone or in runs, now and then
    // a lone CR, an LF or a Ctrl-Z.
    for (int i = 0; i < 30; ++i) {
        std::string lines;
        const int length = 30 + i * 9;
        while (static_cast<int>(lines.size()) < length) {
            seed = seed * 1103515245u + 12345u;
            const unsigned pick = (seed >> 16) % 40;
            if (pick < 33)
                lines.push_back(static_cast<char>('a' + pick % 26));
            else if (pick < 38)
                lines += "\r\n";
            else if (pick == 38)
                lines.push_back('\r');
            else
                lines.push_back(i % 4 == 0 ? '\x1A' : '\n');
        }
        contents.push_back(lines);
    }
    for (size_t index = 0; index < contents.size(); ++index) {
        const std::string& bytes = contents[index];
        const std::wstring path = file(L"mode" + std::to_wstring(index) + L".txt", bytes);
        for (int capacity = 0; capacity <= static_cast<int>(bytes.size()) + 1; ++capacity) {
            std::string expected(static_cast<size_t>(capacity), '\0');
            FILE* file = _wfopen(path.c_str(), L"r");
            ASSERT_NE(file, nullptr);
            expected.resize(fread(&expected[0], 1, static_cast<size_t>(capacity), file));
            fclose(file);
            const Decoded decoded = decode(path, 1252, capacity);
            ASSERT_EQ(decoded.text, std::wstring(expected.begin(), expected.end()))
                << "content " << index << " capacity " << capacity;
        }
    }
}

// Large files in single- and double-byte code pages decode exactly as one
// conversion of everything the runtime's text mode reads: CR LF pairs and
// double-byte characters across any internal boundary, and runs of lead bytes.
TEST_F(TextDecoderTest, LargeFilesDecodeAsOneConversion)
{
    const size_t piece = 512 * 1024; // a multiple of the pieces the decoder reads and converts
    std::vector<std::string> contents;
    unsigned seed = 9;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFF; };
    std::string random;
    while (random.size() < 1300000) {
        const unsigned byte = next();
        if (byte != 0x1A)
            random.push_back(static_cast<char>(byte));
        if (byte < 0x10)
            random += "\r\n";
    }
    contents.push_back(random);
    contents.push_back(std::string(piece - 1, 'a') + "\r\n" + std::string(piece, 'b'));
    contents.push_back(std::string(piece - 2, 'a') + "\rb\r" + std::string(piece, '\x82') + "\r");
    contents.push_back("x" + std::string(3 * piece, '\x82') + "xy\x1A" + "zz");
    for (size_t index = 0; index < contents.size(); ++index) {
        const std::wstring path = file(L"large" + std::to_wstring(index) + L".txt", contents[index]);
        const int capacity = static_cast<int>(contents[index].size()) + 1;
        std::string bytes(static_cast<size_t>(capacity), '\0');
        FILE* file = _wfopen(path.c_str(), L"r");
        ASSERT_NE(file, nullptr);
        bytes.resize(fread(&bytes[0], 1, bytes.size(), file));
        fclose(file);
        for (int codePage : {1252, 1251, 932, 936, 949, 950, 1361, kCodePageUtf8}) {
            std::vector<wchar_t> expected(static_cast<size_t>(capacity));
            const int count = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                  expected.data(), capacity);
            const Decoded decoded = decode(path, codePage, capacity);
            ASSERT_EQ(decoded.count, count) << "content " << index << " code page " << codePage;
            ASSERT_TRUE(std::wstring(expected.data(), count) == decoded.text)
                << "content " << index << " code page " << codePage;
        }
    }
}

// Every byte value (Ctrl-Z last, where it ends the text), in every code page
// of the table and the default one, decodes as one conversion of what the
// runtime's text mode reads.
TEST_F(TextDecoderTest, EveryByteInEveryCodePageDecodesAsOneConversion)
{
    std::string bytes;
    for (int pass = 0; pass < 40; ++pass) {
        for (int b = 0; b < 256; ++b) {
            if (b != 0x1A)
                bytes.push_back(static_cast<char>(pass % 2 ? 255 - b : b));
        }
    }
    bytes += "\r\n\x1A" "after";
    const std::wstring path = file(L"bytes.txt", bytes);
    std::string read(bytes.size() + 1, '\0');
    FILE* stream = _wfopen(path.c_str(), L"r");
    ASSERT_NE(stream, nullptr);
    read.resize(fread(&read[0], 1, read.size(), stream));
    fclose(stream);
    // UTF-16 is not the platform's to convert.
    std::vector<int> codePages = {0, kCodePageUtf8};
    for (int row = 0; row < CodePageTable::kPlatformRowCount; ++row)
        codePages.push_back(CodePageTable::codePage(row));
    for (int codePage : codePages) {
        std::vector<wchar_t> expected(bytes.size() + 1);
        const int count = MultiByteToWideChar(codePage, 0, read.data(), static_cast<int>(read.size()),
                                              expected.data(), static_cast<int>(expected.size()));
        const Decoded decoded = decodeFile(path, codePage);
        ASSERT_EQ(decoded.count, count) << codePage;
        EXPECT_TRUE(std::wstring(expected.data(), count) == decoded.text) << codePage;
    }
}

TEST_F(TextDecoderTest, FailuresGiveEmptyTextOrMinusOne)
{
    const std::wstring path = file(L"hello.txt", "Hello");
    makeDir(L"\\folder");
    EXPECT_EQ(decode(L"\\missing.txt", 1252, 10).count, 0);
    EXPECT_EQ(decode(L"\\folder", 1252, 10).count, 0); // a directory
    // Code pages the platform can't convert, and numbers not in the table.
    for (int codePage : {1200, 20000, 29001, 12345, -7})
        EXPECT_EQ(decode(path, codePage, 6).count, 0) << codePage;
    // Code page 0 is the platform's default ANSI code page.
    EXPECT_EQ(decode(path, 0, 6).text, L"Hello");
    // Only capacity bytes are read.
    EXPECT_EQ(decode(path, 1252, 3).text, L"Hel");
    EXPECT_EQ(decode(path, 1252, -1).count, -1);
}

TEST_F(TextDecoderTest, CapacityOfHugeFilesIsRefused)
{
    struct Case {
        uint32_t high;
        uint32_t low;
        int capacity;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{0, 10, 11}, Case{0, 0x7FFFFFFE, 0x7FFFFFFF},
                          Case{0, 0x7FFFFFFF, -1}, Case{0, 0x80000000u, -1},
                          Case{0, 0xFFFFFFFFu, -1}, Case{1, 0, -1}}) {
        EXPECT_EQ(textCapacity(c.high, c.low), c.capacity) << c.high << ":" << c.low;
    }

    // A sparse 2 GiB file read with a wrapped small capacity still fails as
    // missing memory instead of decoding part of it.
    const std::wstring path = file(L"huge.txt", "");
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size;
    size.QuadPart = 0x80000000LL;
    ASSERT_TRUE(SetFilePointerEx(handle, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(handle));
    CloseHandle(handle);
    EXPECT_EQ(decode(path, 1252, 16).count, -1);
    EXPECT_EQ(decodeFile(path, 1252).count, -1);
    DeleteFileW(path.c_str());
}

class CodePageListTest : public harness::DeviceTest {
protected:
    HWND list = nullptr;

    void SetUp() override
    {
        harness::DeviceTest::SetUp();
        list = CreateWindowExW(0, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 200, 200,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(list);
        harness::DeviceTest::TearDown();
    }

    std::wstring itemText(int item)
    {
        wchar_t text[128] = L"";
        SendMessageW(list, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_F(CodePageListTest, ListsTheEmptyItemAndAllRowsAndSelectsTheStoredOne)
{
    struct Case {
        int stored;
        int selected;
    };
    for (const Case& c : {Case{866, 19}, Case{29001, 58}, Case{0, 0}, Case{12345, 0}, Case{65001, 59},
                          Case{kCodePageUtf16Be, 61}}) {
        SendMessageW(list, CB_RESETCONTENT, 0, 0);
        SettingsStore::writeDword(settings::kCodePage, c.stored);
        fillCodePageList(list);
        EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 62);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), c.selected) << c.stored;
        EXPECT_EQ(codePageForItem(static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0))),
                  c.selected == 0 ? 0 : c.stored);
    }
    EXPECT_EQ(itemText(0), L"");
    EXPECT_EQ(itemText(1), L"437 OEM MS-DOS US");
    EXPECT_EQ(itemText(23), L"936 ANSI & OEM ANSI & OEM Chinese");
    EXPECT_EQ(itemText(58), L"29001 Europa 3");
    EXPECT_EQ(itemText(60), L"UTF-16 LE");
}

} // namespace
