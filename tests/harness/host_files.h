// Files the tests read behind the program's back, by a Windows path as the
// host has it (a drive path or the literal "\\?\" form).
#pragma once

#include <string>

namespace harness {

// The whole of a file, or whenMissing when it cannot be opened.
std::string fileBytes(const std::wstring& path, const std::string& whenMissing = "(none)");

// Whether the platform's trash holds an object of this name (looked up in
// the literal form, so that a name ending in a dot is found as it is).
bool inTrash(const std::wstring& name);

// Empties the platform's trash, so that what an earlier test sent there is
// never taken for what this one did; false when it is still there.
bool emptyTrash();

} // namespace harness
