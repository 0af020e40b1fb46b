// Row numbers after rows were taken out of the list.
#pragma once

#include <vector>

// The new numbers of the rows that stay: of rows (ascending), those not in
// removed (ascending), each less the count of removed rows before it.
std::vector<int> survivingRows(const std::vector<int>& rows, const std::vector<int>& removed);
