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
    for (; text[i] != '\0' && i + 1 < N; ++i)
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    out[i] = L'\0';
}

wchar_t lowerAscii(wchar_t unit)
{
    return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit - L'A' + L'a') : unit;
}

} // namespace

EntryFindData::EntryFindData(const FindRecord& record)
    : dwFileAttributes(record.dwFileAttributes),
      ftCreationTime(record.ftCreationTime),
      ftLastAccessTime(record.ftLastAccessTime),
      ftLastWriteTime(record.ftLastWriteTime),
      nFileSizeHigh(record.nFileSizeHigh),
      nFileSizeLow(record.nFileSizeLow),
      dwOID(record.dwOID)
{
    cFileName.text = findRecordName(record);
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
    const size_t length = std::min(cFileName.text.size(), std::size(record.cFileName) - 1);
    std::copy(cFileName.text.begin(), cFileName.text.begin() + static_cast<std::ptrdiff_t>(length),
              record.cFileName);
    record.cFileName[length] = L'\0';
    return record;
}

std::wstring makeAttributeText(bool readOnly, bool hidden)
{
    std::wstring text(2, L'-');
    if (readOnly)
        text[0] = L'r';
    if (hidden)
        text[1] = L'h';
    return text;
}

void deriveNameTexts(FileEntry& entry)
{
    const std::wstring& name = entry.findData.cFileName.text;
    entry.sortKey.assign(name);
    for (wchar_t& unit : entry.sortKey)
        unit = lowerAscii(unit);
    entry.extension.clear();
    size_t shown = name.size();
    if (!entry.isDirectory) {
        const size_t dot = name.rfind(L'.');
        if (dot != std::wstring::npos && dot >= 1) {
            entry.extension.assign(entry.sortKey, dot + 1, std::wstring::npos);
            shown = dot;
        }
    }
    entry.displayName.assign(name, 0, shown);
}

void formatDateInto(FindFileTime time, wchar_t (&out)[kDateTextCapacity])
{
    out[0] = L'\0';
    CalendarDate date{};
    if (!fileTimeToDate(time, date))
        return;
    // "%02d.%02d.%02d" written digit by digit: a listing makes one per entry.
    const int fields[3] = {date.day, date.month, date.year % 100};
    if (fields[0] < 0 || fields[0] > 99 || fields[1] < 0 || fields[1] > 99 || fields[2] < 0) {
        char text[40];
        std::snprintf(text, sizeof(text), "%02d.%02d.%02d", fields[0], fields[1], fields[2]);
        copyAscii(text, out);
        return;
    }
    wchar_t* at = out;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            *at++ = L'.';
        *at++ = static_cast<wchar_t>(L'0' + fields[i] / 10);
        *at++ = static_cast<wchar_t>(L'0' + fields[i] % 10);
    }
    *at = L'\0';
}

void formatSizeInto(int64_t bytes, wchar_t (&out)[kSizeTextCapacity])
{
    // The quotient is taken in single precision and printed as a double, so
    // that the digits are those of the device's program.
    if (bytes >= 0 && bytes < 1000) {
        // "%.3g" of a whole number of at most three digits is that number;
        // written digit by digit, as a listing makes one per small file.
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
    formatDateInto(record.ftLastWriteTime, entry.dateText);
    copyAscii("DIR", entry.sizeText);
    if (entry.isDirectory) {
        entry.size = -1;
    } else {
        // Below 2^63 bytes, which every file system meets.
        entry.size = static_cast<int64_t>(recordSize(record) & 0x7FFFFFFFFFFFFFFFULL);
        formatSizeInto(entry.size, entry.sizeText);
    }
    entry.attributeText = makeAttributeText((record.dwFileAttributes & kAttributeReadOnly) != 0,
                                            (record.dwFileAttributes & kAttributeHidden) != 0);
    return entry;
}

FileEntry makeParentEntry()
{
    FileEntry entry;
    entry.sortKey = L"..";
    entry.displayName = L"..";
    entry.isDirectory = 1;
    entry.attributeText = L"--";
    copyAscii("DIR", entry.sizeText);
    entry.size = 0;
    entry.iconIndex = 0;
    entry.isParent = true;
    return entry;
}
