// Reading host files for the tests: the whole of a file, and what the trash holds.
#include "tests/harness/host_files.h"

#include <windows.h>

#include "pocketpc/device_files.h"
#include "pocketpc/host_programs.h"

namespace harness {

std::string fileBytes(const std::wstring& path, const std::string& whenMissing)
{
    std::string bytes;
    return readWholeFile(path, bytes) ? bytes : whenMissing;
}

namespace {

// The platform's trash folder as the host keeps it (XDG_DATA_HOME/Trash),
// as a unix path and in the literal form of the Windows path.
std::wstring trashUnixPath()
{
    wchar_t data[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"XDG_DATA_HOME", data, MAX_PATH);
    return std::wstring(data) + L"/Trash";
}

std::wstring trashWindowsPath(const std::wstring& below)
{
    std::wstring path = L"\\\\?\\Z:" + trashUnixPath() + below;
    for (wchar_t& unit : path)
        if (unit == L'/')
            unit = L'\\';
    return path;
}

// Whether a folder holds any object ("." and ".." aside); false when it is
// not there.
bool holdsAnything(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool any = false;
    do {
        any = wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0;
    } while (!any && FindNextFileW(find, &data));
    FindClose(find);
    return any;
}

} // namespace

bool inTrash(const std::wstring& name)
{
    return GetFileAttributesW(trashWindowsPath(L"/files/" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool emptyTrash()
{
    // Only the trash of the private state the test command made (its home
    // lies in POMLI_STATE), never a user's own.
    wchar_t state[MAX_PATH] = L"";
    const DWORD stateLength = GetEnvironmentVariableW(L"POMLI_STATE", state, MAX_PATH);
    if (stateLength == 0 || stateLength >= MAX_PATH || trashUnixPath().compare(0, stateLength, state) != 0)
        return true;
    if (!holdsAnything(trashWindowsPath(L"/files")) && !holdsAnything(trashWindowsPath(L"/info")))
        return true;
    // The host empties it, keeping its folders (the platform's trash takes
    // nothing more once they are gone): what it holds may be links, and the
    // platform's deletions follow them; find's never do.
    const std::wstring hostTrash = trashUnixPath();
    if (!pocketpc::startOnHost(pocketpc::hostProgram("/usr/bin/find", "/bin/find"),
                               {hostTrash + L"/files", hostTrash + L"/info", L"-mindepth", L"1", L"-delete"}))
        return false;
    for (int i = 0; i < 500; ++i) {
        if (!holdsAnything(trashWindowsPath(L"/files")) && !holdsAnything(trashWindowsPath(L"/info")))
            return true;
        Sleep(10);
    }
    return false;
}

} // namespace harness
