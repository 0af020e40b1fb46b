// The name of a copy made next to its source, and what a copy left out.
#include "fileops/copy_move_rules.h"

std::wstring copyNameFor(const std::wstring& target)
{
    return target + L".copy";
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
