// The host's side of Wine: its file names for Windows paths and back, and
// its own programs started from here. Under Wine only; elsewhere the names
// are empty and nothing starts.
#pragma once

#include <string>
#include <vector>

namespace pocketpc {

// Whether the program runs under Wine.
bool runningUnderWine();

// A host (Unix) name as the Windows side sees it, and a Windows path's name
// on the host; empty when Wine does not say.
std::wstring dosName(const char* unixName);
std::wstring hostName(const std::wstring& systemPath);

// UTF-8 and back, as the host's names are spelled.
std::string utf8(const std::wstring& text);
std::wstring wide(const std::string& bytes);

// A host program ("unlink", "mv") by its name on the Windows side: the first
// of the two paths that exists; empty when neither does.
std::wstring hostProgram(const char* usrBinName, const char* binName);

// Starts a host program with each argument quoted. The platform splits the
// command line again on the host, so an argument with a quote, or one that
// ends in a backslash (which would escape its closing quote), is refused.
// A host program starts with no process handle to wait on: callers watch for
// what it does instead.
bool startOnHost(const std::wstring& program, const std::vector<std::wstring>& arguments);

} // namespace pocketpc
