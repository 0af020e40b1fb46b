// Storage cards among the objects a command is asked to act on.
#pragma once

#include <windows.h>

#include <string>

#include "fileops/storage_card_rules.h"

// Whether the object at devicePath is a storage card itself: one of the
// root's entries that the shell's card enumeration yields, by its exact name
// as the root lists it. What lies on a card is no card.
bool isStorageCard(const std::wstring& devicePath);

// When devicePath is a storage card, tells the user that the command cannot
// act on it (an error box owned by owner) and returns true; else false.
bool refuseStorageCard(HWND owner, const std::wstring& devicePath, CardCommand command);
