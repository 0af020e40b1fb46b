// The platform's case folding for the text search: CharUpperW, one unit at a time.
#include "text/text_search.h"

#include <windows.h>

#include <vector>

const wchar_t* platformUpperCase()
{
    // CharUpperW on a single character costs a call each time; asking it once
    // per unit gives a table with exactly its answers.
    static const std::vector<wchar_t> table = [] {
        std::vector<wchar_t> upper(65536);
        for (uint32_t unit = 0; unit < 65536; ++unit) {
            LPWSTR result = CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(unit)));
            upper[unit] = static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(result) & 0xFFFF);
        }
        return upper;
    }();
    return table.data();
}

int searchText(const std::wstring& pattern, const wchar_t* text, int length, int start,
               bool backward, bool matchCase)
{
    return searchText(pattern.data(), static_cast<int32_t>(pattern.size()), text, length, start,
                      backward, matchCase ? nullptr : platformUpperCase());
}
