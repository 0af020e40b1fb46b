// Measures the decoding of 50 MB UTF-8 (Latin and Cyrillic) and UTF-16 texts
// with CR LF line ends against the plain way to get the same characters:
// one ReadFile of the whole file and one MultiByteToWideChar for UTF-8, one
// ReadFile and a copy for UTF-16. Writes a scratch file to the temp folder:
// run it in a scratch Wine prefix.
#include "bench/bench_clock.h"
#include "text/code_page_table.h"
#include "text/text_decoder.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::now;

struct Timing {
    double ours = 1e30;
    double base = 1e30;
};

// Best of several rounds of each, the two taking turns.
Timing compare(const std::function<void()>& ours, const std::function<void()>& base, int rounds = 7)
{
    Timing best;
    for (int round = 0; round < rounds; ++round) {
        double start = now();
        ours();
        best.ours = std::min(best.ours, now() - start);
        start = now();
        base();
        best.base = std::min(best.base, now() - start);
    }
    return best;
}

// Words of 2 to 9 letters, lines of about 70 characters ending in CR LF.
std::wstring makeText(bool cyrillic, size_t characters)
{
    std::mt19937 random(cyrillic ? 1251 : 1252);
    std::wstring text;
    text.reserve(characters + 16);
    while (text.size() < characters) {
        const int word = 2 + static_cast<int>(random() % 8);
        for (int i = 0; i < word; ++i)
            text.push_back(static_cast<wchar_t>(cyrillic ? 0x0430 + random() % 32 : L'a' + random() % 26));
        if (random() % 12 == 0)
            text += L"\r\n";
        else
            text.push_back(L' ');
    }
    return text;
}

std::string utf8Of(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
    return bytes;
}

std::string utf16Of(const std::wstring& text)
{
    std::string bytes(text.size() * 2, '\0');
    memcpy(&bytes[0], text.data(), bytes.size());
    return bytes;
}

std::wstring writeScratch(const std::string& bytes)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"pomli-unicode-bench.txt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return path;
}

// The whole file in one ReadFile into a buffer made beforehand.
DWORD readWhole(const std::wstring& path, std::vector<char>& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    return got;
}

void benchDecoding(const char* what, const std::wstring& text, bool utf16)
{
    const std::string bytes = utf16 ? utf16Of(text) : utf8Of(text);
    const std::wstring path = writeScratch(bytes);
    const int capacity = static_cast<int>(bytes.size()) + 1;
    std::vector<wchar_t> decoded(static_cast<size_t>(capacity));
    std::vector<wchar_t> plain(static_cast<size_t>(capacity));
    std::vector<char> raw(bytes.size());
    int ours = 0;
    int base = 0;
    const int codePage = utf16 ? kCodePageUtf16Le : kCodePageUtf8;
    const Timing timing = compare([&] { ours = readDecodedText(path.c_str(), codePage, capacity, decoded.data()); },
                                  [&] {
                                      const DWORD got = readWhole(path, raw);
                                      if (utf16) {
                                          memcpy(plain.data(), raw.data(), got);
                                          base = static_cast<int>(got / 2);
                                      } else {
                                          base = MultiByteToWideChar(CP_UTF8, 0, raw.data(), static_cast<int>(got),
                                                                     plain.data(), capacity);
                                      }
                                  });
    printf("%-58s %8.2f ms vs %8.2f ms  ratio %5.2fx  (goal <= 1.2x)\n", what, timing.ours * 1e3,
           timing.base * 1e3, timing.ours / timing.base);
    // The same characters, but for the CR LF pairs that became LF.
    std::wstring expected;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n'))
            expected.push_back(text[i]);
    if (std::wstring(decoded.data(), static_cast<size_t>(std::max(ours, 0))) != expected)
        printf("  TEXT DIFFERS: %d characters, %zu expected\n", ours, expected.size());
    printf("  %d characters from %zu bytes; the plain way gives %d, CR LF unfolded\n", ours, bytes.size(), base);
    DeleteFileW(path.c_str());
}

} // namespace

int wmain()
{
    printf("UTF-8 and UTF-16 decoding benchmark (best of several runs; ratio = ours / plain way)\n");
    const size_t size = 50u << 20;
    // 50 MB of bytes each: Latin letters are one byte in UTF-8, Cyrillic two,
    // every character two in UTF-16.
    benchDecoding("readDecodedText 50 MB UTF-8 Latin, CR LF", makeText(false, size), false);
    benchDecoding("readDecodedText 50 MB UTF-8 Cyrillic, CR LF", makeText(true, size / 2), false);
    benchDecoding("readDecodedText 50 MB UTF-16 LE Cyrillic, CR LF", makeText(true, size / 2), true);
    return 0;
}
