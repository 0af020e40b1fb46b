// Reading host files for the tests: the whole of a file, and what the trash holds.
#include "tests/harness/host_files.h"

#include <windows.h>

namespace harness {

std::string fileBytes(const std::wstring& path, const std::string& whenMissing)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return whenMissing;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

bool inTrash(const std::wstring& name)
{
    wchar_t data[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"XDG_DATA_HOME", data, MAX_PATH);
    std::wstring folder = L"\\\\?\\Z:" + std::wstring(data) + L"/Trash/files/" + name;
    for (wchar_t& unit : folder)
        if (unit == L'/')
            unit = L'\\';
    return GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace harness
