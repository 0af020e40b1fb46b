// The name of a copy made next to its source, and what a copy left out.
#include "fileops/copy_move_rules.h"

#include <cwchar>

std::wstring copyNameFor(const std::wstring& name, bool directory, unsigned number)
{
    // The extension is what follows the last dot, unless that dot leads the
    // name (".profile" has none); a directory's name is kept whole.
    const size_t dot = directory ? std::wstring::npos : name.rfind(L'.');
    const bool hasExtension = dot != std::wstring::npos && dot > 0;
    const std::wstring stem = hasExtension ? name.substr(0, dot) : name;
    const std::wstring extension = hasExtension ? name.substr(dot) : std::wstring();
    std::wstring copy = stem + L" - Copy";
    if (number > 1)
        copy += L" (" + std::to_wstring(number) + L")";
    return copy + extension;
}

std::wstring notCopiedText(const std::vector<std::wstring>& paths)
{
    if (paths.size() == 1)
        return L"1 linked directory was not copied: " + paths[0];
    const size_t named = 5;
    std::wstring text = std::to_wstring(paths.size()) + L" linked directories were not copied:";
    for (size_t i = 0; i < paths.size() && i < named; ++i)
        text += L"\n" + paths[i];
    if (paths.size() > named)
        text += L"\nand " + std::to_wstring(paths.size() - named) + L" more";
    return text;
}

std::wstring progressCountText(uint64_t done, uint64_t total)
{
    return std::to_wstring(done) + L" of " + std::to_wstring(total);
}

std::wstring byteSizeText(uint64_t bytes)
{
    static const wchar_t* const units[] = {L"KB", L"MB", L"GB", L"TB"};
    if (bytes < 1024)
        return std::to_wstring(bytes) + L" B";
    double value = static_cast<double>(bytes) / 1024;
    size_t unit = 0;
    // 1023.9 KB would print as "1024 KB": past 999.5 the next unit reads better.
    while (value >= 999.5 && unit + 1 < sizeof units / sizeof units[0]) {
        value /= 1024;
        ++unit;
    }
    wchar_t text[32];
    const wchar_t* format = value >= 99.95 ? L"%.0f %ls" : value >= 9.995 ? L"%.1f %ls" : L"%.2f %ls";
    std::swprintf(text, 32, format, value, units[unit]);
    return text;
}

std::wstring progressBytesText(uint64_t done, uint64_t total)
{
    return byteSizeText(done) + L" of " + byteSizeText(total);
}
