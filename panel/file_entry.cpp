// File entries and their display texts: names, extension, attributes, date, size.
#include "panel/file_entry.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// ASCII text into a fixed buffer of UTF-16 units; cut to fit, always terminated.
template <size_t N>
void copyAscii(const char* text, wchar_t (&out)[N])
{
    size_t i = 0;
    // The bound i + 1 < N keeps the last unit for the terminator, and the step through unsigned
    // char stops bytes above 0x7F from being sign-extended.
    for (; text[i] != '\0' && i + 1 < N; ++i)
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    out[i] = L'\0';
}

wchar_t lowerAscii(wchar_t unit)
{
    return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit - L'A' + L'a') : unit;
}

} // namespace

EntryFindData::Name::Name(const Name& other)
{
    *this = other;
}

EntryFindData::Name::Name(Name&& other) noexcept
{
    *this = std::move(other);
}

EntryFindData::Name& EntryFindData::Name::operator=(const Name& other)
{
    if (this == &other)
        return *this;
    if (other.units_) {
        const size_t units = other.length_ + 1 + (other.loweredCopy_ ? other.length_ - other.dot_ : 0);
        units_.reset(new wchar_t[units]);
        std::copy(other.units_.get(), other.units_.get() + units, units_.get());
    } else {
        units_.reset();
    }
    length_ = other.length_;
    dot_ = other.dot_;
    hasExtension_ = other.hasExtension_;
    loweredCopy_ = other.loweredCopy_;
    return *this;
}

EntryFindData::Name& EntryFindData::Name::operator=(Name&& other) noexcept
{
    if (this == &other)
        return *this;
    units_ = std::move(other.units_);
    length_ = other.length_;
    dot_ = other.dot_;
    hasExtension_ = other.hasExtension_;
    loweredCopy_ = other.loweredCopy_;
    other.length_ = 0;
    other.dot_ = 0;
    other.hasExtension_ = false;
    other.loweredCopy_ = false;
    return *this;
}

EntryFindData::Name& EntryFindData::Name::operator=(std::wstring_view name)
{
    // Copied before the old block goes: name may lie inside it.
    std::unique_ptr<wchar_t[]> units;
    if (!name.empty()) {
        units.reset(new wchar_t[name.size() + 1]);
        std::copy(name.begin(), name.end(), units.get());
        units[name.size()] = L'\0';
    }
    units_ = std::move(units);
    length_ = static_cast<uint32_t>(name.size());
    dot_ = 0;
    hasExtension_ = false;
    loweredCopy_ = false;
    return *this;
}

std::wstring_view EntryFindData::Name::extension() const
{
    if (!hasExtension_)
        return std::wstring_view(L"", 0);
    const size_t length = length_ - dot_ - 1;
    const wchar_t* units = units_.get() + (loweredCopy_ ? length_ + 1 : dot_ + 1);
    return std::wstring_view(units, length);
}

void EntryFindData::Name::split(size_t dot)
{
    const bool splits = dot < length_ && dot <= 0xFFFF;
    const size_t extension = splits ? length_ - dot - 1 : 0;
    bool capitals = false;
    for (size_t i = 0; i < extension; ++i)
        capitals = capitals || lowerAscii(units_[dot + 1 + i]) != units_[dot + 1 + i];
    if (capitals != loweredCopy_ || (capitals && dot != dot_)) {
        // The block grows by the lowered copy, or gives it back.
        std::unique_ptr<wchar_t[]> old = std::move(units_);
        const size_t units = length_ + 1 + (capitals ? extension + 1 : 0);
        units_.reset(new wchar_t[units]);
        std::copy(old.get(), old.get() + length_ + 1, units_.get());
    }
    if (capitals) {
        wchar_t* lowered = units_.get() + length_ + 1;
        for (size_t i = 0; i < extension; ++i)
            lowered[i] = lowerAscii(units_[dot + 1 + i]);
        lowered[extension] = L'\0';
    }
    dot_ = splits ? static_cast<uint16_t>(dot) : 0;
    hasExtension_ = splits;
    loweredCopy_ = capitals;
}

EntryFindData::EntryFindData(const FindRecord& record)
    : dwFileAttributes(record.dwFileAttributes),
      ftCreationTime(record.ftCreationTime),
      ftLastAccessTime(record.ftLastAccessTime),
      ftLastWriteTime(record.ftLastWriteTime),
      nFileSizeHigh(record.nFileSizeHigh),
      nFileSizeLow(record.nFileSizeLow),
      dwOID(record.dwOID)
{
    // Up to the first zero, never past the array.
    const size_t length = static_cast<size_t>(
        std::find(std::begin(record.cFileName), std::end(record.cFileName), L'\0') - std::begin(record.cFileName));
    cFileName = std::wstring_view(record.cFileName, length);
}

EntryFindData::operator FindRecord() const
{
    FindRecord record = {};
    record.dwFileAttributes = dwFileAttributes;
    record.ftCreationTime = ftCreationTime;
    record.ftLastAccessTime = ftLastAccessTime;
    record.ftLastWriteTime = ftLastWriteTime;
    record.nFileSizeHigh = nFileSizeHigh;
    record.nFileSizeLow = nFileSizeLow;
    record.dwOID = dwOID;
    const std::wstring_view name = cFileName.view();
    const size_t length = std::min(name.size(), std::size(record.cFileName) - 1);
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), record.cFileName);
    record.cFileName[length] = L'\0';
    return record;
}

std::wstring FileEntry::sortKey() const
{
    std::wstring key(isParent ? std::wstring_view(L"..", 2) : findData.cFileName.view());
    for (wchar_t& unit : key)
        unit = lowerAscii(unit);
    return key;
}

std::wstring_view FileEntry::attributeText() const
{
    static const wchar_t* const texts[4] = {L"--", L"r-", L"-h", L"rh"};
    return std::wstring_view(texts[shownAttributes & 3], 2);
}

void FileEntry::setShownAttributes(bool readOnly, bool hidden)
{
    shownAttributes = static_cast<uint8_t>((readOnly ? kShownReadOnly : 0) | (hidden ? kShownHidden : 0));
}

void FileEntry::sizeTextInto(wchar_t (&out)[kSizeTextCapacity]) const
{
    switch (sizeShown) {
    case SizeShown::Directory:
        copyAscii("DIR", out);
        break;
    case SizeShown::Bytes:
        formatSizeInto(size, out);
        break;
    default:
        out[0] = L'\0';
        break;
    }
}

std::wstring FileEntry::sizeText() const
{
    wchar_t text[kSizeTextCapacity];
    sizeTextInto(text);
    return std::wstring(text);
}

void FileEntry::dateTextInto(wchar_t (&out)[kDateTextCapacity]) const
{
    if (writtenDay == 0) {
        out[0] = L'\0';
        return;
    }
    const int fields[3] = {writtenDay, writtenMonth, writtenYear};
    wchar_t* at = out;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            *at++ = L'.';
        *at++ = static_cast<wchar_t>(L'0' + fields[i] / 10);
        *at++ = static_cast<wchar_t>(L'0' + fields[i] % 10);
    }
    *at = L'\0';
}

std::wstring FileEntry::dateText() const
{
    wchar_t text[kDateTextCapacity];
    dateTextInto(text);
    return std::wstring(text);
}

void deriveNameTexts(FileEntry& entry)
{
    EntryFindData::Name& name = entry.findData.cFileName;
    size_t dot = std::wstring_view::npos;
    if (!entry.isDirectory) {
        dot = name.view().rfind(L'.');
        if (dot == 0)
            dot = std::wstring_view::npos;
    }
    name.split(dot);
}

void formatSizeInto(int64_t bytes, wchar_t (&out)[kSizeTextCapacity])
{
    // The quotient is taken in single precision and printed as a double, so
    // that the digits are those of the device's program.
    if (bytes >= 0 && bytes < 1000) {
        // "%.3g" of a whole number of at most three digits is that number;
        // written digit by digit, as most rows drawn show one.
        const int value = static_cast<int>(bytes);
        wchar_t* at = out;
        if (value >= 100)
            *at++ = static_cast<wchar_t>(L'0' + value / 100);
        if (value >= 10)
            *at++ = static_cast<wchar_t>(L'0' + value / 10 % 10);
        *at++ = static_cast<wchar_t>(L'0' + value % 10);
        *at++ = L'B';
        *at = L'\0';
        return;
    }
    char text[40];
    if (bytes < 1024) {
        std::snprintf(text, sizeof(text), "%.3gB", static_cast<double>(static_cast<float>(bytes)));
    } else if (bytes < (int64_t{1} << 20)) {
        std::snprintf(text, sizeof(text), "%.3gK", static_cast<double>(static_cast<float>(bytes) * 0x1p-10f));
    } else if (bytes < (int64_t{1} << 30)) {
        std::snprintf(text, sizeof(text), "%.3gM", static_cast<double>(static_cast<float>(bytes) * 0x1p-20f));
    } else if ((bytes >> 30) > 999) {
        std::snprintf(text, sizeof(text), "%lldG", static_cast<long long>(bytes >> 30));
    } else {
        std::snprintf(text, sizeof(text), "%.3gG", static_cast<double>(static_cast<float>(bytes) * 0x1p-30f));
    }
    copyAscii(text, out);
}

std::wstring formatSize(int64_t bytes)
{
    wchar_t text[kSizeTextCapacity];
    formatSizeInto(bytes, text);
    return std::wstring(text);
}

FileEntry entryFromRecord(const FindRecord& record)
{
    FileEntry entry;
    entry.findData = record;
    // The directory bit as it stands (0x10), as the device's program keeps it.
    entry.isDirectory = static_cast<uint8_t>(record.dwFileAttributes & kAttributeDirectory);
    deriveNameTexts(entry);
    CalendarDate date{};
    // Every date the conversion gives lies in these bounds.
    if (fileTimeToDate(record.ftLastWriteTime, date) && date.day >= 1 && date.day <= 31 && date.month >= 1
        && date.month <= 12 && date.year >= 0) {
        entry.writtenDay = static_cast<uint8_t>(date.day);
        entry.writtenMonth = static_cast<uint8_t>(date.month);
        entry.writtenYear = static_cast<uint8_t>(date.year % 100);
    }
    if (entry.isDirectory) {
        entry.size = -1;
        entry.sizeShown = FileEntry::SizeShown::Directory;
    } else {
        // Below 2^63 bytes, which every file system meets.
        entry.size = static_cast<int64_t>(recordSize(record) & 0x7FFFFFFFFFFFFFFFULL);
        entry.sizeShown = FileEntry::SizeShown::Bytes;
    }
    entry.setShownAttributes((record.dwFileAttributes & kAttributeReadOnly) != 0,
                             (record.dwFileAttributes & kAttributeHidden) != 0);
    return entry;
}

FileEntry makeParentEntry()
{
    FileEntry entry;
    entry.isDirectory = 1;
    entry.sizeShown = FileEntry::SizeShown::Directory;
    entry.size = 0;
    entry.iconIndex = 0;
    entry.isParent = true;
    return entry;
}
