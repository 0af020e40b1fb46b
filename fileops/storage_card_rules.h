// Storage cards as the commands see them, without a window: which paths can
// be a card at all, and what a refused command says.
//
// Plain C++: no platform header.
#pragma once

#include <string>

// The commands a storage card refuses: a card is the device's mount, not an
// entry to move, rename or delete (its contents are).
enum class CardCommand { Move, Rename, Delete };

// The name of a root entry ("\Storage Card" gives "Storage Card"); empty for
// the root itself and for anything deeper ("\Storage Card\Photos"), which is
// never a card.
std::wstring rootEntryName(const std::wstring& devicePath);

// "\Storage Card is a storage card and cannot be moved." (renamed, deleted).
std::wstring storageCardRefusal(const std::wstring& devicePath, CardCommand command);
