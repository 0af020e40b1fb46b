// Calendar dates of the file system's times, as the list's Date column and
// the properties' time stamps show them.
//
// Plain C++: no platform header.
#pragma once

#include "pocketpc/find_record.h"

// Calendar fields of a file time (UTC, no local conversion), as the platform's
// FileTimeToSystemTime gives them; false for a time it cannot convert.
struct CalendarDate {
    int year;
    int month;
    int day;
};
bool fileTimeToDate(FindFileTime time, CalendarDate& date);
