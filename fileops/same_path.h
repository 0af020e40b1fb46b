// Whether two device paths, or two objects, are one: paths compared as the
// file system compares names (letter case ignored in every script, one
// UTF-16 unit against one), objects by the file system's own identity.
#pragma once

#include <string>
#include <vector>

// Whether two device paths name the same object as the file system reads
// them: "\Папка\Файл.txt" and "\папка\файл.TXT" are one object.
bool samePath(const std::wstring& left, const std::wstring& right);

// Whether path is directory itself or lies anywhere below it, compared as
// samePath compares: "\a" and "\A\b\c" lie in "\a", "\ab" does not.
bool isWithinTree(const std::wstring& path, const std::wstring& directory);

// Whether the objects at two device paths are one and the same (the same
// file reached under another spelling or through a link); false when either
// cannot be opened.
bool sameObject(const std::wstring& left, const std::wstring& right);

// The objects a device path passes through: the directory at the path and
// every directory above it up to the root's entries, by their identity, so
// that a directory can be found on that way under any name (a link among
// them leads into it as surely as its own name).
class ObjectChain {
public:
    explicit ObjectChain(const std::wstring& path);
    // Whether the object at devicePath is one of them; false when it cannot
    // be opened.
    bool holds(const std::wstring& devicePath) const;

private:
    struct Identity {
        unsigned long volume, high, low;
    };
    std::vector<Identity> chain_;
};
