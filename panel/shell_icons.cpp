// Icon indexes by file type, and by path for types whose icon is the file's own.
#include "panel/shell_icons.h"

#include <shellapi.h>

#include <cwchar>

namespace {

// Types whose icon lives in the file itself or in what it points to.
const wchar_t* const kOwnIconTypes[] = {
    L"exe", L"dll", L"cpl", L"scr", L"ocx", L"ico", L"cur", L"ani", L"lnk", L"url", L"pif",
};

// Limit in units for directory, separator and name together; the constructor sizes both path
// buffers from it.
constexpr size_t kPathRoom = 32768;

// Reads a key's unnamed value. A missing key, a value of another type and one too long for the
// buffer all give an empty string, so callers can't tell them apart.
std::wstring readDefaultValue(HKEY parent, const std::wstring& subkey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::wstring();
    wchar_t value[512] = L"";
    // Holds back one unit: registry strings may be stored without a terminator. A value filling
    // all 1022 bytes puts the terminator at index 511, the last of the array.
    DWORD size = sizeof(value) - sizeof(wchar_t);
    DWORD type = 0;
    const LONG result = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::wstring();
    value[size / sizeof(wchar_t)] = L'\0';
    return value;
}

bool keyExists(HKEY parent, const std::wstring& subkey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

HIMAGELIST takeSmallImageList()
{
    // The shell needs a full path: "\" alone gives nothing.
    wchar_t root[MAX_PATH] = L"";
    if (!GetFullPathNameW(L"\\", MAX_PATH, root, nullptr))
        root[0] = L'\0';
    SHFILEINFOW info = {};
    auto list = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(root, 0, &info, sizeof(info),
                                                            SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_SMALLICON));
    if (info.hIcon)
        DestroyIcon(info.hIcon);
    if (!list) {
        list = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"x", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
                                                           SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX
                                                               | SHGFI_SMALLICON));
    }
    return list;
}

} // namespace

ShellIcons& ShellIcons::instance()
{
    static ShellIcons icons;
    return icons;
}

ShellIcons::ShellIcons() : devicePath_(kPathRoom + 2), fullPath_(kPathRoom + 8) {}

HIMAGELIST ShellIcons::smallImageList()
{
    if (loader_) {
        WaitForSingleObject(loader_, INFINITE);
        CloseHandle(loader_);
        loader_ = nullptr;
        if (loaded_)
            return loaded_;
    }
    return takeSmallImageList();
}

void ShellIcons::startTakingImageList()
{
    ShellIcons& icons = instance();
    if (icons.loader_)
        return;
    // The thread only asks the shell for its list; the list itself is the
    // process's, usable from the window's thread once it is made.
    icons.loader_ = CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD {
            static_cast<ShellIcons*>(parameter)->loaded_ = takeSmallImageList();
            return 0;
        },
        &icons, 0, nullptr);
}

// The name need not exist, because SHGFI_USEFILEATTRIBUTES makes the shell go by name and
// attributes alone. A failure gives index 0, which callers treat like any other icon.
int ShellIcons::askByType(const wchar_t* name, DWORD attributes)
{
    ++typeCalls;
    SHFILEINFOW info = {};
    if (!SHGetFileInfoW(name, attributes, &info, sizeof(info), SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX))
        return 0;
    return info.iIcon;
}

// Tries the fixed list first, which needs no registry access, then follows the extension to its
// program identifier and looks there for a per-file icon. The comparison is case-sensitive, hence
// the lowered extension.
bool ShellIcons::hasOwnIcon(const std::wstring& extension)
{
    if (extension.empty())
        return false;
    for (const wchar_t* type : kOwnIconTypes) {
        if (extension == type)
            return true;
    }
    // Registered types that draw each file's icon from the file itself.
    const std::wstring progId = readDefaultValue(HKEY_CLASSES_ROOT, L"." + extension);
    if (progId.empty())
        return false;
    const std::wstring defaultIcon = readDefaultValue(HKEY_CLASSES_ROOT, progId + L"\\DefaultIcon");
    // A default icon of %1, bare or quoted, stands for the file being shown.
    if (defaultIcon.compare(0, 2, L"%1") == 0 || defaultIcon.compare(0, 4, L"\"%1\"") == 0)
        return true;
    return keyExists(HKEY_CLASSES_ROOT, progId + L"\\shellex\\IconHandler");
}

// Each extension is asked about once and the answer kept, even a failed one. The returned
// reference outlasts later insertions, because unordered_map doesn't move its elements when it
// grows.
const ShellIcons::TypeIcon& ShellIcons::typeIcon(const std::wstring& extension)
{
    auto found = types_.find(extension);
    if (found != types_.end())
        return found->second;
    const std::wstring name = extension.empty() ? std::wstring(L"file") : L"file." + extension;
    TypeIcon icon{askByType(name.c_str(), FILE_ATTRIBUTE_NORMAL), hasOwnIcon(extension)};
    return types_.emplace(extension, icon).first->second;
}

int ShellIcons::directoryIcon()
{
    if (directoryIcon_ < 0)
        directoryIcon_ = askByType(L"folder", FILE_ATTRIBUTE_DIRECTORY);
    return directoryIcon_;
}

int ShellIcons::iconForEntry(const FileEntry& entry)
{
    if (entry.isDirectory)
        return directoryIcon();
    const TypeIcon& icon = typeIcon(entry.extension);
    return icon.ownIcon ? kIconNotResolved : icon.index;
}

int ShellIcons::iconFromPath(const std::wstring& directoryPath, const FileEntry& entry)
{
    const size_t nameLength = wcsnlen(entry.findData.cFileName, MAX_PATH);
    // At the limit the terminator lands at index kPathRoom, still inside devicePath_, which has
    // two units more.
    if (directoryPath.size() + 1 + nameLength <= kPathRoom) {
        wchar_t* out = devicePath_.data();
        wmemcpy(out, directoryPath.data(), directoryPath.size());
        out[directoryPath.size()] = L'\\';
        wmemcpy(out + directoryPath.size() + 1, entry.findData.cFileName, nameLength);
        out[directoryPath.size() + 1 + nameLength] = L'\0';
        const DWORD length = GetFullPathNameW(out, static_cast<DWORD>(fullPath_.size()), fullPath_.data(), nullptr);
        // A result as large as the buffer or larger is the room needed, not a length, and
        // fullPath_ then holds no usable path.
        if (length > 0 && length < fullPath_.size()) {
            ++pathCalls;
            SHFILEINFOW info = {};
            if (SHGetFileInfoW(fullPath_.data(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
                return info.iIcon;
        }
    }
    // Reached when the path is too long, can't be completed or the shell gives no answer.
    return typeIcon(entry.extension).index;
}
