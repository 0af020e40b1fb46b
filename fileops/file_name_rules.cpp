// The file name dialog's rules.
#include "fileops/file_name_rules.h"

namespace {

// Chooses the dialog's texts by mode, works out how long a name may be, and refuses names that are
// not a single component.
const int kLongestPath = 259;

} // namespace

const wchar_t* fileNameTitle(FileNameMode mode)
{
    switch (mode) {
    case FileNameMode::Rename:
        return L"Rename";
    case FileNameMode::NewFile:
        return L"New File";
    default:
        return L"New Dir";
    }
}

const wchar_t* fileNameLabel(FileNameMode mode)
{
    switch (mode) {
    case FileNameMode::Rename:
        return L"File name:";
    case FileNameMode::NewFile:
        return L"New file name:";
    default:
        return L"New dir name:";
    }
}

int fileNameLimit(size_t pathLength)
{
    // Compared before the subtraction, which would otherwise give 0 or less: a path of 5 leaves
    // 254, one of 259 or more gives 1.
    if (pathLength >= static_cast<size_t>(kLongestPath))
        return 1;
    return kLongestPath - static_cast<int>(pathLength);
}

bool isSingleName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return name.find_first_of(L"\\/") == std::wstring::npos;
}
