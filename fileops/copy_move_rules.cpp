// The ".copy" name and path comparisons without letter case.
#include "fileops/copy_move_rules.h"

#include <cwctype>

namespace {

bool sameUnit(wchar_t left, wchar_t right)
{
    return left == right || std::towupper(static_cast<wint_t>(left)) == std::towupper(static_cast<wint_t>(right));
}

// Whether the first prefix.size() units of text equal prefix, letter case ignored.
bool startsWith(const std::wstring& text, const std::wstring& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (!sameUnit(text[i], prefix[i]))
            return false;
    }
    return true;
}

} // namespace

std::wstring copyNameFor(const std::wstring& target)
{
    return target + L".copy";
}

bool samePath(const std::wstring& left, const std::wstring& right)
{
    return left.size() == right.size() && startsWith(left, right);
}

bool isWithinTree(const std::wstring& path, const std::wstring& directory)
{
    if (!startsWith(path, directory))
        return false;
    return path.size() == directory.size() || path[directory.size()] == L'\\';
}
