// The device's find record: its name.
#include "pocketpc/find_record.h"

// Extracts a record's name by counted length, as a full 260-unit array has no zero, and recognises
// the dot entries.
std::wstring findRecordName(const FindRecord& record)
{
    size_t length = 0;
    const size_t capacity = sizeof(record.cFileName) / sizeof(record.cFileName[0]);
    while (length < capacity && record.cFileName[length] != L'\0')
        ++length;
    return std::wstring(record.cFileName, length);
}

bool isDotName(const wchar_t* name)
{
    // No unit past the first zero is read.
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}
