// The platform's device names and the names its plain path calls change.
#include "pocketpc/device_names.h"

namespace {

wchar_t lowered(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool sameLetters(const std::wstring& text, const wchar_t* word)
{
    size_t i = 0;
    for (; word[i] != L'\0'; ++i) {
        if (i >= text.size() || lowered(text[i]) != word[i])
            return false;
    }
    return i == text.size();
}

} // namespace

bool isDeviceName(const std::wstring& name)
{
    // The platform looks at the part before the first dot or colon, without
    // the spaces that end it: "nul.txt", "nul .txt" and "nul:" are all NUL.
    std::wstring base = name.substr(0, name.find_first_of(L".:"));
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    for (const wchar_t* word : {L"con", L"prn", L"aux", L"nul", L"conin$", L"conout$"}) {
        if (sameLetters(base, word))
            return true;
    }
    if (base.size() != 4 || base[3] < L'1' || base[3] > L'9')
        return false;
    const std::wstring stem = base.substr(0, 3);
    return sameLetters(stem, L"com") || sameLetters(stem, L"lpt");
}

bool endsInDotOrSpace(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return name.back() == L'.' || name.back() == L' ';
}

bool needsLiteralPath(const std::wstring& devicePath)
{
    size_t start = 0;
    while (start <= devicePath.size()) {
        size_t end = devicePath.find(L'\\', start);
        if (end == std::wstring::npos)
            end = devicePath.size();
        const std::wstring name = devicePath.substr(start, end - start);
        if (endsInDotOrSpace(name) || (!name.empty() && isDeviceName(name)))
            return true;
        start = end + 1;
    }
    return false;
}
