// Rules of the directory tree that need no window: the device path of a node
// from the names above it, and which storage cards the root listing missed.
//
// Plain C++: no platform header.
#pragma once

#include <string>
#include <vector>

// The device path of a node from its own name and those of the nodes above
// it up to (not including) "Root", nearest first: {"c", "b", "a"} gives
// "\a\b\c"; no names give "", the root directory.
std::wstring pathFromNames(const std::vector<std::wstring>& namesUpward);

// The card names, in their order, that are not among the names the root
// already shows. Names compare exactly, unit by unit: "storage card" is
// another name than "Storage Card". A card named twice is kept once.
std::vector<std::wstring> cardsToAdd(const std::vector<std::wstring>& shownNames,
                                     const std::vector<std::wstring>& cardNames);

// The question before Copy or Move acts on the picked directory ("" for
// the root, shown as "\"): "Copy 3 items into \Archive?", "Move "plan.txt"
// into \Work?".
std::wstring transferQuestion(bool move, const std::vector<std::wstring>& names, const std::wstring& targetPath);
