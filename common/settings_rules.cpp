// Stored settings read back: the directory path and the column widths.
#include "common/settings_rules.h"

// Checks stored settings before use and replaces unfit ones with a default. The path check walks
// the components and passes each to the name check, so one bad component rejects the whole path.
// Nothing is repaired or shortened.
bool isPlainName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    for (wchar_t unit : name) {
        if (unit < 0x20)
            return false;
        switch (unit) {
        case L'\\': case L'/': case L':': case L'*': case L'?': case L'"': case L'<': case L'>': case L'|':
            return false;
        default:
            break;
        }
    }
    return true;
}

std::wstring directoryPathFromStored(const std::wstring& stored)
{
    if (stored.empty() || stored[0] != L'\\')
        return std::wstring();
    size_t start = 1;
    while (true) {
        const size_t slash = stored.find(L'\\', start);
        const size_t end = slash == std::wstring::npos ? stored.size() : slash;
        // An empty component fails too, so "\", "\a\" and "\a\\b" all give the root.
        if (!isPlainName(stored.substr(start, end - start)))
            return std::wstring();
        if (slash == std::wstring::npos)
            return stored;
        start = slash + 1;
    }
}

int columnWidthFromStored(int stored, int defaultWidth, int screenWidth)
{
    if (stored <= 0)
        return defaultWidth;
    // The product is taken in 64 bits so it cannot overflow. With a 240 pixel screen, 2400 is kept
    // and 2401 is not.
    if (screenWidth > 0 && static_cast<long long>(stored) > 10LL * screenWidth)
        return defaultWidth;
    return stored;
}
