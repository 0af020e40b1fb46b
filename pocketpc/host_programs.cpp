// The host's file names and programs, through Wine's own exports.
#include "pocketpc/host_programs.h"

#include <windows.h>

namespace {

// Wine's own exports: its file names on the host, both ways. The results are
// freed with HeapFree on the process heap.
using UnixFileName = char*(CDECL*)(const wchar_t* dosName);
using DosFileName = wchar_t*(CDECL*)(const char* unixName);

} // namespace

namespace pocketpc {

bool runningUnderWine()
{
    // ntdll.dll is loaded in every process, so its handle needs no loading or release; only Wine's
    // one exports this name.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::wstring dosName(const char* unixName)
{
    auto toDos = reinterpret_cast<DosFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    // Outside Wine the export is absent, which is how the name comes out empty there.
    if (!toDos)
        return std::wstring();
    wchar_t* name = toDos(unixName);
    if (!name)
        return std::wstring();
    const std::wstring result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::string utf8(const std::wstring& text)
{
    std::string bytes;
    // With -1 the length counts the closing zero, so "abc" gives 4 and an empty text 1; 0 means
    // failure. Both 0 and 1 leave the result empty.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length > 1) {
        bytes.resize(static_cast<size_t>(length));
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], length, nullptr, nullptr);
        // The second call wrote the closing zero too; dropping it keeps it out of the string's
        // size.
        bytes.resize(static_cast<size_t>(length - 1));
    }
    return bytes;
}

std::wstring wide(const std::string& bytes)
{
    std::wstring text;
    // The flag makes malformed UTF-8 yield length 0, so such a host name comes back empty rather
    // than altered.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.c_str(), -1, nullptr, 0);
    if (length > 1) {
        text.resize(static_cast<size_t>(length));
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.c_str(), -1, &text[0], length);
        text.resize(static_cast<size_t>(length - 1));
    }
    return text;
}

std::wstring hostName(const std::wstring& systemPath)
{
    auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return std::wstring();
    char* unixName = toUnix(systemPath.c_str());
    if (!unixName)
        return std::wstring();
    const std::wstring name = wide(unixName);
    HeapFree(GetProcessHeap(), 0, unixName);
    return name;
}

std::wstring hostProgram(const char* usrBinName, const char* binName)
{
    // The order sets the preference. A candidate counts only when it has a DOS name and its
    // attributes can be read.
    for (const char* candidate : {usrBinName, binName}) {
        const std::wstring program = dosName(candidate);
        if (!program.empty() && GetFileAttributesW(program.c_str()) != INVALID_FILE_ATTRIBUTES)
            return program;
    }
    return std::wstring();
}

bool startOnHost(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments) {
        if (argument.empty() || argument.find(L'"') != std::wstring::npos || argument.back() == L'\\') {
            SetLastError(ERROR_NOT_SUPPORTED);
            return false;
        }
        commandLine += L" \"" + argument + L"\"";
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // Wine starts a host program without a process of the platform's and
    // fills the process record from a record of its own that it never set:
    // the handles there are left over values that may name handles this
    // process holds. They are never closed, which would close one of those.
    return CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process) != FALSE;
}

} // namespace pocketpc
