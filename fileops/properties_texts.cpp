// Texts and the attribute rule of the properties dialog.
#include "fileops/properties_texts.h"

#include <cstdio>

#include "common/file_dates.h"

std::wstring formatFileTime(FindFileTime time)
{
    CalendarDate date{};
    if (!fileTimeToDate(time, date))
        return std::wstring();
    constexpr uint64_t kTicksPerMinute = 600000000ULL;
    // Whole minutes of the file time, taken modulo the 1440 of a day: a remainder of 805 prints as
    // 13:25. Seconds are dropped, not rounded.
    const uint64_t minuteOfDay = fileTimeValue(time) / kTicksPerMinute % (24 * 60);
    char text[40];
    std::snprintf(text, sizeof(text), "%02d.%02d.%02d %02d:%02d", date.day, date.month, date.year % 100,
                  static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60));
    // The text holds ASCII characters alone, so widening it char by char is exact.
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::wstring sizeFieldText(int64_t size, const std::wstring& sizeText)
{
    if (size <= 0)
        return L"Unknown";
    return sizeText + L" (" + std::to_wstring(size) + L"B)";
}

uint32_t appliedAttributes(uint32_t current, bool readOnly, bool hidden)
{
    // Both bits are cleared first, so that an unchecked box takes its bit away: read-only plus
    // archive, with just hidden checked, becomes hidden plus archive.
    uint32_t attributes = current & ~(kAttributeReadOnly | kAttributeHidden);
    if (readOnly)
        attributes |= kAttributeReadOnly;
    if (hidden)
        attributes |= kAttributeHidden;
    return attributes;
}
