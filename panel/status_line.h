// The list's status line: directory and file counts and what is selected.
#pragma once

#include <string>
#include <vector>

#include "panel/directory_model.h"

// "Dirs:%d Files:%d Selected:%s%s%s": the directories without the parent
// entry, the files, the count of selected rows other than the parent entry
// ("?" when a selected directory's total is not known) and, when the selected
// bytes are above 0, "/" and their size text. rows are the selected rows, ascending.
std::wstring statusLineText(const DirectoryModel& model, const std::vector<int>& rows);
