// Rules of the directory tree that need no window.
#include "fileops/dir_tree_rules.h"

#include <algorithm>

// Turns names gathered from a node upward into a path by reading them backwards, and picks out the
// cards to add to the root.
std::wstring pathFromNames(const std::vector<std::wstring>& namesUpward)
{
    std::wstring path;
    for (auto name = namesUpward.rbegin(); name != namesUpward.rend(); ++name) {
        path += L'\\';
        path += *name;
    }
    return path;
}

std::vector<std::wstring> cardsToAdd(const std::vector<std::wstring>& shownNames,
                                     const std::vector<std::wstring>& cardNames)
{
    std::vector<std::wstring> added;
    for (const std::wstring& card : cardNames) {
        // Looking in added too drops repeats: shown {"A"} and cards {"B", "A", "B"} give {"B"}.
        const bool shown = std::find(shownNames.begin(), shownNames.end(), card) != shownNames.end()
                           || std::find(added.begin(), added.end(), card) != added.end();
        if (!shown)
            added.push_back(card);
    }
    return added;
}

std::wstring transferQuestion(bool move, const std::vector<std::wstring>& names, const std::wstring& targetPath)
{
    const std::wstring what = names.size() == 1 ? L"\"" + names[0] + L"\""
                                                : std::to_wstring(names.size()) + L" items";
    return std::wstring(move ? L"Move " : L"Copy ") + what + L" into " + (targetPath.empty() ? L"\\" : targetPath)
           + L"?";
}
