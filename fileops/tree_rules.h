// Which directories a walk of a tree enters, and where a path's parent is.
//
// Plain C++: no platform header.
#pragma once

#include <string>

#include "pocketpc/find_record.h"

// Whether a walk goes below a link it was started on. Inside a tree a link is
// never entered: it may lead back into the tree or out of it.
enum class TopLink { Enter, Skip };

// Whether the walk goes below the object of this record: a directory, and
// not a link unless it is the top of the walk and topLink says Enter.
bool entersDirectory(const FindRecord& record, bool top, TopLink topLink);

// The device path of the directory holding path ("\a\b" gives "\a"; "\a"
// gives "", the root); "" when path has no "\".
std::wstring parentPath(const std::wstring& path);
