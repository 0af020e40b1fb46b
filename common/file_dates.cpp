// Calendar dates of file times.
#include "common/file_dates.h"

#include <cstdint>

namespace {

// Days since 1970-01-01 to a proleptic Gregorian date.
CalendarDate civilFromDays(int64_t days)
{
    // Counting from 1 March of year 0 puts the leap day at the end of each year. Day 0 becomes
    // 719468: era 4, year 369 of it, day 306, hence 1970-01-01.
    days += 719468;
    // Division truncates toward zero, so negative days are lowered first: -1 belongs to era -1,
    // not 0.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the March-based year, so they take the next calendar year.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CalendarDate{year, month, day};
}

} // namespace

bool fileTimeToDate(FindFileTime time, CalendarDate& date)
{
    const uint64_t ticks = fileTimeValue(time);
    if (ticks >= (uint64_t{1} << 63))
        return false;
    constexpr uint64_t kTicksPerDay = 864000000000ULL;
    constexpr int64_t kDaysFrom1601To1970 = 134774;
    // Tick 0 gives day -134774, which is 1601-01-01.
    date = civilFromDays(static_cast<int64_t>(ticks / kTicksPerDay) - kDaysFrom1601To1970);
    return true;
}
