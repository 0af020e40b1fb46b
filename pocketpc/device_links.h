// Links on the device as the desktop shows it: a "Storage Card" is a link to
// a folder elsewhere, and links may sit anywhere in a tree. Telling a link
// from what it points to, and removing the link alone.
#pragma once

#include <string>
#include <vector>

#include "pocketpc/find_record.h"

// The system path the object at devicePath resolves to with every link
// followed, without a trailing "\"; empty when it cannot be opened.
std::wstring resolvedPath(const std::wstring& devicePath);

// Whether the object at devicePath (record from its directory's listing) is
// itself a link: a directory carrying the reparse attribute, or an object
// that resolves elsewhere than its directory's resolved path and its name
// (a linked file, which the desktop lists as a plain file). resolvedParent is
// resolvedPath of the directory that holds it. When the object cannot be
// opened it counts as what its record says.
bool isLinkObject(const std::wstring& devicePath, const FindRecord& record, const std::wstring& resolvedParent);

// Removes the link at devicePath itself, never what it points to. Where the
// platform's own calls would act on the target instead (Wine's deletions and
// moves follow every link), the host removes the link. False, with the last
// error set, when the link is still there.
bool removeLink(const std::wstring& devicePath, const FindRecord& record);

// Every link anywhere below the directory at devicePath, none of them
// followed, as the host's own paths, listed by one run of the host's find
// instead of opening each object. False when that cannot be done here (not
// under Wine, no find, a name the command line cannot carry, no answer in
// time): the caller then tells links apart object by object.
bool hostLinksBelow(const std::wstring& devicePath, std::vector<std::wstring>& hostLinks);

// Removes a link that hostLinksBelow named, never what it points to; false
// with the last error set when it is still there.
bool removeHostLink(const std::wstring& hostLink);

// Gives the link at oldDevicePath the name of newDevicePath (same directory),
// leaving what it points to where and as it is; Wine's own moves would move
// the target instead and leave the link behind. False, with the last error
// set, when the link keeps its old name (an object of the new name is never
// replaced).
bool renameLink(const std::wstring& oldDevicePath, const std::wstring& newDevicePath);
