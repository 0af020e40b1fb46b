// Work on trees of the device's files that the panel and the dialogs share:
// looking an object up, walking a tree depth first, adding up its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "fileops/tree_rules.h"
#include "pocketpc/find_record.h"

// Looks the device path itself up (no wildcard); false when nothing is there.
bool findObject(const std::wstring& path, FindRecord& record);

// Called with each object's device path and its record; false stops the walk.
using TreeVisitor = std::function<bool(const std::wstring& path, const FindRecord& record)>;

// Visits the object at path, whose record is record, and, when it is a
// directory the walk enters (entersDirectory), every object below it, depth
// first, in the order the file system lists them, with the records the
// listings give. Returns false when visit stopped it.
bool walkTree(const std::wstring& path, const FindRecord& record, TopLink topLink, const TreeVisitor& visit);

// Bytes of a file, or of every file below a directory (a link selected itself
// counts what it shows; links inside the tree count nothing); 0 when nothing
// is at path.
uint64_t pathSize(const std::wstring& path);
