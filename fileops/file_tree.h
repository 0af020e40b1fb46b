// Work on trees of the device's files that the panel and the dialogs share:
// looking an object up, walking a tree depth first, adding up its bytes.
// Size, the delete checks, the link collection and the find all walk here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "fileops/tree_rules.h"
#include "pocketpc/find_record.h"

// Looks the device path itself up (no wildcard); false when nothing is there.
bool findObject(const std::wstring& path, FindRecord& record);

// What a walk does after a visit: go on, and go below the object when it is
// a directory the walk's rules enter; go on without going below it; end.
enum class WalkStep { Enter, Skip, Stop };

// Called with each object's device path and its record.
using TreeVisitor = std::function<WalkStep(const std::wstring& path, const FindRecord& record)>;
// Called with a directory's device path once everything below it was
// visited; false ends the walk.
using TreeLeave = std::function<bool(const std::wstring& path)>;

// Visits the object at path, whose record is record, and, when it is a
// directory the walk enters (entersDirectory), every object below it, depth
// first, in the order the file system lists them, with the records the
// listings give. The walk keeps its place on the heap: a deep tree costs no
// stack. Returns false when visit stopped it.
bool walkTree(const std::wstring& path, const FindRecord& record, TopLink topLink, const TreeVisitor& visit);

// Called once the listing of a directory the walk enters is open, before
// any of its entries is visited, with 0 or the reason the listing found
// nothing: Enter visits its entries, Skip visits none (the directory is
// still left), Stop ends the walk.
using TreeOpened = std::function<WalkStep(const std::wstring& path, unsigned long listError)>;

// Visits every object below the directory at path (not path itself), as
// walkTree does; links are entered only where they are entries of the root
// (the storage cards). leave, when given, hears of each directory entered,
// and last of path itself, after all below it; opened, when given, of each
// listing opened, path's first. False when one of them ended it.
bool walkBelow(const std::wstring& path, const TreeVisitor& visit, const TreeLeave& leave,
               const TreeOpened& opened = nullptr);

// Bytes of a file, or of every file below a directory (a link selected itself
// counts what it shows; links inside the tree count nothing); 0 when nothing
// is at path.
uint64_t pathSize(const std::wstring& path);
