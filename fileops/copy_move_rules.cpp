// The name of a copy made next to its source, and what a copy left out.
#include "fileops/copy_move_rules.h"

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
