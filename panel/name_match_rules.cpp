// Case-blind prefixes and masks over entry names.
#include "panel/name_match_rules.h"

// Compares names by folding each unit through the caller's table, and judges masks before they are
// used. matchesMask tries the mask whole, then once more without a final ".*" for names that have
// no dot. judgeMask is a separate step: the matching itself does not refuse a bad mask.
bool startsWithFolded(std::wstring_view name, std::wstring_view prefix, const wchar_t* upper)
{
    if (prefix.size() > name.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (foldedUnit(name[i], upper) != foldedUnit(prefix[i], upper))
            return false;
    }
    return true;
}

namespace {

// The mask over the whole name: the usual walk that goes back to the last
// "*" on a mismatch, so that it costs at most name length x mask length.
bool matchesWhole(const wchar_t* name, size_t nameLength, const wchar_t* mask, size_t maskLength,
                  const wchar_t* upper)
{
    size_t n = 0;
    size_t m = 0;
    // A real "*" has an index below maskLength, so this value can mean that none was seen.
    size_t starAt = maskLength;  // none yet
    size_t resumeAt = 0;
    while (n < nameLength) {
        if (m < maskLength && mask[m] == L'*') {
            starAt = m++;
            resumeAt = n;
        } else if (m < maskLength
                   && (mask[m] == L'?' || foldedUnit(mask[m], upper) == foldedUnit(name[n], upper))) {
            ++m;
            ++n;
        } else if (starAt < maskLength) {
            // The last "*" takes one more unit and the rest is tried again. For "*ab" over "aab",
            // "b" fails at the second "a", so the walk resumes there and matches "ab".
            m = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // The name is used up, so only "*" may remain, each standing for nothing.
    while (m < maskLength && mask[m] == L'*')
        ++m;
    return m == maskLength;
}

} // namespace

bool matchesMask(const std::wstring& name, const std::wstring& mask, const wchar_t* upper)
{
    if (matchesWhole(name.data(), name.size(), mask.data(), mask.size(), upper))
        return true;
    // "readme" fails "*.*" as a whole, then matches the "*" left without ".*". "a.b" does not
    // match "a.b.*", because it has a dot.
    const size_t length = mask.size();
    return length >= 2 && mask.compare(length - 2, 2, L".*") == 0 && name.find(L'.') == std::wstring::npos
           && matchesWhole(name.data(), name.size(), mask.data(), length - 2, upper);
}

MaskVerdict judgeMask(const std::wstring& mask)
{
    // Checked before the length, so 300 spaces are Empty, not TooLong. Exactly 260 units still
    // pass.
    if (mask.find_first_not_of(L' ') == std::wstring::npos)
        return MaskVerdict::Empty;
    if (mask.size() > kMaskLimit)
        return MaskVerdict::TooLong;
    for (wchar_t unit : mask) {
        if (unit < 0x20 || std::wstring(L"\\/:\"<>|").find(unit) != std::wstring::npos)
            return MaskVerdict::NotAName;
    }
    return MaskVerdict::Accepted;
}

std::wstring maskVerdictText(MaskVerdict verdict)
{
    switch (verdict) {
    case MaskVerdict::Accepted:
        break;
    case MaskVerdict::Empty:
        return L"The mask is empty: nothing was selected.";
    case MaskVerdict::TooLong:
        return L"The mask is longer than 260 characters: nothing was selected.";
    case MaskVerdict::NotAName:
        return L"A mask cannot hold \\ / : \" < > |: nothing was selected.";
    }
    return std::wstring();
}
